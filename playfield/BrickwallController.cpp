/*
 * Turns contacts, direct damage and saw cuts into calls of SetHealth, which stores the value,
 * moves the crack sprite and ends in BreakObject. OnEnable reads the limits from the item row and
 * resets the state, so it has to run before a hit can count. Once broken_ is set, the damage paths
 * return at once. A saw works through a loop held in tweenTakeDamage, which is stopped on exit, on
 * disable and on breaking.
 */
#include "playfield/BrickwallController.h"

#include "framework/LayermaskConfig.h"
#include "framework/TransformExtension.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/MaterialUtil.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void BrickwallController::DescribeType(ComponentTypeBuilder<BrickwallController>& t) {
    t.Base<BaseObjectController>();
    t.Field("spriteState", &BrickwallController::spriteState);
    t.Field("percentHealthChangeState", &BrickwallController::percentHealthChangeState);
}

void BrickwallController::Awake() {
    BaseObjectController::Awake();
    Transform* pieces = TransformExtension::FindTransformWithPath(transform(), "containPartBreak");
    trContainBreak = pieces;
}

void BrickwallController::OnEnable() {
    BaseObjectController::OnEnable();
    broken_ = false;
    maxHealth = MaterialUtil::Para(objectID, 1);
    forceBreak = MaterialUtil::Para(objectID, 2);
    forceImpact = MaterialUtil::Para(objectID, 3);
    currentHealth = maxHealth;
    // The sprites are walked from the last one down: with 4 sprites the state starts at 3. An
    // empty list gives -1, which the test in SetHealth turns away.
    currentState = static_cast<int>(spriteState.size()) - 1;
    if (Transform* pieces = trContainBreak.Get()) pieces->gameObject()->SetActive(false);
}

void BrickwallController::OnDisable() {
    MaterialUtil::KillLoop(tweenTakeDamage);
    BaseObjectController::OnDisable();
}

void BrickwallController::SetHealth(float value) {
    if (broken_) return;
    currentHealth = value;
    // With maxHealth 200, state 3 and an entry of 0.75, a value of 140 gives 0.7, so sprite 3 is
    // shown and the state becomes 2. The zero test guards the division.
    if (currentState > 0 && currentState < static_cast<int>(percentHealthChangeState.size()) && maxHealth != 0 &&
        value / maxHealth < percentHealthChangeState[static_cast<size_t>(currentState)]) {
        SpriteRenderer* r = gameObject()->GetComponent<SpriteRenderer>();
        if (!r)
            if (Transform* main = TransformExtension::FindTransformRecursive(transform(), "mainSprite"))
                r = main->gameObject()->GetComponent<SpriteRenderer>();
        if (r) r->sprite = spriteState[static_cast<size_t>(currentState)];
        --currentState;
    }
    if (value <= 0) BreakObject();
}

void BrickwallController::OnCollisionEnter2D(Collision2D& collision) {
    OnImpact(MaterialUtil::ContactImpulse(collision));
}

void BrickwallController::OnImpact(float impulse) {
    if (broken_) return;
    // An impulse of 10 above forceImpact takes 30 points. The break test below stands apart, so a
    // strong contact breaks the wall whatever health is left.
    if (impulse > forceImpact) SetHealth(currentHealth - kImpactDamageFactor * impulse);
    if (impulse > forceBreak) BreakObject();
}

void BrickwallController::TakeDamage(float _damage, Vector2, SourceTakeDamage) {
    if (broken_) return;
    SetHealth(currentHealth - _damage);
}

void BrickwallController::SawTrigger(Vector2 posTrigger, GameObject* source) {
    BaseObjectController::SawTrigger(posTrigger, source);
    if (broken_) return;
    MaterialUtil::StartLoop(tweenTakeDamage, this, [this] { SetHealth(currentHealth - kSawDamage); });
}

void BrickwallController::SawExit(GameObject* source) {
    BaseObjectController::SawExit(source);
    MaterialUtil::KillLoop(tweenTakeDamage);
}

void BrickwallController::EndDrag() {
    BaseObjectController::EndDrag();
    if (Transform* pieces = trContainBreak.Get())
        TransformExtension::ChangeLayerChilds(pieces, Layers::NameToLayer(LayermaskConfig::Layer_TriggerGround));
}

void BrickwallController::BreakObject() {
    if (broken_) return;
    // Set before the rest, so that a further hit during the release of the pieces, or before the
    // object is gone, does nothing.
    broken_ = true;
    MaterialUtil::KillLoop(tweenTakeDamage);
    MaterialUtil::PlayBreakSound(SoundID::WallBreak);
    MaterialUtil::ReleasePieces(trContainBreak.Get(), [] {
        return Random::InsideUnitCircle() * static_cast<float>(Random::Range(kPushMin, kPushMax));
    });
    MaterialUtil::HidePanelsIfSelected(gameObject());
    Engine::Get().Destroy(gameObject());
}

}  // namespace Tumbleworks
