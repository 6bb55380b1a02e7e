#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Platform {

/// Short sound effects from a JSON description, e.g.
///   {"duration": 0.25, "volume": 0.8, "layers": [
///     {"type": "noise", "attack": 0.005, "decay": 0.2, "volume": 0.6},
///     {"type": "sweep", "wave": "square", "frequency": 900, "to": 200, "decay": 0.1},
///     {"type": "tone", "wave": "sine", "frequency": 440, "start": 0.1, "duration": 0.1},
///     {"type": "click", "decay": 0.003}]}
/// A description without "layers" is one layer itself. Layer fields: type (tone, sweep, noise,
/// click), wave (sine, square, saw, triangle), start and duration in seconds (duration 0 = to
/// the end), frequency and to (sweep end) in Hz, attack (linear rise) and decay (linear fall at
/// the end; the time constant of a click) in seconds, volume, seed (noise). The sound lasts
/// "duration" seconds, or until its last layer ends; "rate" is 44100 unless given.
/// The sample count is round(duration * rate).
class SoundSynth {
public:
    static constexpr int kDefaultRate = 44100;
    static constexpr float kMaxSeconds = 10;
    static constexpr size_t kMaxLayers = 32;

    struct Result {
        std::vector<int16_t> samples;
        int rate = kDefaultRate;
    };
    /// False with a reason for a wrong type, an unknown type or wave, or a value out of range.
    static bool Render(const nlohmann::json& description, Result& out, std::string& error);
    /// The checks of Render and the sound's length, without making the samples.
    static bool Measure(const nlohmann::json& description, int64_t& samples, int& rate, std::string& error);
};

}  // namespace Platform
