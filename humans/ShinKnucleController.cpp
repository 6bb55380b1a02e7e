/*
 * Moves a creature in steps timed by its animation and lets it strike with its tongue on a
 * repeating timer. Animation events switch the body's force on and off, and the force applies only
 * if a foot is touching something at that moment. Collisions keep the foot count and turn touches
 * of the small head into wounds. Health and step force come from the item row through RowPara, and
 * health that falls to zero or below leads to Dead.
 */
#include "humans/ShinKnucleController.h"
#include "humans/HumanController.h"

#include "framework/GameDataMgr.h"
#include "framework/GameMgr.h"
#include "framework/TransformExtension.h"
#include "platform/core/GameObject.h"
#include "platform/core/Invariant.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/ConstantForce2D.h"
#include "platform/render/Animator.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "playfield/IDamage.h"
#include "playfield/IEffectHuman.h"

using namespace Platform;
using namespace Tumbleworks;
using namespace VexaFramework;

// Index 1 reads para1 and any other index reads para2. A missing row or a text that is no number
// is logged and gives 0.
float ShinKnucleController::RowPara(int index) const {
    GameMgr* game = GameMgr::instance;
    const auto* row = game && game->gameDataMgr ? game->gameDataMgr->FindDataItem(ObjectID::ShinKnucles) : nullptr;
    const std::string* text = row ? (index == 1 ? &row->para1 : &row->para2) : nullptr;
    std::optional<float> v = text ? Invariant::ParseFloat(*text) : std::nullopt;
    if (!v) Log::Error("ShinKnucleController: the row ShinKnucles has no number in para" + std::to_string(index));
    return v.value_or(0);
}

void ShinKnucleController::Awake() {
    BaseCreatureController::Awake();
    forceStepMove = RowPara(2);
    constanceForceBody = gameObject()->GetComponent<ConstantForce2D>();
    // Comes after the force component is found, since StopMove clears the force through that
    // reference.
    StopMove();
    for (const char* leg : {"BackLeg", "FrontLeg"}) {
        Transform* legs = TransformExtension::FindTransformRecursive(transform(), leg);
        if (!legs) {
            Log::Error("ShinKnucleController: no \"" + std::string(leg) + "\"");
            continue;
        }
        // Each direct child of a leg group is searched for its own "foot", so one group can supply
        // several feet; a foot without a collider is skipped.
        for (int i = 0; i < legs->childCount(); ++i)
            if (Transform* foot = TransformExtension::FindTransformRecursive(legs->GetChild(i), "foot"))
                if (auto* c = foot->gameObject()->GetComponent<Collider2D>()) colliderFoots.emplace_back(c);
    }
    if (Transform* tongue = TransformExtension::FindTransformRecursive(transform(), "tongue")) {
        tongueAnimator = tongue->gameObject()->GetComponent<Animator>();
        if (Transform* head = TransformExtension::FindTransformRecursive(tongue, "smallHead"))
            colliderSmallHead = head->gameObject()->GetComponent<Collider2D>();
    }
    if (!tongueAnimator || !colliderSmallHead) Log::Error("ShinKnucleController: no tongue with a \"smallHead\"");
}

void ShinKnucleController::Start() {
    BaseBodyPartController::Start();
    // If the row gives no number this is 0, and the next line then calls Dead straight away.
    maxHealth = RowPara(1);
    Health(maxHealth);
}

// There is no clamping: 70 health less 100 damage is stored as -30 and calls Dead. Each further
// hit at or below zero calls it again.
void ShinKnucleController::Health(float value) {
    currentHealth = value;
    if (value <= 0) Dead();
}

void ShinKnucleController::TakeDamage(float _damage, Vector2, SourceTakeDamage) { Health(Health() - _damage); }

bool ShinKnucleController::IsFoot(const Collider2D* c) const {
    for (auto& f : colliderFoots)
        if (f.Get() == c) return true;
    return false;
}

void ShinKnucleController::OnCollisionEnter2D(Collision2D& collision) {
    if (IsFoot(collision.otherCollider)) ++cntFootCollision;
    // The wound needs a contact point for its place, so a touch without one does nothing.
    if (collision.otherCollider && collision.otherCollider == colliderSmallHead.Get() && collision.gameObject &&
        collision.contactCount() > 0) {
        const Vector2 p = collision.GetContact(0).point;
        GameObject* other = collision.gameObject;
        if (auto* d = other->GetComponent<IDamage>()) d->TakeDamage(kTongueDamage, p, SourceTakeDamage::Trigger);
        if (auto* e = other->GetComponent<IEffectHuman>()) {
            e->BleedingEffect(p, Random::Range(3, 5), 0.8f);
            e->InjectAcid(p);
        }
    }
}

void ShinKnucleController::OnCollisionExit2D(Collision2D& collision) {
    // The floor at 0 keeps an exit whose enter was never counted from driving the count negative,
    // which would cancel out the next real foot contact.
    if (IsFoot(collision.otherCollider)) cntFootCollision = std::max(0, cntFootCollision - 1);
}

// The animation calls by name; a name other than these two is ignored.
void ShinKnucleController::OnAnimationEvent(const std::string& function) {
    if (function == "TurnOnConstanceForceBody") TurnOnConstanceForceBody();
    else if (function == "TurnOffConstanceForceBody") TurnOffConstanceForceBody();
}

void ShinKnucleController::TurnOnConstanceForceBody() {
    ConstantForce2D* f = constanceForceBody.Get();
    if (!f) return;
    const float s = transform()->localScale().x > 0 ? 1.0f : -1.0f;
    // The foot count is tested only at this moment, so a foot that lands later gives no force
    // until the next event. The force is relative to the body and turns with it; with a step force
    // of 50, a mirrored body gets -50.
    f->relativeForce = cntFootCollision > 0 ? Vector2{s * forceStepMove, 0} : Vector2{0, 0};
}

void ShinKnucleController::TurnOffConstanceForceBody() {
    if (ConstantForce2D* f = constanceForceBody.Get()) f->relativeForce = {0, 0};
}

// Only starts the animation; the force itself comes through OnAnimationEvent.
void ShinKnucleController::StartMove() { PlayState("Move"); }

void ShinKnucleController::StopMove() {
    // Cleared by hand because leaving the move state in mid-step could skip the event that
    // switches the force off.
    TurnOffConstanceForceBody();
    PlayState("Idle");
}

void ShinKnucleController::StartAttackLoop() {
    // The first strike comes after one full period, and the real clock keeps the rhythm apart from
    // changes to the game's time scale.
    tweenAutoAttack = Tweens::Delay(
                          kTonguePeriod,
                          [this] {
                              // With no human found the creature keeps its facing and the tongue
                              // strikes all the same.
                              if (Transform* target = SearchHuman()) FaceTowards(*target);
                              // Starts at time zero, so each period gives a full strike even if
                              // the last one is still playing.
                              if (Animator* a = tongueAnimator.Get()) a->Play("Attack", 0, 0);
                          },
                          TweenClock::Real)
                          .SetEase(Ease::Linear)
                          .SetLoops(-1)
                          .BindTo(this);
}
