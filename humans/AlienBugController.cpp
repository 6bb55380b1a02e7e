/*
 * Controls a bug that keeps itself upright, walks under a constant force and leaps at humans.
 * Awake reads the leap range and damage from the data row, and the first collision switches on the
 * automatic attack. From then on AttackTick leaps only while a leg touches something, and the
 * collision handlers keep that leg count and deal the damage. isAttacking links the two: a leap
 * sets it, and a hit or a leg landing clears it.
 */
#include "humans/AlienBugController.h"
#include "humans/HumanController.h"

#include <algorithm>
#include <cmath>

#include "framework/GameDataMgr.h"
#include "framework/GameMgr.h"
#include "humans/EnumField.h"
#include "platform/core/GameObject.h"
#include "platform/core/Invariant.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/ConstantForce2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/routine/Routines.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
// Bound for the random ids in InjectAcid; a wide range keeps repeated draws rare.
constexpr int kSourceIds = 1000000;
}

void AlienBugController::DescribeType(ComponentTypeBuilder<AlienBugController>& t) {
    t.Base<BaseBodyPartController>();
    t.Field("defForceMove", &AlienBugController::defForceMove);
}

void AlienBugController::Awake() {
    BaseCreatureController::Awake();
    GameMgr* game = GameMgr::instance;
    const auto* row = game && game->gameDataMgr ? game->gameDataMgr->FindDataItem(ObjectID::AlienBug2) : nullptr;
    std::optional<float> leap = row ? Invariant::ParseFloat(row->para1) : std::nullopt;
    if (!leap) Log::Error("AlienBugController: the row AlienBug2 has no leap range in para1");
    // With a range of 0 no distance passes the test in AttackTick, so a bug without a valid row
    // never leaps.
    radiusAttack = leap.value_or(0);
    damage = row ? row->damage : 0;
    constantForceMove = gameObject()->GetComponent<ConstantForce2D>();
    trLegs.clear();
    for (const char* side : {"front", "back"})
        if (Transform* legs = transform()->Find(side))
            for (int i = 0; i < legs->childCount(); ++i) trLegs.emplace_back(legs->GetChild(i));
    if (trLegs.empty()) Log::Error("AlienBugController: no legs under \"front\" and \"back\"");
    // Comes after the force component is looked up, since it clears the forces on it.
    StopMove();
}

void AlienBugController::Start() {
    BaseBodyPartController::Start();
    // Begun at the first frame: a routine needs its host active, which a template's new copy is
    // not yet while it is built.
    if (!isDied) corouAutoBalance = Routines::Start(this, ieAutoBalance());
}

// Cancels a death still pending from LostControll, so it cannot strike once the bug is disabled.
void AlienBugController::OnDisable() {
    BaseCreatureController::OnDisable();
    Tweens::Kill(tweenDelayDead);
}

// Each pass stops the spin and removes 5 to 12 percent of the tilt, so the bug rights itself
// gradually. The loop has no exit of its own; OnDead stops it.
Routine AlienBugController::ieAutoBalance() {
    while (true) {
        if (Rigidbody2D* body = mRigidbody2D.Get()) {
            body->SetAngularVelocity(0);
            float r = body->rotation();
            // Back toward upright by the shorter way round.
            r = std::remainder(r, 360.0f);
            body->SetRotation(r + (0 - r) * std::clamp(Random::Range(0.05f, 0.12f), 0.0f, 1.0f));
        }
        co_await WaitForSeconds(kBalancePeriod);
    }
}

// The amount and position are ignored: one bullet or explosion kills, and other sources do
// nothing.
void AlienBugController::TakeDamage(float, Vector2, SourceTakeDamage source) {
    if (source == SourceTakeDamage::Bullet || source == SourceTakeDamage::Explosion) Dead();
}

// Starts a separate erosion for each hit, so several can run side by side. The id is redrawn until
// it is not in the list, which keeps the entries distinct.
void AlienBugController::InjectAcid(Vector2 posTrigger) {
    if (IsTextureCleared()) return;
    int id = 0;
    do {
        id = Random::Range(0, kSourceIds);
    } while (std::find(sourceInjectAcids.begin(), sourceInjectAcids.end(), id) != sourceInjectAcids.end());
    sourceInjectAcids.push_back(id);
    corouErodes.push_back(Routines::Start(this, ieErode(GetWorldPosInMatrix(posTrigger), [this] {
                                              if (Collider2D* c = defCollider2D.Get()) c->SetEnabled(false);
                                          })));
}

