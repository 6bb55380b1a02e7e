/*
 * Turns contact impulses, bullet hits and blasts into a BreakObject call, which spawns the break
 * effect and hands the pane back to SimplePool. The broken_ flag lets only the first of several
 * hits do this, and OnEnable clears it for the next use.
 */
#include "playfield/GlassObjectController.h"

#include "framework/SimplePool.h"
#include "platform/core/GameObject.h"
#include "playfield/MaterialUtil.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void GlassObjectController::DescribeType(ComponentTypeBuilder<GlassObjectController>& t) {
    t.Base<BaseObjectController>();
}

void GlassObjectController::OnEnable() {
    BaseObjectController::OnEnable();
    broken_ = false;  // a pane taken from its pool again is whole
}

void GlassObjectController::TakeDamage(float, Vector2, SourceTakeDamage sourceTakeDamage) {
    if (sourceTakeDamage == SourceTakeDamage::Bullet || sourceTakeDamage == SourceTakeDamage::Explosion) BreakObject();
}

void GlassObjectController::OnCollisionEnter2D(Collision2D& collision) {
    OnImpact(MaterialUtil::ContactImpulse(collision));
}

void GlassObjectController::OnImpact(float impulse) {
    // Strictly greater: an impulse of exactly 110 leaves the pane whole, 110.5 breaks it.
    if (impulse > kBreakImpulse) BreakObject();
}

void GlassObjectController::BreakObject() {
    if (broken_) return;
    broken_ = true;
    Transform* tr = transform();
    MaterialUtil::SpawnEffect(PrefabName::GlassBreakEffect, tr->position(), tr->rotationZ(), tr->lossyScale());
    SimplePool::Despawn(gameObject());
}

}  // namespace Tumbleworks
