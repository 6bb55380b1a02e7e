#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "playfield/BaseObjectController.h"
#include "playfield/ILiveObject.h"

namespace Tumbleworks {

class HumanController;

/// A placed toilet that carries toilet men: it hops while walking, passes auto attack on to its
/// riders, answers the live-object questions from them and, when it loses control, kills them
/// after the delay. The carrier has no death of its own: it is dead once its riders are.
///
/// Template contract: the root has a 2D body and its colliders; the riders are HumanController
/// objects below it, joined to its body.
class BaseToiletCarrier : public BaseObjectController, public ILiveObject {
public:
    static constexpr float kHopPeriod = 0.8f;
    /// A small jump forward in the facing direction.
    static constexpr float kHopSpeedX = 0.65f, kHopSpeedY = 2;

    Platform::TweenHandle tweenWalk;
    /// Every rider found below the carrier at creation, in hierarchy order.
    std::vector<Platform::Ref<HumanController>> toiletHumans;
    Platform::TweenHandle tweenDelayDead;
    bool isLostControll = false;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;
    void OnCollisionExit2D(Platform::Collision2D& collision) override;

    void RunAnimWalk(bool isActive) override;
    /// A rider that hands its auto attack back to the carrier is not told again.
    void AutoAttack(bool isActive) override;
    void ClearAnim() override;

    // ILiveObject.
    /// True when every rider is dead (also with none).
    bool IsDied() override;
    /// The first living-or-dead rider's team; None without riders.
    TeamLivingType GetTeamType() override;
    void EndDrag() override { BaseObjectController::EndDrag(); }
    void SetInitLayer(int _layer) override;
    /// Once until disabled: the riders die after the delay.
    void LostControll(float timeDelayDead) override;
    void Dead() override {}

    /// Contacts under way: one of two ending leaves the carrier on the ground.
    bool IsOnGround() const { return contacts_ > 0; }
    /// One hop, when on the ground.
    void Hop();

protected:
    /// Which of the humans below it the carrier bears; every one unless a carrier says otherwise.
    virtual void KeepRiders() {}

private:
    int contacts_ = 0;
    bool passingAutoAttack_ = false;
};

}  // namespace Tumbleworks
