#pragma once
#include <vector>

#include "humans/BaseShinCharacterController.h"

namespace Platform {
class ParticleSystem;
}

/// While its auto attack runs, each foot contact sets off a small blast at the foot, at most
/// one per 0.3 s of game time: 9 damage and an upward push to everything around but its root
/// and the root's direct children. Radius and force are para1 and para2 of its row.
///
/// Template contract, besides the human's: a particle effect on each foot.
class ShinTailsController : public BaseShinCharacterController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<ShinTailsController>& t) {
        t.Base<BaseShinCharacterController>();
    }

    static constexpr float kDamage = 9, kUpward = 1100;

    // State, in declaration order.
    bool isAutoAttacking = false;
    float lastTimeFootTriggerAttack = 0;
    float delay2FootTrigger = 0.3f;
    std::vector<Platform::Ref<Platform::ParticleSystem>> particlesFootTrigger;
    float radiusEffect = 0;
    float forceExplosionScale = 0;

    void Awake() override;
    void StartAutoAttack() override;
    void StopAutoAttack() override;
    void FootTriggerHandle(Tumbleworks::BaseBodyPartController* foot) override;

    void FootExplosion(Platform::Transform* centre, float radius, float maxForce);
    /// Blasts set off so far.
    int explosions() const { return explosions_; }

private:
    int explosions_ = 0;
};
