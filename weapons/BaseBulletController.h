#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "framework/GameEvent.h"
#include "platform/core/Ref.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/tween/TweenHandle.h"
#include "playfield/BaseObjectController.h"
#include "playfield/IBullet.h"

namespace Tumbleworks {

/// The ordinary projectile: moved by a tween on game time along its right axis, not simulated,
/// testing one ray ahead of itself per update. The first thing the ray meets decides the hit:
/// damage, bleeding, a spark and sound by material, a push, and back to the pool. Liquids make
/// one splash per flight and let it pass; the holder's layer and the gun are passed through.
///
/// The ray starts where the last check ended, so a long frame or a large, fast projectile
/// leaves no stretch of its path untested; a normal step tests `distanceRaycast` ahead.
///
/// Template contract: objectID names a row (the firing item's); no collider is needed.
class BaseBulletController : public BaseObjectController, public IBullet {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<BaseBulletController>& t);

    // Template values, in declaration order.
    float speedMove = 40;
    float distanceRaycast = 0.5f;
    bool isTriggerWater = false;
    /// Optional observer of hits; none is registered by the game itself.
    std::function<void(const Platform::RaycastHit2D&)> callBackBulletTrigger;
    bool iGorneBleedingEffect = false;
    bool iGorneTakeDamage = false;
    bool iGorneSpawnEffect = false;
    bool iGorneTakeForce = false;
    std::optional<PrefabName> defExplosionPrefab;
    float scaleForceImpact = 1;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool IsHumanCanHold() override { return false; }

    void StartMove(float damageBullet, float scale, int excludeLayer,
                   std::vector<Platform::Ref<Platform::GameObject>> excludeGameobjects) override;

    /// This flight's arguments (for the checks and the tests).
    float flightDamage() const { return damageBullet_; }
    float flightScale() const { return scale_; }
    int flightExcludeLayer() const { return excludeLayer_; }
    /// Where the last ray started and how long it was.
    Platform::Vector2 lastRayOrigin() const { return lastRayOrigin_; }
    float lastRayLength() const { return lastRayLength_; }
    Platform::TweenHandle tweenMove() const { return tweenMove_; }

protected:
    void CreateMainHighlightObject() override {}
    /// Runs when the flight starts and after every update.
    virtual void CheckHit();
    /// The ray of this update (see the class comment); advances the checked point.
    Platform::RaycastHit2D CastRay();
    /// The hit body's object: that of the rigid body hit, else of the collider.
    static Platform::GameObject* HitObject(const Platform::RaycastHit2D& hit);
    /// Liquid splash, holder's layer, excluded objects: true when the projectile flies on.
    bool PassesThrough(const Platform::RaycastHit2D& hit, bool liquids);
    /// Starts the flight: a linear speed-based move of 1000 units along the right axis.
    void StartFlight(float speed);
    void ReturnToPool();

    float damageBullet_ = 0;
    float scale_ = 1;
    int excludeLayer_ = -1;
    std::vector<Platform::Ref<Platform::GameObject>> excludeGameobjects_;
    Platform::RaycastHit2D lastHit_;
    Platform::TweenHandle tweenMove_;
    Platform::Vector2 lastCheck_{};
    Platform::Vector2 lastRayOrigin_{};
    float lastRayLength_ = 0;

private:
    VexaFramework::EventToken resetToken_;
};

}  // namespace Tumbleworks
