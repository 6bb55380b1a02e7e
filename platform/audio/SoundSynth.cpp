/*
 * Renders short sounds from a JSON description into 16-bit samples. Both Measure and Render go
 * through Read, which fills a SoundDescription, validates it and works out the length, so the
 * measured and the rendered length agree. Render then adds each layer into one buffer of doubles
 * and only at the end scales, clips and converts it. RenderLayer relies on Validate having run, as
 * it uses the looked-up type and wave without a null test.
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/assets/Record.h"

namespace Platform {

namespace {

// Times are in seconds. A duration of 0 means up to the end of the sound, and to is the frequency
// a sweep ends on, which the other types do not use.
struct SoundLayer {
    std::string type = "tone";
    std::string wave = "sine";
    float start = 0, duration = 0;
    float frequency = 440, to = 0;
    float attack = 0, decay = 0;
    float volume = 1;
    int32_t seed = 1;
};
// A duration of 0 means that the length is taken from the layers.
struct SoundDescription {
    float duration = 0;
    int32_t rate = SoundSynth::kDefaultRate;
    float volume = 1;
    std::vector<SoundLayer> layers;
};

}  // namespace

// Connects JSON keys with members; a new member has to be listed here to be read from a
// description.
template <>
struct RecordFields<SoundLayer> {
    static constexpr auto fields =
        std::tuple{Field("type", &SoundLayer::type),           Field("wave", &SoundLayer::wave),
                   Field("start", &SoundLayer::start),         Field("duration", &SoundLayer::duration),
                   Field("frequency", &SoundLayer::frequency), Field("to", &SoundLayer::to),
                   Field("attack", &SoundLayer::attack),       Field("decay", &SoundLayer::decay),
                   Field("volume", &SoundLayer::volume),       Field("seed", &SoundLayer::seed)};
};
template <>
struct RecordFields<SoundDescription> {
    static constexpr auto fields =
        std::tuple{Field("duration", &SoundDescription::duration), Field("rate", &SoundDescription::rate),
                   Field("volume", &SoundDescription::volume), Field("layers", &SoundDescription::layers)};
};

namespace {

enum class Kind { Tone, Sweep, Noise, Click };
struct NamedKind {
    const char* name;
    Kind kind;
};
constexpr NamedKind kKinds[] = {
    {"tone", Kind::Tone}, {"sweep", Kind::Sweep}, {"noise", Kind::Noise}, {"click", Kind::Click}};

using WaveFn = double (*)(double phase);  // phase in cycles, [0, 1)
struct NamedWave {
    const char* name;
    WaveFn fn;
};
constexpr NamedWave kWaves[] = {
    {"sine", [](double p) { return std::sin(2 * std::numbers::pi * p); }},
    {"square", [](double p) { return p < 0.5 ? 1.0 : -1.0; }},
    {"saw", [](double p) { return 2 * p - 1; }},
    {"triangle", [](double p) { return p < 0.5 ? 4 * p - 1 : 3 - 4 * p; }},
};

// Null for an unknown name, which is how Validate detects one.
template <class Table>
auto Lookup(const Table& table, const std::string& name) -> const std::remove_reference_t<decltype(table[0])>* {
    for (const auto& e : table)
        if (name == e.name) return &e;
    return nullptr;
}

// Small deterministic noise so that a sound is the same every time and draws nothing from the
// game's random numbers.
struct Noise {
    uint32_t state;
    double Next() {
        // Unsigned overflow wraps, which the sequence depends on. The upper 24 bits divided by
        // 2^23, less 1, give a value from -1 up to but not including 1.
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 23) - 1.0;
    }
};

// Leaves error alone on success, so in the && chain of Validate the first failure stops the chain
// and its message stays.
bool Check(bool ok, const std::string& what, std::string& error) {
    if (!ok) error = what;
    return ok;
}

bool Validate(const SoundDescription& d, std::string& error) {
    // The rate comes first because the layers' frequency limit is half of it: 22050 at 44100. The
    // tests here and below state the accepted range, so NaN fails them.
    if (!Check(d.rate >= 8000 && d.rate <= 96000, "rate must be 8000 to 96000", error)) return false;
    if (!Check(d.duration >= 0 && d.duration <= SoundSynth::kMaxSeconds, "duration out of range", error)) return false;
    if (!Check(d.volume >= 0 && d.volume <= 4, "volume out of range", error)) return false;
    if (!Check(!d.layers.empty() && d.layers.size() <= SoundSynth::kMaxLayers, "needs 1 to 32 layers", error))
        return false;
    for (size_t i = 0; i < d.layers.size(); ++i) {
        const SoundLayer& l = d.layers[i];
        const std::string at = "layers[" + std::to_string(i) + "]: ";
        bool ok =
            Check(Lookup(kKinds, l.type) != nullptr, at + "unknown type \"" + l.type + "\"", error) &&
            Check(Lookup(kWaves, l.wave) != nullptr, at + "unknown wave \"" + l.wave + "\"", error) &&
            Check(l.start >= 0 && l.start <= SoundSynth::kMaxSeconds, at + "start out of range", error) &&
            Check(l.duration >= 0 && l.duration <= SoundSynth::kMaxSeconds, at + "duration out of range", error) &&
            Check(l.frequency > 0 && l.frequency <= d.rate / 2.0f, at + "frequency out of range", error) &&
            Check(l.to >= 0 && l.to <= d.rate / 2.0f, at + "to out of range", error) &&
            Check(l.attack >= 0 && l.decay >= 0, at + "attack and decay must not be negative", error) &&
            Check(l.volume >= 0 && l.volume <= 4, at + "volume out of range", error);
        if (!ok) return false;
    }
    return true;
}

void RenderLayer(const SoundLayer& l, int rate, int64_t total, std::vector<double>& mix) {
    const Kind kind = Lookup(kKinds, l.type)->kind;
    const WaveFn wave = Lookup(kWaves, l.wave)->fn;
    const int64_t first = std::llround(static_cast<double>(l.start) * rate);
    // For a layer without a duration, a start past the end of the sound makes this negative, and
    // the loop below does not run.
    const int64_t count = l.duration > 0 ? std::llround(static_cast<double>(l.duration) * rate) : total - first;
    const int64_t end = std::min(total, first + count);
    // Taken from the layer's full count, not from end, so a layer cut off by the end of the sound
    // keeps its own fade and sweep timing.
    const double seconds = static_cast<double>(count) / rate;
    const double clickTau = l.decay > 0 ? l.decay : 0.003;
    Noise noise{static_cast<uint32_t>(l.seed)};
    double phase = 0;
    for (int64_t i = first; i < end; ++i) {
        const double t = static_cast<double>(i - first) / rate;
        double env = l.volume;
        if (l.attack > 0 && t < l.attack) env *= t / l.attack;
        // In a 1-second layer with a decay of 0.2, the level at 0.9 is (1 - 0.9) / 0.2 = half. A
        // click is left out, as its decay is the time constant of the exponential below.
        if (kind != Kind::Click && l.decay > 0 && t > seconds - l.decay) env *= std::max(0.0, (seconds - t) / l.decay);
        double v = 0;
        switch (kind) {
            case Kind::Tone:
            case Kind::Sweep: {
                double f = l.frequency;
                // A sweep from 400 to 800 is at 600 halfway through.
                if (kind == Kind::Sweep && seconds > 0) f += (l.to - l.frequency) * (t / seconds);
                v = wave(phase);
                // Adding up the phase keeps the wave continuous while the frequency changes. At
                // 441 Hz and a rate of 44100 each sample adds 0.01, so a cycle takes 100 samples;
                // the floor keeps the phase in the range the wave functions expect.
                phase += f / rate;
                phase -= std::floor(phase);
                break;
            }
            case Kind::Noise:
                v = noise.Next();
                break;
            case Kind::Click:
                v = noise.Next() * std::exp(-t / clickTau);
                break;
        }
        mix[static_cast<size_t>(i)] += v * env;
    }
}

}  // namespace

namespace {

/// The description read and checked, with its length in samples.
bool Read(const nlohmann::json& description, SoundDescription& d, int64_t& total, std::string& error) {
    if (!description.is_object()) return Check(false, "a sound description must be an object", error);
    RecordStatus status = Records::FromJson(description, d);
    // Short form: without "layers" the same object is read a second time, as the only layer.
    if (status && !description.contains("layers")) {
        SoundLayer single;
        status = Records::FromJson(description, single);
        single.duration = 0;  // the description's duration is the sound's
        d.layers = {single};
    }
    if (!status) return Check(false, status.error, error);
    if (!Validate(d, error)) return false;
    double seconds = d.duration;
    // Without a duration the sound ends with its last layer: start 0.2 and duration 0.5 give 0.7.
    // A layer without a duration counts only with its start.
    if (seconds <= 0)
        for (const SoundLayer& l : d.layers) seconds = std::max(seconds, static_cast<double>(l.start) + l.duration);
    // The upper limit is tested again, since a start and a duration each within it can exceed it
    // together.
    if (!Check(seconds > 0 && seconds <= SoundSynth::kMaxSeconds, "the sound has no length", error)) return false;
    total = std::llround(seconds * d.rate);
    return true;
}

}  // namespace

// Does everything but the rendering, so a clip can know its length cheaply; rate is written only
// on success.
bool SoundSynth::Measure(const nlohmann::json& description, int64_t& samples, int& rate, std::string& error) {
    SoundDescription d;
    if (!Read(description, d, samples, error)) return false;
    rate = d.rate;
    return true;
}

bool SoundSynth::Render(const nlohmann::json& description, Result& out, std::string& error) {
    SoundDescription d;
    int64_t total = 0;
    if (!Read(description, d, total, error)) return false;
    std::vector<double> mix(static_cast<size_t>(total), 0.0);
    for (const SoundLayer& l : d.layers) RenderLayer(l, d.rate, total, mix);
    out.rate = d.rate;
    out.samples.resize(mix.size());
    // Two layers peaking at 0.8 sum to 1.6; a volume of 0.5 makes that 0.8, stored as 26214.
    // Clipping before the volume is applied would have flattened the peak.
    for (size_t i = 0; i < mix.size(); ++i)
        out.samples[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i] * d.volume, -1.0, 1.0) * 32767));
    return true;
}

}  // namespace Platform
