#pragma once
#include <memory>
#include <vector>

#include "humans/HumanController.h"

namespace Platform {
class AudioClip;
class AudioSource;
class ParticleSystem;
}  // namespace Platform

/// A musical character: while it walks, or while the player holds it, it plays its beat clips
/// one after another, switching every period of its beat mode (game time, so slow motion
/// stretches the period while the clips play at their own speed), with rising notes. A beat that
/// starts again always starts from the first clip; a dead character never starts one.
///
/// Template contract, besides the human's: an AudioSource on the root, a ParticleSystem on the
/// direct child "musicParticle"; clipBeats holds at least one clip.
class BaseSprunkiCharacter : public Tumbleworks::HumanController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<BaseSprunkiCharacter>& t);

    // State, in declaration order.
    std::vector<std::shared_ptr<Platform::AudioClip>> clipBeats;
    ModeBeat modeBeat = ModeBeat::Sprunki;
    Platform::Ref<Platform::AudioSource> soundPlayBeat;
    int currentIndexBeat = 0;
    Platform::TweenHandle tweenLoopBeat;
    bool isPlayingBeat = false;
    Platform::Ref<Platform::ParticleSystem> musicParticle;

    void Awake() override;
    void Dead() override;
    void RunAnimWalk() override;
    void CleanAnim() override;
    void HandHoldingHandle() override;
    void HandDropHandle() override;

    void PlayBeat();
    void StopBeat();

private:
    void PlayClip(int index);
};
