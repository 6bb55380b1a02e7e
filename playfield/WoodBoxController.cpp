/*
 * Runs the life of a breakable, burnable box: contacts, damage calls, the burn loop and the saw
 * loop all lower health through SetHealth, which calls BreakObject once health reaches zero. A
 * hard enough contact also calls BreakObject directly. The isBreaked flag turns later harm into a
 * no-op until OnEnable resets it. Awake has to find the fire and pieces children before OnEnable
 * can hide them, and both loops are killed on disable and on break.
 */
#include "playfield/WoodBoxController.h"

#include "framework/LayermaskConfig.h"
#include "framework/TransformExtension.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "playfield/IGeneralObject.h"
#include "playfield/MaterialUtil.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void WoodBoxController::DescribeType(ComponentTypeBuilder<WoodBoxController>& t) { t.Base<BaseObjectController>(); }

void WoodBoxController::Awake() {
    BaseObjectController::Awake();
    trContainBreak = TransformExtension::FindTransformWithPath(transform(), "containPartBreak");
    if (Transform* fire = TransformExtension::FindTransformWithPath(transform(), "fireParticle"))
        fireParticle = fire->gameObject();
}

// State is reset here and not in Awake, so a box that is disabled and enabled again starts whole,
// at full health and unlit. The limits are read again from the row of objectID each time.
void WoodBoxController::OnEnable() {
    BaseObjectController::OnEnable();
    isBreaked = false;
    maxHealth = MaterialUtil::Para(objectID, 1);
    markForceTakeDamage = MaterialUtil::Para(objectID, 2);
    markForceBreak = MaterialUtil::Para(objectID, 3);
    currentHealth = maxHealth;
    isFiring = false;
    if (Transform* pieces = trContainBreak.Get()) pieces->gameObject()->SetActive(false);
    if (GameObject* fire = fireParticle.Get()) fire->SetActive(false);
}

void WoodBoxController::OnDisable() {
    // Both loop callbacks capture this and call SetHealth, so they must not keep ticking once the
    // box is disabled.
    MaterialUtil::KillLoop(tweenBurn);
    MaterialUtil::KillLoop(tweenTakeDamage);
    BaseObjectController::OnDisable();
}

void WoodBoxController::SetHealth(float value) {
    if (isBreaked) return;
    currentHealth = value;
    if (value <= 0) BreakObject();
}

void WoodBoxController::OnCollisionEnter2D(Collision2D& collision) {
    OnImpact(MaterialUtil::ContactImpulse(collision), MaterialUtil::OtherAnswering<IGeneralObject>(collision));
}

// Both limits are strict and tested independently. With limits 10 and 50 and health 100, an
// impulse of 30 leaves 70, while 60 first lowers health to 40 and then breaks the box anyway.
void WoodBoxController::OnImpact(float impulse, IGeneralObject* other) {
    if (isBreaked) return;
    if (impulse > markForceTakeDamage) SetHealth(currentHealth - impulse);
    if (impulse > markForceBreak) BreakObject();
    // Either line above may have just broken the box, so the flag is tested again before it can
    // catch fire.
    if (!isBreaked && other && other->IsFiring()) StartBurn();
}

void WoodBoxController::TakeDamage(float _damage, Vector2, SourceTakeDamage) { SetHealth(currentHealth - _damage); }

void WoodBoxController::StartBurn() {
    BaseObjectController::StartBurn();
    // A box already on fire returns here, so repeated contact with flames leaves the running loop
    // alone.
    if (isBreaked || isFiring) return;
    MaterialUtil::StartLoop(tweenBurn, this, [this] { SetHealth(currentHealth - kBurnDamage); });
    isFiring = true;
    if (GameObject* fire = fireParticle.Get()) fire->SetActive(true);
}

void WoodBoxController::StopBurn() {
    BaseObjectController::StopBurn();
    PutOutFire();
}

void WoodBoxController::Freeze() {
    BaseObjectController::Freeze();
    PutOutFire();
}

void WoodBoxController::PutOutFire() {
    if (!isFiring) return;
    MaterialUtil::KillLoop(tweenBurn);
    isFiring = false;
    if (GameObject* fire = fireParticle.Get()) fire->SetActive(false);
}

void WoodBoxController::SawTrigger(Vector2 posTrigger, GameObject* source) {
    BaseObjectController::SawTrigger(posTrigger, source);
    if (isBreaked) return;
    MaterialUtil::StartLoop(tweenTakeDamage, this, [this] { SetHealth(currentHealth - kSawDamage); });
}

void WoodBoxController::SawExit(GameObject* source) {
    BaseObjectController::SawExit(source);
    MaterialUtil::KillLoop(tweenTakeDamage);
}

void WoodBoxController::EndDrag() {
    BaseObjectController::EndDrag();
    if (Transform* pieces = trContainBreak.Get())
        TransformExtension::ChangeLayerChilds(pieces, Layers::NameToLayer(LayermaskConfig::Layer_TriggerGround));
}

void WoodBoxController::BreakObject() {
    if (isBreaked) return;
    // Set before anything else, so a nested or second call returns at the check above and the
    // pieces are released once.
    isBreaked = true;
    MaterialUtil::KillLoop(tweenBurn);
    MaterialUtil::KillLoop(tweenTakeDamage);
    MaterialUtil::PlayBreakSound(SoundID::WoodBreak);
    // The box's own colliders go off before the pieces are released, so the pieces do not bump
    // into the box.
    for (Collider2D* c : gameObject()->GetComponents<Collider2D>()) c->SetEnabled(false);
    // The mass is copied into the lambda; a box without a rigidbody counts as 1. With mass 2, a
    // push is never longer than 2.
    float mass = mRigidbody2D ? mRigidbody2D->mass() : 1;
    MaterialUtil::ReleasePieces(trContainBreak.Get(), [mass] {
        return Random::InsideUnitCircle() * Random::Range(kPushShareMin, kPushShareMax) * mass;
    });
    MaterialUtil::HidePanelsIfSelected(gameObject());
    Engine::Get().Destroy(gameObject());
}

}  // namespace Tumbleworks
