#include "humans/BaseToiletCarrier.h"

#include "humans/HumanController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tweens.h"

using namespace Platform;

namespace Tumbleworks {

namespace {
void Kill(TweenHandle& h) {
    Tweens::Kill(h);
    h = {};
}
}  // namespace

void BaseToiletCarrier::Awake() {
    BaseObjectController::Awake();
    toiletHumans.clear();
    for (HumanController* h : gameObject()->GetComponentsInChildren<HumanController>(true)) toiletHumans.emplace_back(h);
    KeepRiders();
}

void BaseToiletCarrier::OnDisable() {
    Kill(tweenDelayDead);
    isLostControll = false;
}

void BaseToiletCarrier::OnDestroy() {
    Kill(tweenWalk);
    Kill(tweenDelayDead);
    BaseObjectController::OnDestroy();
}

void BaseToiletCarrier::OnCollisionEnter2D(Collision2D&) { ++contacts_; }

void BaseToiletCarrier::OnCollisionExit2D(Collision2D&) {
    if (contacts_ > 0) --contacts_;
}

void BaseToiletCarrier::RunAnimWalk(bool isActive) {
    BaseObjectController::RunAnimWalk(isActive);
    Kill(tweenWalk);
    dictStatusActions.Set(ActionObjectType::Walk, isActive);
    if (isActive) tweenWalk = Tweens::Delay(kHopPeriod, [this] { Hop(); }).SetLoops(-1).BindTo(this);
}

void BaseToiletCarrier::Hop() {
    Rigidbody2D* body = mRigidbody2D.Get();
    if (!IsOnGround() || !body) return;
    body->SetVelocity({transform()->localScale().x > 0 ? kHopSpeedX : -kHopSpeedX, kHopSpeedY});
    // Back toward upright, faster the more it leans: the rotation is unwrapped, so a carrier
    // that turned over once spins a whole turn back.
    body->SetAngularVelocity(-body->rotation());
}

void BaseToiletCarrier::AutoAttack(bool isActive) {
    BaseObjectController::AutoAttack(isActive);
    if (passingAutoAttack_) return;
    passingAutoAttack_ = true;
    auto riders = toiletHumans;
    for (auto& r : riders)
        if (HumanController* h = r.Get()) h->AutoAttack(isActive);
    passingAutoAttack_ = false;
    dictStatusActions.Set(ActionObjectType::AutoAttack, isActive);
    RunAnimWalk(isActive);
}

void BaseToiletCarrier::ClearAnim() {
    BaseObjectController::ClearAnim();
    Kill(tweenWalk);
}

bool BaseToiletCarrier::IsDied() {
    for (auto& r : toiletHumans)
        if (HumanController* h = r.Get(); h && !h->isDied) return false;
    return true;
}

TeamLivingType BaseToiletCarrier::GetTeamType() {
    for (auto& r : toiletHumans)
        if (HumanController* h = r.Get()) return h->currentTeam;
    return TeamLivingType::None;
}

void BaseToiletCarrier::SetInitLayer(int _layer) {
    initLayer = _layer;
    for (auto& r : toiletHumans)
        if (HumanController* h = r.Get()) h->SetInitLayer(_layer);
}

void BaseToiletCarrier::LostControll(float timeDelayDead) {
    if (isLostControll) return;
    isLostControll = true;
    Kill(tweenDelayDead);
    tweenDelayDead = Tweens::Delay(timeDelayDead, [this] {
                         auto riders = toiletHumans;
                         for (auto& r : riders)
                             if (HumanController* h = r.Get()) h->Dead();
                     }).BindTo(this);
}

}  // namespace Tumbleworks
