/*
 * Turns foot contacts into area blasts while the auto attack flag is set. Awake reads the blast's
 * radius and force from the data row, FootTriggerHandle limits the rate and plays the foot's
 * particles, and FootExplosion finds the colliders around the foot, damages them and pushes their
 * bodies. The root's y scale multiplies radius, force and lift alike.
 */
#include "humans/ShinTailsController.h"

#include "framework/GameDataMgr.h"
#include "framework/GameMgr.h"
#include "framework/LayermaskConfig.h"
#include "framework/RigiBody2DExtension.h"
#include "humans/BaseBodyPartController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Invariant.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "playfield/IDamage.h"

using namespace Platform;
using namespace VexaFramework;

void ShinTailsController::Awake() {
    BaseShinCharacterController::Awake();
    scaleForceWalk = 1.8f;
    lastTimeFootTriggerAttack = Time::time();
    GameMgr* game = GameMgr::instance;
    const auto* row = game && game->gameDataMgr ? game->gameDataMgr->FindDataItem(characterType) : nullptr;
    std::optional<float> r = row ? Invariant::ParseFloat(row->para1) : std::nullopt;
    std::optional<float> f = row ? Invariant::ParseFloat(row->para2) : std::nullopt;
    // A missing row or a number that does not parse is logged and becomes 0 below, so the blast
    // code can use both values unchecked.
    if (!r || !f) Log::Error("ShinTailsController: the row needs the blast radius and force in para1 and para2");
    radiusEffect = r.value_or(0);
    forceExplosionScale = f.value_or(0);
}

void ShinTailsController::StartAutoAttack() {
    HumanController::StartAutoAttack();
    isAutoAttacking = true;
}

void ShinTailsController::StopAutoAttack() {
    HumanController::StopAutoAttack();
    isAutoAttacking = false;
}

void ShinTailsController::FootTriggerHandle(Tumbleworks::BaseBodyPartController* foot) {
    HumanController::FootTriggerHandle(foot);
    // All feet share one timer, and a contact inside the wait is dropped, not queued: after a
    // blast at 10 s, one at 10.2 s does nothing and one at 10.4 s fires.
    if (!foot || !isAutoAttacking || Time::time() - lastTimeFootTriggerAttack <= delay2FootTrigger) return;
    lastTimeFootTriggerAttack = Time::time();
    // Holds the effects of the latest blasting foot only.
    particlesFootTrigger.clear();
    for (ParticleSystem* p : foot->gameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
        particlesFootTrigger.emplace_back(p);
        p->Play();
    }
    FootExplosion(foot->transform(), radiusEffect, forceExplosionScale);
}

void ShinTailsController::FootExplosion(Transform* centre, float radius, float maxForce) {
    ++explosions_;
    const float s = transform()->localScale().y;
    const Vector3 c3 = centre->position();
    const Vector2 c{c3.x, c3.y};
    std::vector<Collider2D*> hits;
    Physics2D::OverlapCircleAll(c, s * radius, hits, LayermaskConfig::maskCanSelect);
    // Works per collider, so a body with several of them in the circle is pushed once for each.
    for (Collider2D* col : hits) {
        Rigidbody2D* body = col ? col->attachedRigidbody() : nullptr;
        if (!body) continue;
        Transform* t = col->transform();
        // Its own head and the parts hung straight from it are spared.
        if (t == transform() || t->parent() == transform()) continue;
        // Damage needs an IDamage on the collider's own object; a body without one is still
        // pushed.
        if (auto* d = col->gameObject()->GetComponent<Tumbleworks::IDamage>()) {
            const Vector3 p = t->position();
            d->TakeDamage(kDamage, {p.x, p.y}, SourceTakeDamage::Explosion);
        }
        // At a y scale of 1.5 the lift is 1100 * 1.5 = 1650, and the radius matches the one used
        // for the search.
        RigiBody2DExtension::AddExplosionForce(body, s * maxForce, s * radius, c, {0, kUpward * s}, ForceMode2D::Force);
    }
}
