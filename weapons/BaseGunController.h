#pragma once
#include <memory>

#include "framework/GameEvent.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "playfield/BaseObjectController.h"

namespace Platform {
class ParticleSystem;
class Template;
}  // namespace Platform

namespace Tumbleworks {

/// Every placeable firearm: the fire delay and recoil of its item row (para1 seconds, para2
/// half the recoil force), its spawn points and muzzle flash found by child name and kept
/// mirrored when it is flipped, and a shot asked for during a pause fired at the resume.
///
/// Template contract: a descendant "pointSpawnBullet" whose right axis is the barrel, lying
/// outside the gun's own colliders (a ray that starts inside one reports it); optionally
/// "pointSpawnShells", "MuzzleParticle" (a particle system whose direct children burst with
/// it) and, for guns held with both hands, "pointHandHold2".
class BaseGunController : public BaseObjectController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<BaseGunController>& t);

    // State, in declaration order.
    Platform::Ref<Platform::Transform> trPointSpawnBullet;
    Platform::Ref<Platform::Transform> trPointSpawnShells;
    Platform::Ref<Platform::ParticleSystem> particleMuzzle;
    float delaySpawnBullet = 0;
    float lastTimeAttack = -2147483648.0f;
    std::shared_ptr<const Platform::Template> bulletPrefab;
    std::shared_ptr<const Platform::Template> shellsCasePrefab;
    float forceBack = 0;
    float defEulerZPointSpawnbullet = 0;
    bool isSpawnShellBullet = false;
    bool isMuzzleFlash = true;

    void Awake() override;
    void OnDestroy() override;
    void Active() override;
    void Deactive() override;
    MaterialType GetMaterialObject() override { return MaterialType::Metal; }
    void Flip() override;
    void AutoAttack(bool) override {}
    bool IsHumanCanHold() override { return !isHumanHolding; }
    void ForceSetScale(bool pivotXGreaterZero, bool pivotYGreaterZero) override;
    virtual void OnResumeGame();

    /// The fire gate: the delay has strictly passed since the last shot, on game time.
    bool IsDelayPassed() const;
    /// A shot of the hold loop: the gate with a millisecond's slack, so that a timer that ends
    /// on the very frame the delay runs out fires then instead of a whole period later.
    void LoopActive();
    /// "pointHandHold2"'s local position under root, x and y negated unless root's local x
    /// and y scale are positive: the second hand's anchor of a two-handed weapon.
    static Platform::Vector2 OffsetPointHandHold2(Platform::Transform* root);

protected:
    /// The muzzle's scale and the spawn point's angle after a change of facing.
    void MirrorSpawnPoints();

private:
    VexaFramework::EventToken resumeToken_;
    float gateSlack_ = 0;
};

}  // namespace Tumbleworks
