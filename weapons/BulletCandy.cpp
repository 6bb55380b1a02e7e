/*
 * An arrow with a timed end: enabling it starts a countdown that destroys the object, and
 * disabling it cancels that countdown, so each time it is enabled it gets the full lifetime.
 */
#include "weapons/BulletCandy.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tweens.h"

using namespace Platform;

namespace Tumbleworks {

void BulletCandy::DescribeType(ComponentTypeBuilder<BulletCandy>& t) { t.Base<ArrowController>(); }

void BulletCandy::Awake() {
    ArrowController::Awake();
    if (Rigidbody2D* body = mRigidbody2D.Get()) body->SetMass(kMass);
}

void BulletCandy::OnEnable() {
    ArrowController::OnEnable();
    // Stops a countdown left from an earlier enable, so that two never run together.
    Tweens::Kill(tweenDelayDestroy);
    tweenDelayDestroy = Tweens::Delay(kLifeTime, [this] { Engine::Get().Destroy(gameObject()); }).BindTo(this);
}

void BulletCandy::OnDisable() {
    Tweens::Kill(tweenDelayDestroy);
    tweenDelayDestroy = {};
    ArrowController::OnDisable();
}

}  // namespace Tumbleworks
