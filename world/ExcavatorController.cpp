/*
 * Runs a tracked digger as two linked loops: each physics step looks for a target while the
 * machine is on, then moves the small wheels and chains by how far the two main wheels turned. A
 * change in the sensed result swaps driving for the dig animation and back. That animation's
 * events open and close the window in which bucket contacts deal damage. Health sits beside this:
 * at zero or below the machine breaks, which stops both the animator and the drive.
 */
#include "world/ExcavatorController.h"

#include <cmath>

#include "framework/LayermaskConfig.h"
#include "framework/TransformExtension.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/ConstantForce2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "world/ExplosionBlast.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
const char* const kSmallWheels[] = {"smallWheel", "smallWheel_1", "smallWheel_2", "smallWheel_3"};
constexpr float kSmallWheelTurn = 3.5f;

Transform* Find(Transform* root, const char* name) { return TransformExtension::FindTransformRecursive(root, name); }
}  // namespace

void ExcavatorController::Awake() {
    // Parts are looked up by name, and one that is missing just leaves its reference empty; later
    // code tests each before use.
    if (Transform* w = Find(transform(), "mainWheel")) rigiMidWheelFirst = w->gameObject()->GetComponent<Rigidbody2D>();
    if (Transform* w = Find(transform(), "mainWheel2")) rigiMidWheelLast = w->gameObject()->GetComponent<Rigidbody2D>();
    for (const char* n : kSmallWheels)
        if (Transform* w = Find(transform(), n)) trSmallWheels.emplace_back(w);
    trChainAbove = Find(transform(), "chainTop");
    trChainBelow = Find(transform(), "chainBottom");
    if (Transform* b = Find(transform(), "breakEffect")) {
        breakEffect = b->gameObject();
        b->gameObject()->SetActive(false);
    }
    BaseVehicleController::Awake();
    // Para gives 0 when the item row or its number is missing, so such an excavator starts with no
    // health and its first hit breaks it.
    currentHealth = ExplosionBlast::Para(objectID, 4);
    mAnimator = gameObject()->GetComponent<Animator>();
    trPointRaycast = Find(transform(), "pointRaycast");
    if (Transform* b = Find(transform(), "excavator cut_1"))
        colliderAttack = b->gameObject()->GetComponent<Collider2D>();
}

void ExcavatorController::CreateMainHighlightObject() {
    // The root's own renderer may be null here; the loop below skips nulls, so only real sprites
    // get an overlay.
    std::vector<SpriteRenderer*> sprites{gameObject()->GetComponent<SpriteRenderer>()};
    for (const char* n : {"frameWheel", "excavator cut_8"})
        if (Transform* t = Find(transform(), n)) sprites.push_back(t->gameObject()->GetComponent<SpriteRenderer>());
    for (SpriteRenderer* r : sprites)
        if (GameObject* h = r ? CreateHighLightSprite(r) : nullptr) {
            h->SetActive(false);
            goHightLightChilds.emplace_back(h);
        }
}

void ExcavatorController::OnEnable() {
    BaseVehicleController::OnEnable();
    // Takes the wheels' present angles as the starting point, so the first track step doesn't
    // count a turn made before this enable.
    if (Rigidbody2D* w = rigiMidWheelFirst.Get()) cacheLastRotationFirstWheel = w->rotation();
    if (Rigidbody2D* w = rigiMidWheelLast.Get()) cacheLastRotationLastWheel = w->rotation();
    if (Animator* a = mAnimator.Get()) a->SetBool("Attack", false);
    // Each enable starts the machine whole, with full health.
    isBreaked = false;
    currentHealth = ExplosionBlast::Para(objectID, 4);
}

void ExcavatorController::FixedUpdate() {
    // Sensing needs the Active flag, but the tracks are updated regardless, so they also follow
    // wheels that roll with the machine switched off.
    if (dictStatusActions.Get(ActionObjectType::Active)) Sense();
    TrackStep();
}

void ExcavatorController::Sense() {
    Transform* point = trPointRaycast.Get();
    if (!point) return;
    Vector3 p = point->position();
    std::vector<Collider2D*> hits;
    // The radius grows with the machine; fabs keeps it positive when it is mirrored, so a scale x
    // of -2 gives 0.6.
    Physics2D::OverlapCircleAll({p.x, p.y}, kSenseRadius * std::fabs(transform()->localScale().x), hits,
                                LayermaskConfig::maskHumanAndWeapon);
    bool found = false;
    for (Collider2D* c : hits) {
        Rigidbody2D* body = c->attachedRigidbody();
        // Its own bucket and wheels are in front of it too: only other things count.
        if (!body || body->transform()->IsChildOf(transform())) continue;
        found = true;
        break;
    }
    isFindedTarget = found;
    SetObstructionAvailable(found);
}

