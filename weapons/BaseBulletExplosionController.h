#pragma once
#include <optional>
#include <vector>

#include "weapons/BaseBulletController.h"

namespace Tumbleworks {

/// A projectile that bursts where it hits: the body hit takes the shooter's damage, then every
/// collider within the blast takes the projectile's own row damage fading to nothing at the
/// radius and a push from the centre. Radius and push grow with |y scale|.
class BaseBulletExplosionController : public BaseBulletController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<BaseBulletExplosionController>& t);

    // Template values, in declaration order.
    float radiusEffect = 2;
    float maxForceExplosion = 4000;
    float upwardForce = 400;
    std::optional<VexaFramework::SoundID> soundExplosionID;
    std::optional<PrefabName> explosionPrefab;

    void StartMove(float damageBullet, float scale, int excludeLayer,
                   std::vector<Platform::Ref<Platform::GameObject>> excludeGameobjects) override;
    /// The blast around the projectile's current position; the effect shows at posHit.
    virtual void Explosion(Platform::Vector2 posHit, int excludeLayer,
                           const std::vector<Platform::Ref<Platform::GameObject>>& excludeGameobjects);

protected:
    void CheckHit() override;
    /// The hit check with or without the liquids' pass.
    void CheckExplosiveHit(bool liquids);
};

}  // namespace Tumbleworks
