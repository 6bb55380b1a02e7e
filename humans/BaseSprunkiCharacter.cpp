/*
 * Plays a character's beat clips in turn while it walks or is held. Walking and holding start the
 * beat through PlayBeat, and a repeating timer then moves on through PlayClip. Death, clearing the
 * animation and being dropped while not walking end it through StopBeat. isPlayingBeat lets a grab
 * join a running beat without restarting it.
 */
#include "humans/BaseSprunkiCharacter.h"

#include <stdexcept>
#include <string>

#include "framework/GameConfig.h"
#include "humans/EnumField.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"

using namespace Platform;
using namespace VexaFramework;

namespace {

// Writes what ClipsFromJson reads: the path for a clip that has one, else its description. An
// empty slot becomes null.
nlohmann::json ClipsToJson(const BaseSprunkiCharacter& s) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& clip : s.clipBeats)
        if (!clip) out.push_back(nullptr);
        else if (!clip->resourcePath.empty()) out.push_back(clip->resourcePath);
        else out.push_back(clip->description);
    return out;
}

/// Each entry a sound path or a synthesised description.
void ClipsFromJson(BaseSprunkiCharacter& s, const nlohmann::json& j) {
    if (!j.is_array()) throw std::invalid_argument("clipBeats is a list");
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (const auto& e : j) {
        std::shared_ptr<AudioClip> clip;
        if (e.is_string()) {
            clip = Resources::Load<AudioClip>(e.get<std::string>());
            if (!clip) throw std::invalid_argument("no sound \"" + e.get<std::string>() + "\"");
        } else {
            std::string error;
            clip = AudioClip::Synthesise(e, &error);
            if (!clip) throw std::invalid_argument(error);
        }
        clips.push_back(std::move(clip));
    }
    // The list is replaced only after each entry has loaded, so a bad entry throws and leaves the
    // old clips in place.
    s.clipBeats = std::move(clips);
}

}  // namespace

void BaseSprunkiCharacter::DescribeType(ComponentTypeBuilder<BaseSprunkiCharacter>& t) {
    t.Base<HumanController>();
    t.Property<nlohmann::json>("clipBeats", ClipsToJson, ClipsFromJson);
    Tumbleworks::DescribeEnumField(t, "modeBeat", &BaseSprunkiCharacter::modeBeat);
}

void BaseSprunkiCharacter::Awake() {
    HumanController::Awake();
    soundPlayBeat = gameObject()->GetComponent<AudioSource>();
    if (Transform* child = transform()->Find("musicParticle"))
        musicParticle = child->gameObject()->GetComponent<ParticleSystem>();
    // Only logged: PlayClip and PlayBeat both check for the missing clip or source, so the
    // character still works without sound.
    if (clipBeats.empty() || !soundPlayBeat)
        Log::Error("BaseSprunkiCharacter: " + gameObject()->name + " has no beat clip or no sound source");
    scaleForceWalk = 1.6f;
}

// The index is not checked against the list, so callers must pass one below its size; it is
// recorded even when nothing can play.
void BaseSprunkiCharacter::PlayClip(int index) {
    currentIndexBeat = index;
    AudioSource* source = soundPlayBeat.Get();
    if (!source || clipBeats.empty()) return;
    source->clip = clipBeats[static_cast<size_t>(index)];
    source->Play();
}

void BaseSprunkiCharacter::PlayBeat() {
    PlayClip(0);
    Tweens::Kill(tweenLoopBeat);
    auto it = GameConfig::TimeLoopModeBeats.find(modeBeat);
    // A mode without an entry gets period 0, so no timer starts and the beat stays on the first
    // clip.
    const float period = it != GameConfig::TimeLoopModeBeats.end() ? it->second : 0;
    if (period > 0 && !clipBeats.empty())
        tweenLoopBeat =
            Tweens::Delay(period, [this] { PlayClip((currentIndexBeat + 1) % static_cast<int>(clipBeats.size())); })
                .SetEase(Ease::Linear)
                .SetLoops(-1)
                .BindTo(this);
    isPlayingBeat = true;
    if (ParticleSystem* p = musicParticle.Get()) p->Play();
}

void BaseSprunkiCharacter::StopBeat() {
    if (AudioSource* source = soundPlayBeat.Get()) source->Stop();
    Tweens::Kill(tweenLoopBeat);
    isPlayingBeat = false;
    if (ParticleSystem* p = musicParticle.Get()) p->Stop();
}

void BaseSprunkiCharacter::Dead() {
    HumanController::Dead();
    StopBeat();
}

void BaseSprunkiCharacter::RunAnimWalk() {
    HumanController::RunAnimWalk();
    // Checked after the base call, so a dead character stays silent.
    if (!isDied) PlayBeat();
}

void BaseSprunkiCharacter::CleanAnim() {
    HumanController::CleanAnim();
    StopBeat();
}

void BaseSprunkiCharacter::HandHoldingHandle() {
    HumanController::HandHoldingHandle();
    // A character grabbed while walking keeps its running beat instead of going back to the first
    // clip.
    if (!isPlayingBeat && !isDied) PlayBeat();
}

void BaseSprunkiCharacter::HandDropHandle() {
    HumanController::HandDropHandle();
    // A character dropped while still walking plays on; otherwise holding was the only reason for
    // the beat.
    if (!isWalking && !isDied) StopBeat();
}
