/*
 * Keeps a lamp's light child in step with its Active status and breaks the lamp at most once per
 * life. Damage and collisions both lead to BreakObject, which spawns the break effect and gives
 * the lamp back to the pool. The broken_ flag stops further hits from repeating that until
 * OnEnable clears it.
 */
#include "world/BaseCathodeLight.h"

#include "framework/SimplePool.h"
#include "framework/TransformExtension.h"
#include "platform/core/GameObject.h"
#include "playfield/MaterialUtil.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void BaseCathodeLight::DescribeType(ComponentTypeBuilder<BaseCathodeLight>& t) { t.Base<BaseObjectController>(); }

void BaseCathodeLight::Awake() {
    BaseObjectController::Awake();
    // The light child is optional: without it goActive stays empty and switching changes only the
    // status. Hiding it here makes the lamp start dark.
    if (Transform* light = TransformExtension::FindTransformRecursive(transform(), "active")) {
        goActive = light->gameObject();
        goActive->SetActive(false);
    }
}

void BaseCathodeLight::OnEnable() {
    BaseObjectController::OnEnable();
    broken_ = false;  // a lamp taken from its pool again is whole
}

void BaseCathodeLight::Active() {
    BaseObjectController::Active();
    dictStatusActions.Set(ActionObjectType::Active, true);
    if (GameObject* light = goActive.Get()) light->SetActive(true);
}

void BaseCathodeLight::Deactive() {
    BaseObjectController::Deactive();
    dictStatusActions.Set(ActionObjectType::Active, false);
    if (GameObject* light = goActive.Get()) light->SetActive(false);
}

void BaseCathodeLight::TakeDamage(float, Vector2, SourceTakeDamage sourceTakeDamage) {
    // The amount of damage plays no part; only its source decides.
    if (sourceTakeDamage == SourceTakeDamage::Bullet || sourceTakeDamage == SourceTakeDamage::Explosion) BreakObject();
}

void BaseCathodeLight::OnCollisionEnter2D(Collision2D& collision) { OnImpact(MaterialUtil::ContactImpulse(collision)); }

void BaseCathodeLight::OnImpact(float impulse) {
    // The comparison is strict, so an impulse of exactly 80 leaves the lamp whole.
    if (impulse > kBreakImpulse) BreakObject();
}

void BaseCathodeLight::BreakObject() {
    if (broken_) return;
    // Set before the effect and the despawn, so a call that comes back in meanwhile returns at
    // once.
    broken_ = true;
    Transform* tr = transform();
    MaterialUtil::SpawnEffect(PrefabName::EffectBreakCathodeLight, tr->position(), tr->rotationZ());
    SimplePool::Despawn(gameObject());  // it stays in the play field's registry
}

}  // namespace Tumbleworks
