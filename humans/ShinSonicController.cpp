/*
 * Moves the character in chains of tweened jumps instead of by forces. A looping timer starts a
 * chain, and each finished jump calls MoveFlash again with one jump fewer until 0 ends it. Parts
 * are hidden when a jump starts and shown on every entry to MoveFlash, so the last call leaves
 * them visible.
 */
#include "humans/ShinSonicController.h"

#include "framework/LayermaskConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ConstantForce2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"

using namespace Platform;
using namespace VexaFramework;

void ShinSonicController::Awake() {
    BaseShinCharacterController::Awake();
    if (Transform* flash = transform()->Find("ParticleFlash")) {
        goEffectFlash = flash->gameObject();
        flash->gameObject()->SetActive(false);
    } else {
        Log::Error("ShinSonicController: no \"ParticleFlash\"");
    }
    mRigibody2d = gameObject()->GetComponent<Rigidbody2D>();
}

void ShinSonicController::ResetPara() {
    BaseShinCharacterController::ResetPara();
    Tweens::Kill(tweenMoveFlash);
}

void ShinSonicController::StartAutoAttack() {
    HumanController::StartAutoAttack();
    Tweens::Kill(tweenMoveFlash);
    const float d = Random::Range(4.0f, 6.0f);
    // The period d is drawn once and kept by the loop, while the jump count is drawn anew each
    // round; the integer range leaves out its upper end, giving 1 to 3.
    tweenMoveFlash =
        Tweens::Delay(d, [this] { MoveFlash(Random::Range(1, 4)); }).SetEase(Ease::Linear).SetLoops(-1).BindTo(this);
}

void ShinSonicController::StopAutoAttack() {
    HumanController::StopAutoAttack();
    // This handle holds the timer only; the jumps are separate tweens on the transform.
    Tweens::Kill(tweenMoveFlash);
}

void ShinSonicController::ShowParts(bool show) {
    hidden_ = !show;
    // Reaches just the parts that still have their constant force, and switches sprite and
    // collider together.
    for (auto& [key, force] : dictConstantForceParts) {
        ConstantForce2D* f = force.Get();
        GameObject* part = f ? f->gameObject() : nullptr;
        if (!part) continue;
        if (auto* r = part->GetComponent<SpriteRenderer>()) r->SetEnabled(show);
        if (auto* c = part->GetComponent<Collider2D>()) c->SetEnabled(show);
    }
}

Vector2 ShinSonicController::PickDirection() const {
    GameObject* flash = goEffectFlash.Get();
    const Vector3 o3 = flash ? flash->transform()->position() : transform()->position();
    const Vector2 origin{o3.x, o3.y};
    Vector2 dir{1, 0};
    for (int i = 0; i < kTries; ++i) {
        dir = Random::InsideUnitCircle();
        // Too short to give a direction, yet it still uses up a try.
        if (dir.Magnitude() < 1e-4f) continue;
        if (!Physics2D::Raycast(origin, dir.Normalized(), kRayLength, LayermaskConfig::maskGround)) return dir;
    }
    // The last draw may be blocked or almost zero; MoveFlash handles the zero case.
    return dir;
}

void ShinSonicController::MoveFlash(int remainPoint) {
    ShowParts(true);
    GameObject* flash = goEffectFlash.Get();
    if (remainPoint <= 0) {
        if (flash) flash->SetActive(false);
        return;
    }
    if (flash) flash->SetActive(true);
    Vector2 dir = PickDirection();
    dir = dir.Magnitude() > 1e-4f ? dir.Normalized() : Vector2{1, 0};
    if (Rigidbody2D* body = mRigibody2d.Get()) {
        // Clears the motion built up before the jump, so that it does not act alongside the tween.
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
    }
    // Ends an earlier tween on this transform, or two moves would compete for its position.
    Tweens::Kill(transform());
    const Vector3 from = transform()->position();
    const float reach = Random::Range(2.8f, 3.8f);
    // The goal is fixed before the pause: from (0, 0), direction (0.6, 0.8) and reach 3 lead to
    // (1.8, 2.4). The parts stay visible during the delay.
    Tweens::Move(transform(), {from.x + dir.x * reach, from.y + dir.y * reach, 0}, kJumpSeconds)
        .SetDelay(kPause)
        .SetEase(Ease::Linear)
        .OnStart([this] { ShowParts(false); })
        .OnComplete([this, remainPoint] { MoveFlash(remainPoint - 1); })
        .BindTo(this);
}
