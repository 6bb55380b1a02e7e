/*
 * Swaps the bomb for a pooled black hole, at most once per enable. Explosion does the swap, and
 * turned_ guards it against repeated triggers.
 */
#include "world/BlackholeBombController.h"

#include "framework/SimplePool.h"
#include "platform/core/GameObject.h"
#include "playfield/GameplayMgr.h"
#include "world/ExplosionBlast.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void BlackholeBombController::OnEnable() {
    BaseExplosiveObject::OnEnable();
    // A reused bomb must start unturned, or Explosion would return at once.
    turned_ = false;
}

void BlackholeBombController::Active() {
    BaseExplosiveObject::Active();
    ExplodeHere();
}

void BlackholeBombController::Explosion(Vector2 posExplosion) {
    if (turned_) return;
    // Set before the removal, so a call arriving during it does nothing.
    turned_ = true;
    RemoveSelf();
    auto hole = ExplosionBlast::LoadEffect(PrefabName::BlackHole);
    GameObject* g = hole ? SimplePool::Spawn(hole, {posExplosion.x, posExplosion.y, 0}, 0) : nullptr;
    if (g)
        if (GameplayMgr* field = GameplayMgr::Current()) field->AddObjectToList(g, std::nullopt);
}

void BlackholeBombController::TakeDamage(float _damage, Vector2, SourceTakeDamage sourceTakeDamage) {
    // Weaker blasts and other damage sources are ignored.
    if (sourceTakeDamage == SourceTakeDamage::Explosion && _damage > kSwallowDamage) ExplodeHere();
}

}  // namespace Tumbleworks
