/*
 * Counts down by a chain of short delays, each Tick scheduling the next until the count is full
 * and the bomb blasts. Active starts the chain, and corouCountDown holds its one pending link, so
 * killing that handle ends the whole countdown. OnDisable relies on this to keep a disabled bomb
 * from going off.
 */
#include "world/TimeBombController.h"

#include "framework/TransformExtension.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "world/ExplosionBlast.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void TimeBombController::DescribeType(ComponentTypeBuilder<TimeBombController>& t) { t.Base<BaseExplosiveObject>(); }

void TimeBombController::Awake() {
    BaseExplosiveObject::Awake();
    explosionPrefab = ExplosionBlast::LoadEffect(PrefabName::TimeBombExplosion);
    if (Transform* led = TransformExtension::FindTransformRecursive(transform(), "led_warning"))
        spriteLedWarning = led->gameObject()->GetComponent<SpriteRenderer>();
    soundTick = gameObject()->GetComponent<AudioSource>();
}

void TimeBombController::OnEnable() {
    BaseExplosiveObject::OnEnable();
    // Hides the LED that an earlier countdown may have left showing.
    if (SpriteRenderer* led = spriteLedWarning.Get()) led->gameObject()->SetActive(false);
}

void TimeBombController::OnDisable() {
    BaseExplosiveObject::OnDisable();
    KillFuse(corouCountDown);
}

void TimeBombController::Active() {
    BaseExplosiveObject::Active();
    // A second activation during the countdown stops here, so it cannot restart the count and put
    // off the blast.
    if (isActived) return;
    KillFuse(corouCountDown);
    if (SpriteRenderer* led = spriteLedWarning.Get()) led->gameObject()->SetActive(true);
    ticks = 0;
    Tick();
    isActived = true;
}

// One tick now, the next after the interval; the blast comes one interval after the last.
void TimeBombController::Tick() {
    // The first tick sounds at once and the interval is 2.5 / 35, about 0.071 s. Tick 35 therefore
    // falls near 2.43 s, and the 36th call, at 2.5 s, lands here and blasts.
    if (ticks >= kTicks) {
        ExplodeHere();
        return;
    }
    if (SpriteRenderer* led = spriteLedWarning.Get())
        led->color = ticks % 2 == 0 ? Color{1, 1, 1, 1} : Color{1, 0, 0, 1};
    ++ticks;
    if (AudioSource* tick = soundTick.Get()) tick->Play();
    corouCountDown = Tweens::Delay(kCountdown / kTicks, [this] { Tick(); }).BindTo(this);
}

void TimeBombController::Explosion(Vector2 posExplosion) {
    // A spent bomb leaves before the sound, so a repeated call stays silent.
    if (spent()) return;
    BaseExplosiveObject::Explosion(posExplosion);
    PlaySound(SoundID::TimeBombExplosion);
}

}  // namespace Tumbleworks
