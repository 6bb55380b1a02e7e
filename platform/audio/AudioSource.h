#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Component.h"

namespace Platform {

class AudioClip;

/// Plays a clip from an object. Playing follows the clip's length on the audio clock (real
/// time, standing still under AudioSystem::PauseAll), with or without a device; a source whose
/// voice the mixer gave to another sound, or refused, with every voice busy does not play.
/// Disabling the component or deactivating its object stops it; playOnAwake starts it on every
/// enable. Template fields: clip (a resource path such as "Sounds/Hit", or a SoundSynth
/// description object), volume, loop, playOnAwake, group, priority.
class AudioSource : public Component {
public:
    static void DescribeType(ComponentTypeBuilder<AudioSource>& t);
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = true;
    /// With every voice busy, a sound takes a voice of a lower or equal priority only (lower ones
    /// first); the same priority for all leaves the choice to age and looping.
    int priority = 0;

    /// Plays the clip from its start, cutting off what this source was playing (nothing while
    /// the component is disabled or its object inactive).
    void Play();
    void Stop();
    bool isPlaying() const;
    /// Seconds into the clip (0 when stopped).
    float time() const;
    float clipLength() const;

    float volume() const { return volume_; }
    /// 0-1; applies to the sound already playing.
    void SetVolume(float volume);
    /// Mixer group whose volume scales this source ("" = none).
    const std::string& group() const { return group_; }
    void SetGroup(std::string group);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float volume_ = 1;
    std::string group_;
    bool playing_ = false;
    double startClock_ = 0;
    int channel_ = -1;
    uint64_t token_ = 0;
};

}  // namespace Platform
