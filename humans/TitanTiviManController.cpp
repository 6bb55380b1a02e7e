/*
 * Runs the titan's flashing light and keeps the swords in its hands turned with it. AutoAttack
 * starts or kills one tween, which calls LightTiviAttack again and again; each flash switches the
 * light's collider on, asks physics what overlaps it and makes the living things found lose
 * control. The handle tweenLightAttack holds first the wait and then the loop, so one Kill stops
 * either. The time in lastTimeAttack survives a stop, so toggling the attack cannot make flashes
 * come faster than delaySpawnBullet. Awake has to run first, since it finds the light and the
 * swords.
 */
#include "humans/TitanTiviManController.h"

#include <algorithm>

#include "framework/GameMgr.h"
#include "framework/GeneralVariables.h"
#include "framework/LayermaskConfig.h"
#include "framework/TransformExtension.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Animator.h"
#include "platform/tween/Tweens.h"
#include "playfield/IBaseActionObject.h"
#include "playfield/IGeneralObject.h"
#include "playfield/ILiveObject.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
// A missing game manager or missing settings counts as not paused.
bool Paused() {
    GameMgr* game = GameMgr::instance;
    return game && game->generalVariables && game->generalVariables->isPauseGame;
}
}  // namespace

void TitanTiviManController::DescribeType(ComponentTypeBuilder<TitanTiviManController>& t) {
    t.Base<HumanController>();
    t.Field("timeEffectOpponent", &TitanTiviManController::timeEffectOpponent);
    t.Field("delaySpawnBullet", &TitanTiviManController::delaySpawnBullet);
}

// The result list gets its full length once, here; LightTiviAttack overwrites its slots and never
// resizes it.
TitanTiviManController::TitanTiviManController() : hitresults(kMaxCaught, nullptr) {
    contactFilter2D.layerMask = LayermaskConfig::maskCanSelect;
}

void TitanTiviManController::Awake() {
    HumanController::Awake();
    if (Transform* light = TransformExtension::FindTransformRecursive(transform(), "lightTV")) {
        animatorLightTV = light->gameObject()->GetComponent<Animator>();
        colliderLight = light->gameObject()->GetComponent<Collider2D>();
        if (Collider2D* c = colliderLight.Get()) c->SetEnabled(false);  // on only during a flash
    }
    swordHands.clear();
    // Front hand first, then back. A missing hand or a hand without a sword adds no entry, so the
    // list may be empty.
    for (bool front : {true, false})
        if (GameObject* hand = GetPart({BodyType::Hand, front}))
            if (Transform* sword = TransformExtension::FindTransformRecursive(hand->transform(), "violetSword"))
                swordHands.emplace_back(sword);
}

void TitanTiviManController::OnEnable() {
    HumanController::OnEnable();
    // At the end of its flash: no light shows.
    if (Animator* anim = animatorLightTV.Get()) anim->Play("Active", 0, 1);
    // Far in the past, so the first attack after enabling flashes at once.
    lastTimeAttack = -2147483648.0f;
}

void TitanTiviManController::Start() {
    HumanController::Start();
    // Set after the base Start, so it replaces whatever factor that call leaves.
    scaleForceWalk = kWalkFactor;
}

void TitanTiviManController::OnDestroy() {
    HumanController::OnDestroy();
    Kill(tweenLightAttack);
}

void TitanTiviManController::Dead() {
    HumanController::Dead();
    // The tween is bound to this component, which outlives the death, so the flashes must be
    // stopped by hand.
    Kill(tweenLightAttack);
}

void TitanTiviManController::FlipAllPart(bool isRight) {
    HumanController::FlipAllPart(isRight);
    // A sword that reports itself as a vertical object is flipped by FlipVerticle, another one by
    // Flip if it has action verbs. The references are checked because a sword can be gone by now.
    for (auto& ref : swordHands) {
        Transform* sword = ref.Get();
        if (!sword) continue;
        auto* general = sword->gameObject()->GetComponent<IGeneralObject>();
        if (general && general->IsVerticleObject()) general->FlipVerticle();
        else if (auto* verbs = sword->gameObject()->GetComponent<IBaseActionObject>()) verbs->Flip();
    }
}

void TitanTiviManController::AutoAttack(bool isActive) {
    HumanController::AutoAttack(isActive);
    if (isActive) StartLightAutoAttack();
    else Kill(tweenLightAttack);
}

// Restarts the loop without breaking the spacing of the flashes. With a delay of 0.5 and the last
// flash 0.2 s ago, the first wait is 0.3 s; after 0.5 s or more it is 0 and the flash comes at
// once. During a pause the call returns before touching the tween.
void TitanTiviManController::StartLightAutoAttack() {
    if (Paused()) return;
    Kill(tweenLightAttack);
    const float since = Time::time() - lastTimeAttack;
    const float firstWait = since > delaySpawnBullet ? 0 : delaySpawnBullet - since;
    // The flashes run on real time: slow motion and a pause do not hold them back.
    auto loop = [this] {
        LightTiviAttack();
        tweenLightAttack = Tweens::Delay(
                               delaySpawnBullet, [this] { LightTiviAttack(); }, TweenClock::Real)
                               .SetLoops(-1)
                               .BindTo(this);
    };
    // When the wait ends, loop puts the repeating tween into the same handle, so a later Kill
    // reaches the loop and not the spent wait.
    if (firstWait <= 0) loop();
    else tweenLightAttack = Tweens::Delay(firstWait, loop, TweenClock::Real).BindTo(this);
}

void TitanTiviManController::StopLightAutoAttack() { Kill(tweenLightAttack); }

// Without a light collider the flash still counts, sets the time and plays the animation, but
// catches nothing.
void TitanTiviManController::LightTiviAttack() {
    lastTimeAttack = Time::time();
    ++flashes_;
    if (Animator* anim = animatorLightTV.Get()) anim->Play("Active", 0, 0);
    Collider2D* light = colliderLight.Get();
    if (!light) return;
    light->SetEnabled(true);
    // Cleared first, so a flash that finds fewer colliders leaves no pointers from the one before.
    std::fill(hitresults.begin(), hitresults.end(), nullptr);
    std::vector<Collider2D*> found;
    Physics2D::OverlapCollider(light, contactFilter2D, found, kMaxCaught);
    // References instead of raw pointers: if LostControll on one victim destroys another's
    // collider, that entry reads as null and is skipped.
    std::vector<Ref<Collider2D>> caught;
    for (size_t i = 0; i < found.size() && i < hitresults.size(); ++i) {
        hitresults[i] = found[i];
        caught.emplace_back(found[i]);
    }
    // Only a collider on the living thing's own object counts: a human is caught by its head.
    for (auto& ref : caught) {
        Collider2D* c = ref.Get();
        if (!c || c->gameObject() == gameObject()) continue;
        if (auto* live = c->gameObject()->GetComponent<ILiveObject>()) live->LostControll(timeEffectOpponent);
    }
    // This delay is not kept in tweenLightAttack, so stopping the attack in mid-flash still lets
    // the collider go off after 0.1 s.
    Tweens::Delay(kLightOn, [light = Ref<Collider2D>(light)] {
        if (Collider2D* c = light.Get()) c->SetEnabled(false);
    }).BindTo(this);
}

}  // namespace Tumbleworks
