/*
 * Sends every shot through the gate in Active, which compares game time since lastTimeAttack with
 * delaySpawnBullet. HoldActive builds a real-time loop around the same gate, waiting first for
 * what is left of the delay, and LoopActive widens the gate for its own calls. StopHoldActive ends
 * the loop.
 */
#include "weapons/PaperCanonController.h"

#include <algorithm>
#include <cmath>

#include "framework/TransformExtension.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "weapons/BaseGunController.h"
#include "weapons/WeaponUtil.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
// Keeps the endless hold loop from having a zero period when the delay parameter is zero.
constexpr float kMinLoopPeriod = 0.01f;
// The loop's calls pass the gate with this slack, as the guns' do: a call on the very frame
// the delay runs out bursts then, not a period later.
constexpr float kLoopSlack = 0.001f;
}  // namespace

void PaperCanonController::DescribeType(ComponentTypeBuilder<PaperCanonController>& t) {
    t.Base<BaseObjectController>();
}

void PaperCanonController::Awake() {
    BaseObjectController::Awake();
    if (Transform* p = TransformExtension::FindTransformRecursive(transform(), "particle"))
        particleCanon = p->gameObject()->GetComponent<ParticleSystem>();
    delaySpawnBullet = WeaponUtil::ParaFloat(objectID, 1);
}

// Grows linearly from 0.2 at size 0 to 0.9 at size 5, then stays there. Size 1 gives 0.2 * 0.7 +
// 0.2 = 0.34, and a mirrored -1 gives the same.
float PaperCanonController::GravityModifierAt(float scaleX) {
    return std::min(std::fabs(scaleX) / 5, 1.0f) * 0.7f + 0.2f;
}

void PaperCanonController::Active() {
    if (WeaponUtil::IsPaused()) return;
    BaseObjectController::Active();
    // Strict: with a delay of 0.5 and exactly 0.5 elapsed, a direct call is refused, while a loop
    // call passes because 0.501 is more.
    if (!(delaySpawnBullet < Time::time() - lastTimeAttack + gateSlack_)) return;
    lastTimeAttack = Time::time();
    ++bursts_;
    if (ParticleSystem* ps = particleCanon.Get()) {
        // Every colour of the burst falls alike.
        float g = GravityModifierAt(transform()->localScale().x);
        for (ParticleSystem* each : ps->gameObject()->GetComponentsInChildren<ParticleSystem>(true))
            each->gravityModifier = g;
        ps->Play(true);
    }
}

void PaperCanonController::HoldActive() {
    Tweens::Kill(tweenHoldActive);
    float since = Time::time() - lastTimeAttack;
    // With a delay of 0.5 and a burst 0.2 ago, the loop starts in 0.3; OnStart then fires without
    // waiting a further period.
    float first = delaySpawnBullet < since ? 0 : delaySpawnBullet - since;
    tweenHoldActive = Tweens::Delay(
                          std::max(delaySpawnBullet, kMinLoopPeriod), [this] { LoopActive(); }, TweenClock::Real)
                          .SetDelay(first)
                          .SetEase(Ease::Linear)
                          .SetLoops(-1)
                          .OnStart([this] { LoopActive(); })
                          .BindTo(this);
}

void PaperCanonController::LoopActive() {
    gateSlack_ = kLoopSlack;
    Active();
    // Back to zero, so a direct Active meets the exact delay.
    gateSlack_ = 0;
}

void PaperCanonController::StopHoldActive() {
    Tweens::Kill(tweenHoldActive);
    tweenHoldActive = {};
}

void PaperCanonController::Resize(float scale) {
    BaseObjectController::Resize(scale);
    if (ParticleSystem* ps = particleCanon.Get()) ps->transform()->SetLocalScale({scale, scale, scale});
}

void PaperCanonController::FlipVerticle() {
    Vector3 s = transform()->localScale();
    transform()->SetLocalScale({s.x, -s.y, s.z});
}

Vector2 PaperCanonController::GetOffsetPoint2Connected() {
    return BaseGunController::OffsetPointHandHold2(transform());
}

}  // namespace Tumbleworks
