#pragma once
#include "platform/core/Ref.h"
#include "platform/render/Animator.h"
#include "platform/render/IAnimationEventReceiver.h"
#include "playfield/BaseObjectController.h"

namespace Tumbleworks {

/// A sheep bomb: Active plays its "Active" animation, whose end bursts it into para1 to para2
/// (excluded) wool sheep thrown outwards at up to para3. It does no damage; as it bursts it
/// leaves the registry, so a spent bomb neither eats an undo nor comes back with a saved map.
class SheepBombController : public BaseObjectController, public Platform::IAnimationEventReceiver {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<SheepBombController>& t);

    Platform::Ref<Platform::Animator> mAnimator;
    int minWoolSheep = 0;
    int maxWoolSheep = 0;
    float maxForceSpawnWool = 0;

    void Awake() override;
    void OnEnable() override;
    void Active() override;
    void Deactive() override;
    void OnAnimationEvent(const std::string& function) override;
    /// The burst (the end of the "Active" animation calls it); once per life.
    void Explosion();
    /// How many sheep a burst releases: min included to max excluded, min when they are equal.
    int CountSheep() const;

private:
    void PlayIdle();
    bool burst_ = false;
};

}  // namespace Tumbleworks
