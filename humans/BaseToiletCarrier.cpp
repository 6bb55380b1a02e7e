/*
 * Gathers the humans below the carrier once, in Awake, and answers from that list afterwards. The
 * first entry speaks for team and aim point, while layer, life and the delayed death concern the
 * whole list. Entries are weak references, so each use checks that the rider still exists.
 */
#include "humans/BaseToiletCarrier.h"

#include "humans/HumanController.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"

using namespace Platform;

namespace Tumbleworks {

void BaseToiletCarrier::Kill(TweenHandle& h) {
    Tweens::Kill(h);
    h = {};
}

void BaseToiletCarrier::Awake() {
    BaseObjectController::Awake();
    toiletHumans.clear();
    for (HumanController* h : gameObject()->GetComponentsInChildren<HumanController>(true))
        toiletHumans.emplace_back(h);
    // The hook runs after the list is filled, so an override can trim it.
    KeepRiders();
}

void BaseToiletCarrier::OnDisable() {
    Kill(tweenDelayDead);
    // Clearing the flag lets a carrier that is enabled again lose control anew.
    isLostControll = false;
}

void BaseToiletCarrier::OnDestroy() {
    Kill(tweenDelayDead);
    BaseObjectController::OnDestroy();
}

HumanController* BaseToiletCarrier::Rider() const {
    return toiletHumans.empty() ? nullptr : toiletHumans.front().Get();
}

bool BaseToiletCarrier::IsDied() {
    for (auto& r : toiletHumans)
        if (HumanController* h = r.Get(); h && !h->isDied) return false;
    return true;
}

TeamLivingType BaseToiletCarrier::GetTeamType() {
    HumanController* h = Rider();
    return h ? h->currentTeam : TeamLivingType::None;
}

void BaseToiletCarrier::SetInitLayer(int _layer) {
    initLayer = _layer;
    for (auto& r : toiletHumans)
        if (HumanController* h = r.Get()) h->SetInitLayer(_layer);
}

Vector3 BaseToiletCarrier::GetRandomPosBody() {
    HumanController* h = Rider();
    return h ? h->GetRandomPosBody() : transform()->position();
}

void BaseToiletCarrier::LostControll(float timeDelayDead) {
    // Further calls neither restart nor shorten the running delay.
    if (isLostControll) return;
    isLostControll = true;
    Kill(tweenDelayDead);
    tweenDelayDead = Tweens::Delay(timeDelayDead, [this] {
                         // Looping over a copy keeps the iteration valid if a death changes the
                         // list.
                         auto riders = toiletHumans;
                         for (auto& r : riders)
                             if (HumanController* h = r.Get()) h->Dead();
                     }).BindTo(this);
}

}  // namespace Tumbleworks
