/*
 * Launches the bullet along its own right axis and counts its contacts until it goes back to the
 * pool. StartMove expects the rotation to be set already, and OnEnable zeroes the count for each
 * reuse.
 */
#include "weapons/RubberBulletController.h"

#include <cmath>

#include "framework/LayermaskConfig.h"
#include "framework/SimplePool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "playfield/IDamage.h"
#include "playfield/IEffectHuman.h"

using namespace Platform;

namespace Tumbleworks {

void RubberBulletController::DescribeType(ComponentTypeBuilder<RubberBulletController>& t) {
    t.Field("maxReflection", &RubberBulletController::maxReflection);
    t.Field("speedMove", &RubberBulletController::speedMove);
}

void RubberBulletController::Awake() { mRigidbody2D = gameObject()->GetComponent<Rigidbody2D>(); }

// The damage argument and the excluded objects are ignored; contacts deal kDamage.
void RubberBulletController::StartMove(float, float scale, int excludeLayer, std::vector<Ref<GameObject>>) {
    gameObject()->SetLayer(excludeLayer >= 0 ? excludeLayer
                                             : Layers::NameToLayer(VexaFramework::LayermaskConfig::Layer_Default));
    transform()->SetLocalScale({scale, scale, scale});
    if (Rigidbody2D* body = mRigidbody2D.Get()) body->SetVelocity(transform()->right() * speedMove);
}

void RubberBulletController::OnCollisionEnter2D(Collision2D& collision) {
    // One physics step can report several contacts, and an earlier one may already have despawned
    // the bullet.
    if (!gameObject()->activeInHierarchy()) return;
    Rigidbody2D* body = mRigidbody2D.Get();
    if (body) body->SetAngularVelocity(0);
    // With a limit of 10, counts 0 to 9 deal damage and the eleventh contact despawns.
    if (cntReflection < maxReflection) {
        // Colliders on child objects resolve to the object that owns the body.
        GameObject* other = collision.rigidbody ? collision.rigidbody->gameObject() : collision.gameObject;
        Vector2 point = collision.contactCount() > 0 ? collision.GetContact(0).point : Vector2{};
        if (other) {
            if (auto* d = other->GetComponent<IDamage>()) d->TakeDamage(kDamage, point, SourceTakeDamage::Bullet);
            if (auto* e = other->GetComponent<IEffectHuman>()) e->BleedingEffect(point, 4, 0.9f);
        }
        if (body) {
            Vector2 v = body->velocity();
            // Converts radians to degrees: velocity (0, 5) gives 90. A stopped bullet keeps its
            // rotation, having no direction to take.
            if (v.SqrMagnitude() > 0) transform()->SetRotationZ(std::atan2(v.y, v.x) * 57.29578f);
        }
    } else {
        VexaFramework::SimplePool::Despawn(gameObject());
    }
    ++cntReflection;
}

}  // namespace Tumbleworks
