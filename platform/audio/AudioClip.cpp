/*
 * Produces playable sounds from audio files, ready samples and JSON descriptions. A file is
 * decoded into a mixer chunk at load time, while a description is only measured, and its samples
 * are rendered by the first call to pcm. Chunk then wraps such samples in a WAV image and sends
 * them through the same decoder as files. Length and frequency are set when a clip is made, so
 * they can be read without rendering. Loading an audio file tries to open the mixer; without one
 * the clip has at most a length.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>

#include "platform/assets/JsonText.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/Log.h"

namespace Platform {

namespace {

// 33,554,432 bytes, small enough that the casts of a file's size to int below keep its value.
constexpr size_t kMaxSoundFileBytes = 32u << 20;

// Returns false so that callers can report and give back a null pointer in one statement with the
// comma operator; a null error drops the reason.
bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

bool EndsWith(const std::string& s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The mixer leaves the stream open when it cannot tell the format, so the stream stays ours to close.
Mix_Chunk* DecodeChunk(const void* bytes, size_t size) {
    // The stream reads the caller's memory without copying it, so bytes must live until decoding
    // is done; the chunk holds its own samples afterwards.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    if (!stream) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 0);
    SDL_RWclose(stream);
    return chunk;
}

// A mono 16-bit RIFF image so that SDL_mixer converts the samples to the device format itself.
std::vector<uint8_t> WaveImage(const std::vector<int16_t>& pcm, int rate) {
    // Two bytes a sample: 3 samples give 6 data bytes, a RIFF size of 42 and an image of 50 bytes,
    // since the size field leaves out the first 8.
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    auto text = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    auto u32 = [&](uint32_t v) {
        // Lowest byte first, as RIFF requires, whatever the byte order of the machine.
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    text("RIFF");
    u32(36 + dataBytes);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    text("data");
    u32(dataBytes);
    for (int16_t s : pcm) u16(static_cast<uint16_t>(s));
    return out;
}

int64_t ChunkFrames(const Mix_Chunk* chunk, int& frequency) {
    int channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels) || channels <= 0) return 0;
    // The chunk is already in the device format, so its bytes are divided by the device's frame
    // size: 176400 bytes of 16-bit stereo are 176400 / 4 = 44100 frames.
    return static_cast<int64_t>(chunk->alen) / (SDL_AUDIO_BITSIZE(format) / 8 * channels);
}

// The initialiser runs for its side effect, registering the loader during static initialisation. A
// path with no file gives null without a message; a file that fails to load is logged.
const bool registered = [] {
    Resources::RegisterLoader<AudioClip>([](std::string_view path) -> std::shared_ptr<AudioClip> {
        auto file = Resources::FindFile(path, {".wav", ".ogg", ".sfx.json"});
        if (file.empty()) return nullptr;
        std::string error;
        auto clip = AudioClip::LoadFile(file, &error);
        if (!clip) Log::Error("AudioClip " + std::string(path) + ": " + error);
        else clip->resourcePath = std::string(path);
        return clip;
    });
    return true;
}();

}  // namespace

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> mono, int rate) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    // Counted before the move below empties mono.
    clip->samples_ = static_cast<int64_t>(mono.size());
    clip->frequency_ = rate;
    clip->pcm_ = std::make_shared<const std::vector<int16_t>>(std::move(mono));
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Synthesise(const nlohmann::json& description, std::string* error) {
    std::string why;
    int64_t samples = 0;
    int rate = 0;
    // Measuring also validates, so a bad description fails here rather than at the first play.
    if (!SoundSynth::Measure(description, samples, rate, why)) return Fail(error, "sound description: " + why), nullptr;
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = "synthesised";
    clip->samples_ = samples;
    clip->frequency_ = rate;
    clip->description = description;
    clip->synthesis_ = description;
    clip->pending_ = true;
    return clip;
}

const std::vector<int16_t>& AudioClip::pcm() const {
    static const std::vector<int16_t> kNone;
    if (pending_) {
        // Cleared before rendering, so a description that fails to render is logged once and then
        // stays empty instead of being retried on every call.
        pending_ = false;
        // Pooled copies of a sound each get a clip of the same description; they share one rendering.
        static std::map<std::string, std::weak_ptr<const std::vector<int16_t>>> made;
        // The JSON library keeps object keys sorted, so descriptions differing only in key order
        // share an entry.
        const std::string key = synthesis_.dump();
        pcm_ = made[key].lock();
        if (!pcm_) {
            SoundSynth::Result result;
            std::string why;
            if (SoundSynth::Render(synthesis_, result, why))
                pcm_ = std::make_shared<const std::vector<int16_t>>(std::move(result.samples));
            else Log::Error("AudioClip " + name_ + ": " + why);
            // Drops renderings that no clip holds any more, together with the empty entry the
            // lookup above made for this key.
            std::erase_if(made, [](const auto& m) { return m.second.expired(); });
            if (pcm_) made[key] = pcm_;
        }
        synthesis_ = nullptr;
    }
    return pcm_ ? *pcm_ : kNone;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file, std::string* error) {
    std::string bytes;
    if (!Resources::ReadFile(file, bytes, kMaxSoundFileBytes))
        return Fail(error, "missing, unreadable or larger than " + std::to_string(kMaxSoundFileBytes) + " bytes"),
               nullptr;
    const std::string name = file.filename().string();
    if (EndsWith(name, ".json")) {
        std::string why;
        auto j = JsonText::Parse(bytes, &why);
        if (!j) return Fail(error, why), nullptr;
        auto clip = Synthesise(*j, error);
        if (clip) clip->name_ = name;
        return clip;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = name;
    if (AudioSystem::Open()) {
        clip->chunk_ = DecodeChunk(bytes.data(), bytes.size());
        if (!clip->chunk_) return Fail(error, std::string("undecodable sound: ") + Mix_GetError()), nullptr;
        clip->samples_ = ChunkFrames(clip->chunk_, clip->frequency_);
        return clip;
    }
    // No mixer: only the length is needed, which SDL can tell for WAV files.
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &wav, &buffer, &length))
        return clip;  // silent and of unknown (zero) length
    clip->frequency_ = wav.freq;
    clip->samples_ = length / (SDL_AUDIO_BITSIZE(wav.format) / 8 * std::max<int>(1, wav.channels));
    SDL_FreeWAV(buffer);
    return clip;
}

Mix_Chunk* AudioClip::Chunk() {
    // The mixer is tested before pcm, because pcm would render a pending sound that nothing could
    // play yet.
    if (chunk_ || !AudioSystem::IsOpen() || pcm().empty()) return chunk_;
    std::vector<uint8_t> image = WaveImage(pcm(), frequency_);
    chunk_ = DecodeChunk(image.data(), image.size());
    if (!chunk_) Log::Error("AudioClip " + name_ + ": " + Mix_GetError());
    return chunk_;
}

}  // namespace Platform