void ExcavatorController::SetObstructionAvailable(bool value) {
    // Sense reports every step, so only a change passes; otherwise the drive would be stopped or
    // applied anew each time.
    if (value == isTargetFrontAvailable) return;
    isTargetFrontAvailable = value;
    if (Animator* a = mAnimator.Get()) a->SetBool("Attack", value);
    if (value) StopDrive();
    else ApplyDrive();
}

void ExcavatorController::TrackStep() {
    Rigidbody2D* first = rigiMidWheelFirst.Get();
    Rigidbody2D* last = rigiMidWheelLast.Get();
    // Compares the wheels with the angles cached at the end of the previous step, and passes in
    // the old delta as well.
    deltaAngleWheel = TrackDelta(first, last, cacheLastRotationFirstWheel, cacheLastRotationLastWheel, deltaAngleWheel);
    // Small wheels turn 3.5 times as far as the measured delta: 2 degrees become 7.
    for (auto& w : trSmallWheels)
        if (Transform* t = w.Get())
            t->SetLocalEulerAngles({0, 0, t->localRotationZ() + deltaAngleWheel * kSmallWheelTurn});
    // Slides a chain and returns it to 0 once it has moved markResetChain either way, which makes
    // a short strip look endless. With a delta of 10 the top chain moves about -0.026, so from
    // -0.23 it would reach -0.256 and restarts at 0.
    auto slide = [&](Transform* t, float by) {
        if (!t) return;
        Vector3 q = t->localPosition();
        float x = q.x + by;
        t->SetLocalPosition({std::fabs(x) >= markResetChain ? 0 : x, q.y, q.z});
    };
    // The two chain halves run in opposite directions, as the top and bottom of one loop do.
    slide(trChainAbove.Get(), -deltaAngleWheel * mappingWheelAndChain);
    slide(trChainBelow.Get(), deltaAngleWheel * mappingWheelAndChain);
    // Must come after TrackDelta, which needs the previous angles.
    if (first) cacheLastRotationFirstWheel = first->rotation();
    if (last) cacheLastRotationLastWheel = last->rotation();
}

void ExcavatorController::OnCollisionEnter2D(Collision2D& collision) {
    // otherCollider is this object's side of the contact, so hits on the body or wheels are
    // ignored, as is the bucket outside a strike.
    if (!isAttacking || !colliderAttack || collision.otherCollider != colliderAttack.Get() || !collision.collider)
        return;
    auto* target = collision.collider->gameObject()->GetComponent<IDamage>();
    if (!target) return;
    // Without a contact point the damage is reported at the origin.
    Vector2 at = collision.contactCount() > 0 ? collision.GetContact(0).point : Vector2{};
    target->TakeDamage(damage, at, SourceTakeDamage::Trigger);
}

void ExcavatorController::OnAnimationEvent(const std::string& function) {
    if (function == "StartAttackAnimEvent") StartAttackAnimEvent();
    else if (function == "StopAttackAnimEvent") StopAttackAnimEvent();
}

// Hit position and source make no difference here; only the amount counts.
void ExcavatorController::TakeDamage(float _damage, Vector2, SourceTakeDamage) { SetHealth(currentHealth - _damage); }

void ExcavatorController::SetHealth(float value) {
    // Health isn't clamped and may go below zero; repeated hits then stop at the guard in
    // BreakVehicle.
    currentHealth = value;
    if (value <= 0) BreakVehicle();
}

void ExcavatorController::BreakVehicle() {
    if (isBreaked) return;
    Break();
}

void ExcavatorController::Break() {
    isBreaked = true;
    if (GameObject* e = breakEffect.Get()) e->SetActive(true);
    if (Animator* a = mAnimator.Get()) a->SetEnabled(false);
    StopDrive();
}

void ExcavatorController::Active() { BaseVehicleController::Active(); }

void ExcavatorController::Deactive() {
    BaseVehicleController::Deactive();
    StopAutoAttack();
}

void ExcavatorController::StopAutoAttack() { StopDrive(); }

void ExcavatorController::Pin(bool isPin) {
    BaseVehicleController::Pin(isPin);
    if (Animator* a = mAnimator.Get()) a->SetEnabled(!isPin);
}

void ExcavatorController::ShowHighLight(Color colorOverlay) { ShowChildHighLights(goHightLightChilds, colorOverlay); }

void ExcavatorController::HideHighLight() { HideChildHighLights(goHightLightChilds); }

// The order is broken flag, size, health, and saved data depends on it.
std::vector<ParaValue> ExcavatorController::GetParasObject() {
    return {isBreaked, transform()->localScale().y, currentHealth};
}

void ExcavatorController::SetParasObject(const std::vector<std::string>& paras, const ModelObjectData&) {
    if (!RestoreBrokenSizeAndHealth(paras, currentHealth)) return;
    // Calls Break directly, because the guard in BreakVehicle would skip the smoke and the stop if
    // the broken flag is already set.
    if (currentHealth <= 0) Break();
}

}  // namespace Tumbleworks
