#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "playfield/BaseObjectController.h"
#include "playfield/IActiveWhileAutoAttack.h"

namespace Platform {
class Collider2D;
class Transform;
}  // namespace Platform

namespace Tumbleworks {

/// What the thunderbolt and the homing arrow share: once activated they hover near their holder
/// (or, for the bolt alone, over where they were switched on), search every 0.2 s while strikes
/// are allowed, and fly a fixed path through the nearest target; their trigger contacts hurt.
///
/// Template contract: a child "head" with a trigger collider (the hit position), a child "trail"
/// shown while active, a collider and a 2D body on the root.
class BaseHoverStriker : public BaseObjectController, public IActiveWhileAutoAttack {
public:
    static constexpr float kSearchPeriod = 0.2f;
    static constexpr float kStrikeWait = 0.651f;
    static constexpr float kHoverFollow = 0.01f;
    static constexpr float kHoverTurn = 0.1f;

    /// The holder's root object (the one with its whole-body controller), or none.
    Platform::Ref<Platform::GameObject> owner;
    Platform::Ref<Platform::Collider2D> headCollider;
    Platform::Ref<Platform::GameObject> goTail;
    Platform::Ref<Platform::Collider2D> mainCollider;
    Platform::RoutineHandle corouActive;
    float cacheGravityScale = 1;
    bool isActived = false;
    bool isAutoAttack = false;
    // The flight routine's own state.
    Platform::Ref<Platform::Transform> trTarget;
    float cntTime = 0;
    Platform::Vector2 targetPosIdle;
    Platform::Vector2 fixedPosIdle;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(Platform::Collider2D* other) override;
    void Pin(bool isPin) override;
    void AutoAttack(bool isActive) override;
    bool IsHumanCanHold() override { return !isHumanHolding; }
    void HumanPickup(int layerHuman, IHumanController* humanScript) override;
    void HumanDrop() override;

    /// The strike's waypoints from the weapon at p: dir the unit direction to the target (zero
    /// when on it), perp dir turned a quarter clockwise, d the distance, b a point of its body.
    virtual std::vector<Platform::Vector2> StrikePath(Platform::Vector2 p, Platform::Vector2 dir,
                                                      Platform::Vector2 perp, float d, Platform::Vector2 b) = 0;
    virtual float StrikeDuration() const = 0;
    /// Damage of one hit.
    virtual float HitDamage() const = 0;

    /// Strikes begun and hits dealt so far (a test's counters).
    int strikes() const { return strikes_; }
    int hits() const { return hits_; }
    /// The waypoints of the last strike.
    const std::vector<Platform::Vector2>& lastPath() const { return lastPath_; }

protected:
    void RestartFlight();
    void StopFlight();
    /// Back to a normal physical object: collider solid, tweens killed, drawn rotation synced,
    /// gravity restored.
    void Settle();
    /// Gravity off for the flight: cached first.
    void Float();
    void ShowTrail(bool show);
    /// The nearest target for this pass, or none.
    virtual Platform::Transform* Search();
    /// Where to drift while no target is near.
    virtual Platform::Vector2 IdlePoint();
    Platform::Routine ieActive();
    void Strike(Platform::Transform* target);
    Platform::Vector2 Position() const;

private:
    bool floating_ = false;  // gravity off by Float, cached in cacheGravityScale
    int strikes_ = 0;
    int hits_ = 0;
    std::vector<Platform::Vector2> lastPath_;
};

}  // namespace Tumbleworks
