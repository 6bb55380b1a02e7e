/*
 * Plays one clip for a component and tells its progress from the audio clock, not from the mixer.
 * Play stores the start time and the channel and token that AudioSystem hands out; later calls
 * pass both back, so that they reach only the voice this source started. A channel of -1 still
 * counts as playing, silently, unless the voice was marked lost. The clip, volume and other
 * settings are also mapped to and from template JSON.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/assets/Resources.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/ComponentRegistry.h"

namespace Platform {

void AudioSource::Play() {
    // Ends the old voice and clears its lost mark before token_ is overwritten with a new one.
    Stop();
    if (!clip || !isActiveAndEnabled()) return;  // an inactive object plays nothing
    playing_ = true;
    startClock_ = AudioSystem::Clock();
    channel_ = AudioSystem::StartVoice(*clip, loop, volume_, group_, priority, token_);
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    AudioSystem::StopVoice(channel_, token_);
    channel_ = -1;
}

bool AudioSource::isPlaying() const {
    if (!playing_ || !clip || AudioSystem::VoiceLost(token_)) return false;
    // A one-shot ends when the clock reaches its length, though playing_ stays set until Stop. A
    // clip of zero length does not count as playing in either case, which also keeps time() from
    // calling fmod with 0.
    return loop ? clip->length() > 0 : AudioSystem::Clock() - startClock_ < clip->length();
}

float AudioSource::time() const {
    if (!isPlaying()) return 0;
    double t = AudioSystem::Clock() - startClock_;
    // 5.5 seconds into a looping 2-second clip gives 1.5.
    return static_cast<float>(loop ? std::fmod(t, static_cast<double>(clip->length())) : t);
}

float AudioSource::clipLength() const { return clip ? clip->length() : 0; }

void AudioSource::SetVolume(float volume) {
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (playing_) AudioSystem::SetVoiceVolume(channel_, token_, volume_, group_);
}

void AudioSource::SetGroup(std::string group) {
    group_ = std::move(group);
    if (playing_) AudioSystem::SetVoiceVolume(channel_, token_, volume_, group_);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

namespace {

nlohmann::json ClipToJson(const AudioSource& s) {
    if (!s.clip) return nullptr;
    // The path wins over the description, since a clip loaded from .sfx.json has both.
    if (!s.clip->resourcePath.empty()) return s.clip->resourcePath;
    return s.clip->description;
}

void ClipFromJson(AudioSource& s, const nlohmann::json& j) {
    if (j.is_null()) {
        s.clip = nullptr;
    } else if (j.is_string()) {
        // The clip is assigned only once loaded, so a throw leaves the previous one in place.
        auto clip = Resources::Load<AudioClip>(j.get<std::string>());
        if (!clip) throw std::invalid_argument("no sound \"" + j.get<std::string>() + "\"");
        s.clip = std::move(clip);
    } else {
        std::string error;
        auto clip = AudioClip::Synthesise(j, &error);
        if (!clip) throw std::invalid_argument(error);
        s.clip = std::move(clip);
    }
}

}  // namespace

void AudioSource::DescribeType(ComponentTypeBuilder<AudioSource>& t) {
    t.Property<nlohmann::json>("clip", ClipToJson, ClipFromJson);
    // Volume and group go through their setters, so a written value also reaches a voice already
    // playing; a changed priority counts from the next Play.
    t.Property<float>(
        "volume", [](const AudioSource& s) { return s.volume(); },
        [](AudioSource& s, const float& v) { s.SetVolume(v); });
    t.Field("loop", &AudioSource::loop);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
    t.Field("priority", &AudioSource::priority);
    t.Property<std::string>(
        "group", [](const AudioSource& s) { return s.group(); },
        [](AudioSource& s, const std::string& g) { s.SetGroup(g); });
}

}  // namespace Platform
