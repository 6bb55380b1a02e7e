#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct Mix_Chunk;

namespace Platform {

/// A sound: decoded from a .wav or .ogg file, or synthesised from a short JSON description
/// (see SoundSynth). Resources::Load<AudioClip>("Sounds/Hit") finds Sounds/Hit.wav, .ogg or
/// .sfx.json under the Resources folder.
class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// Null with a reason when the file is missing, too large or undecodable.
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file, std::string* error = nullptr);
    /// Mono 16-bit samples at rate frames a second.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> mono, int rate);
    /// A clip from a SoundSynth description; null with a reason when it is refused. The description
    /// is checked and measured now; the samples are made when first needed (played), once for
    /// every clip of the same description.
    static std::shared_ptr<AudioClip> Synthesise(const nlohmann::json& description, std::string* error = nullptr);

    const std::string& name() const { return name_; }
    /// Seconds.
    float length() const { return frequency_ > 0 ? static_cast<float>(samples_) / static_cast<float>(frequency_) : 0; }
    /// Sample frames.
    int64_t samples() const { return samples_; }
    int frequency() const { return frequency_; }
    /// Samples of a clip made in code (empty for decoded files).
    const std::vector<int16_t>& pcm() const;
    /// True for a synthesised clip whose samples are not made yet.
    bool synthesisPending() const { return pending_; }

    /// Where the clip came from, for writing templates back: the resource path, or the
    /// synthesis description (null when neither).
    std::string resourcePath;
    nlohmann::json description;

    /// The mixer's copy in the device format; null while no mixer is open.
    Mix_Chunk* Chunk();

private:
    AudioClip() = default;
    std::string name_;
    int64_t samples_ = 0;
    int frequency_ = 0;
    mutable std::shared_ptr<const std::vector<int16_t>> pcm_;
    mutable nlohmann::json synthesis_;  // what the samples are still to be made from
    mutable bool pending_ = false;      // synthesised, samples not made yet
    Mix_Chunk* chunk_ = nullptr;
};

}  // namespace Platform
