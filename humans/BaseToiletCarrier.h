#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "playfield/BaseObjectController.h"
#include "playfield/ILiveObject.h"

namespace Tumbleworks {

class HumanController;

/// A placed toilet that carries toilet men and answers the live-object questions from them: it
/// is alive while a rider is, of its first rider's team, on one human layer with its riders, and
/// when it loses control it kills them after the delay. It has no death of its own.
///
/// Template contract: the root has a 2D body and its colliders; the riders are HumanController
/// objects below it, joined to its body.
class BaseToiletCarrier : public BaseObjectController, public ILiveObject {
public:
    /// Every rider found below the carrier at creation, in hierarchy order.
    std::vector<Platform::Ref<HumanController>> toiletHumans;
    Platform::TweenHandle tweenDelayDead;
    bool isLostControll = false;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    // ILiveObject.
    /// True when every rider is dead (also with none).
    bool IsDied() override;
    /// The first rider's team; None without riders.
    TeamLivingType GetTeamType() override;
    void EndDrag() override { BaseObjectController::EndDrag(); }
    void SetInitLayer(int _layer) override;
    /// The first rider's aim point (the carrier's position without one).
    Platform::Vector3 GetRandomPosBody() override;
    /// Once until disabled: the riders die after the delay.
    void LostControll(float timeDelayDead) override;
    void Dead() override {}

    /// The first rider, or null.
    HumanController* Rider() const;

protected:
    /// Which of the humans below it the carrier bears; every one unless a carrier says otherwise.
    virtual void KeepRiders() {}
    void KeepFirstRider() {
        if (toiletHumans.size() > 1) toiletHumans.resize(1);
    }
    static void Kill(Platform::TweenHandle& h);
};

}  // namespace Tumbleworks
