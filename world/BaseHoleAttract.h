#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/tween/TweenHandle.h"
#include "playfield/IAttractHole.h"

namespace Tumbleworks {

/// A pooled hole that, from 0.2 s after each enable, pulls every selectable body within
/// radiusEffect toward its centre each frame (F at the centre to F / 1.5 at the rim, times the
/// body's mass, a third of it above 100), wears it down with 5 / distance, and swallows what
/// enters its core trigger. After 20 s it shrinks away in 0.3 s and goes back to its pool,
/// leaving the play field's registry. Bodies on the ignore list are spared.
///
/// Template contract: a trigger collider on the hole's own object is the core.
class BaseHoleAttract : public Platform::Behaviour, public IAttractHole {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<BaseHoleAttract>& t);

    static constexpr float kPullDelay = 0.2f;
    static constexpr float kLifeTime = 20;
    static constexpr float kSwallowDamage = 500000;

    float forceAttract = 0;
    float radiusEffect = 0;
    Platform::TweenHandle tweenAttract;
    Platform::TweenHandle tweenDelayDestroy;
    std::vector<Platform::Ref<Platform::Rigidbody2D>> ignoreObjectsAttract;

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(Platform::Collider2D* other) override;

    void SetIgnoreAttractObjects(const std::vector<Platform::Rigidbody2D*>& bodies) override;
    void StartMove() override {}

    /// One pull over everything in range (the loop runs it every frame).
    void PullStep();
    /// The mass a pull multiplies: a third of it above 100.
    static float MassFactor(float mass);
    /// The pull per unit of mass factor at distance d of radius r.
    static float ForceAt(float f, float d, float r);

protected:
    bool Ignored(const Platform::Rigidbody2D* body) const;
    /// Shrinks away, then back to the pool.
    void EndLife();
    void ReturnToPool();

private:
    float enableTime_ = 0;
};

}  // namespace Tumbleworks