// The first call fixes the time of death; later calls are ignored, even with a shorter delay.
void AlienBugController::LostControll(float timeDelayDead) {
    if (isLostControll) return;
    isLostControll = true;
    AutoAttack(false);
    Tweens::Kill(tweenDelayDead);
    tweenDelayDead = Tweens::Delay(timeDelayDead, [this] { Dead(); }).BindTo(this);
}

void AlienBugController::StartMove() {
    if (ConstantForce2D* f = constantForceMove.Get()) {
        f->force = defForceMove;
        // Clears the other two inputs so that defForceMove is the only constant push.
        f->relativeForce = {0, 0};
        f->torque = 0;
    }
    PlayState("Move");
}

void AlienBugController::StopMove() {
    if (ConstantForce2D* f = constantForceMove.Get()) {
        f->force = {0, 0};
        f->relativeForce = {0, 0};
        f->torque = 0;
    }
    PlayState("Idle");
}

void AlienBugController::Flip() {
    BaseCreatureController::Flip();
    // The sign is taken from the scale after the base flip, not by negating, so repeated calls
    // cannot put it out of step. A force of 5 becomes -5 at a negative scale and 5 again at a
    // positive one.
    defForceMove.x = transform()->localScale().x < 0 ? -std::fabs(defForceMove.x) : std::fabs(defForceMove.x);
    // A walking bug gets the new force at once; otherwise it would keep pushing the old way until
    // the next StartMove.
    if (dictStatusActions.Get(ActionObjectType::Walk) && !isDied)
        if (ConstantForce2D* f = constantForceMove.Get()) f->force = defForceMove;
}

void AlienBugController::StartAttackLoop() {
    target = SearchHuman();
    tweenAutoAttack = Tweens::Delay(
                          kAttackPeriod, [this] { AttackTick(); }, TweenClock::Real)
                          .SetEase(Ease::Linear)
                          .SetLoops(-1)
                          .BindTo(this);
}

void AlienBugController::AttackTick() {
    if (totalLegTrigger <= 0) return;
    // If the search finds nobody, the previous target is kept.
    if (Transform* found = SearchHuman()) target = found;
    Transform* t = target.Get();
    if (!t || t->gameObject()->IsDestroying()) return;
    FaceTowards(*t);
    const Vector3 d3 = t->position() - transform()->position();
    const Vector2 d{d3.x, d3.y};
    // The zero test also protects the division below.
    if (d.Magnitude() >= radiusAttack || d.Magnitude() <= 0) return;
    isAttacking = true;
    // Scales the offset to kLeapSpeed whatever the distance: (3, 4) has length 5 and gives (0.6,
    // 0.8) times the speed.
    if (Rigidbody2D* body = mRigidbody2D.Get()) body->SetVelocity(d * (kLeapSpeed / d.Magnitude()));
}

// Compares transforms, so a leg's collider has to sit on the leg object itself, not on a child of
// it.
bool AlienBugController::IsLeg(const Collider2D* c) const {
    if (!c) return false;
    for (auto& leg : trLegs)
        if (leg.Get() == c->transform()) return true;
    return false;
}

void AlienBugController::OnCollisionEnter2D(Collision2D& collision) {
    GameObject* other = collision.gameObject;
    // Checked before the leg test, so a leap that strikes a body part with a leg still does
    // damage. Clearing the flag limits each leap to one hit.
    if (isAttacking && other && collision.contactCount() > 0)
        if (auto* part = other->GetComponent<BaseBodyPartController>()) {
            isAttacking = false;
            const Vector2 p = collision.GetContact(0).point;
            part->BleedingEffect(p, Random::Range(2, 4), 0.6f);
            part->TakeDamage(damage, p, SourceTakeDamage::Trigger);
        }
    if (IsLeg(collision.otherCollider)) {
        // Landing ends the leap, so a later touch in passing does no damage.
        isAttacking = false;
        ++totalLegTrigger;
    }
    if (!isFirstTrigger) {
        isFirstTrigger = true;
        AutoAttack(true);
    }
}

void AlienBugController::OnCollisionExit2D(Collision2D& collision) {
    // Kept at zero or above, so an exit without a counted enter cannot block later leaps.
    if (IsLeg(collision.otherCollider)) totalLegTrigger = std::max(0, totalLegTrigger - 1);
}

// Removes the legs' shared physics material and ends the balancing, so the dead body is no longer
// turned upright.
void AlienBugController::OnDead() {
    for (auto& leg : trLegs)
        if (Transform* t = leg.Get())
            if (auto* c = t->gameObject()->GetComponent<Collider2D>()) c->SetSharedMaterial(std::nullopt);
    Routines::Stop(corouAutoBalance);
    corouAutoBalance = {};
}

}  // namespace Tumbleworks
