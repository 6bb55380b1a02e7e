#pragma once
#include <map>
#include <vector>

#include "platform/tween/TweenHandle.h"
#include "world/BasePowerItemController.h"

namespace Platform {
class Collider2D;
}

namespace Tumbleworks {

class IHumanController;

/// The pull power: while enabled, every frame pulls the bodies within para1 (not scaled)
/// towards it with para2 at the centre falling to two thirds at the rim; at most three
/// hinge-jointed parts of each human are pulled a step, the parts without a hinge always.
class PullItemController : public BasePowerItemController {
public:
    static constexpr int kPartsPerHuman = 3;
    static void DescribeType(Platform::ComponentTypeBuilder<PullItemController>& t);

    float forceAttract = 0;
    Platform::TweenHandle tweenAttract;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void StartAttrack();
    void StopAttrack();
    /// One step of the pull (the loop runs it every frame).
    void PullStep();

private:
    std::map<const IHumanController*, int> pulledParts_;
    std::vector<Platform::Collider2D*> found_;
};

}  // namespace Tumbleworks
