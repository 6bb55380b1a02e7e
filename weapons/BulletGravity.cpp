/*
 * Moves the shot along a straight tween and casts a short ray ahead of it at the start and on each
 * update. The first hit that is not excluded ends the flight: a hit with a rigidbody is handed to
 * the gun first, one without only stops the shot. Reaching the end of the path also returns it to
 * the pool. The gun has to be set through SetParentControll, apart from StartMove, or a hit grabs
 * nothing.
 */
#include "weapons/BulletGravity.h"

#include <algorithm>
#include <cmath>

#include "framework/SimplePool.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tweens.h"
#include "weapons/GravityGunController.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
constexpr float kFlightLength = 6;
}  // namespace

void BulletGravity::DescribeType(ComponentTypeBuilder<BulletGravity>& t) {
    t.Field("speedMove", &BulletGravity::speedMove);
    t.Field("distanceRaycast", &BulletGravity::distanceRaycast);
}

void BulletGravity::OnDisable() {
    Tweens::Kill(tweenMove_);
    tweenMove_ = {};
}

void BulletGravity::StartMove(float, float scale, int excludeLayer, std::vector<Ref<GameObject>> excludeGameobjects) {
    excludeLayer_ = excludeLayer;
    excludeGameobjects_ = std::move(excludeGameobjects);
    transform()->SetLocalScale({scale, scale, scale});
    Tweens::Kill(tweenMove_);
    Vector3 from = transform()->position();
    Vector2 dir = transform()->right();
    Vector3 to{from.x + dir.x * kFlightLength, from.y + dir.y * kFlightLength, from.z};
    // Speed follows the size of the scale, whatever its sign: at the default speedMove of 20, a
    // scale of -0.5 gives 10. The floor of 0.001 keeps a zero scale from leaving the tween without
    // speed.
    tweenMove_ = Tweens::Move(transform(), to, std::max(std::fabs(scale) * speedMove, 0.001f))
                     .SetSpeedBased()
                     .SetEase(Ease::Linear)
                     .OnStart([this] { CheckHit(); })
                     .OnUpdate([this] { CheckHit(); })
                     .OnComplete([this] { ReturnToPool(); })
                     .BindTo(this);
}

void BulletGravity::CheckHit() {
    // A shot that is no longer active must not grab a body or be despawned again.
    if (!gameObject()->activeInHierarchy()) return;
    Vector3 p = transform()->position();
    RaycastHit2D hit = Physics2D::Raycast({p.x, p.y}, transform()->right(), distanceRaycast);
    if (!hit) return;
    GameObject* colliderObject = hit.collider->gameObject();
    GameObject* hitObject = hit.rigidbody ? hit.rigidbody->gameObject() : colliderObject;
    if (hitObject->layer() == excludeLayer_) return;
    for (const auto& g : excludeGameobjects_)
        if (g.Get() == colliderObject) return;
    if (hit.rigidbody)
        if (GravityGunController* gun = gunOwer.Get()) gun->TriggerTarget(hit.rigidbody);
    ReturnToPool();
}

void BulletGravity::ReturnToPool() {
    // Reached from a hit as well as from the end of the path, so the tween is stopped before the
    // object goes back; otherwise it could go on moving a pooled shot.
    Tweens::Kill(tweenMove_);
    tweenMove_ = {};
    SimplePool::Despawn(gameObject());
}

}  // namespace Tumbleworks
