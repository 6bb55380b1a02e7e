/*
 * Fires timed volleys: Active checks the cooldown, shoots the first arrow itself and schedules the
 * rest, and every shot goes through SpawnArrow.
 */
#include "world/HwachaController.h"

#include "framework/SimplePool.h"
#include "framework/TransformExtension.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tweens.h"
#include "world/ExplosionBlast.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void HwachaController::Awake() {
    BaseVehicleController::Awake();
    durationAttack = ExplosionBlast::Para(objectID, 1);
    maxArrow = static_cast<int>(ExplosionBlast::Para(objectID, 2));
    forceSpawn = ExplosionBlast::Para(objectID, 3);
    trPoinSpawn1 = TransformExtension::FindTransformRecursive(transform(), "pointSpawn1");
    trPoinSpawn2 = TransformExtension::FindTransformRecursive(transform(), "pointSpawn2");
}

void HwachaController::Active() {
    BaseVehicleController::Active();
    // Cleared before the cooldown test, so a refused press doesn't leave the cart switched on
    // either.
    dictStatusActions.Set(ActionObjectType::Active, false);
    float now = Time::time();
    if (!(now - lastTimeActive > durationAttack)) return;
    lastTimeActive = now;
    SpawnArrow();
    // With maxArrow 4 the delayed arrows leave at 0.03, 0.06 and 0.09 s. BindTo ties the delays to
    // this component, whose pointer the callback holds.
    for (int i = 1; i < maxArrow; ++i) Tweens::Delay(kArrowGap * i, [this] { SpawnArrow(); }).BindTo(this);
}

void HwachaController::SpawnArrow() {
    Transform* a = trPoinSpawn1.Get();
    Transform* b = trPoinSpawn2.Get();
    auto prefab = ExplosionBlast::LoadEffect(PrefabName::HwachaArrow);
    if (!a || !b || !prefab) return;
    // The random fraction picks a point on the straight line between the two spawn points.
    Vector3 p = a->position() + (b->position() - a->position()) * Random::Range(0.0f, 1.0f);
    GameObject* arrow = SimplePool::Spawn(prefab, p, a->eulerAngles().z - 90);
    Rigidbody2D* body = arrow ? arrow->GetComponent<Rigidbody2D>() : nullptr;
    if (!body) return;
    // A negative scale x means the cart is mirrored, so velocity and spin both change sign: a
    // forceSpawn of 10 gives a spin of -60 facing right and 60 facing left.
    bool right = transform()->localScale().x > 0;
    Vector2 dir = a->right();
    body->SetVelocity(dir * (right ? forceSpawn : -forceSpawn));
    body->SetAngularVelocity(right ? -6 * forceSpawn : 6 * forceSpawn);
}

}  // namespace Tumbleworks
