#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "weapons/SwordController.h"

namespace Platform {
class DistanceJoint2D;
}

namespace Tumbleworks {

/// The needle: a sword that also ties each pierceable thing it stabs to its tail with a rope
/// (once per thing, even past the pierce limit). The rope tool draws and saves the link.
///
/// Template contract, besides the sword's: a child "tail" where the rope starts; para1 of the
/// row is the rope's length.
class NeedleController : public SwordController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<NeedleController>& t);

    Platform::Ref<Platform::Transform> trTail;
    std::vector<Platform::Ref<Platform::GameObject>> objConnecteds;
    float defDistanceConnect = 0;

    void Awake() override;
    void OnDisable() override;
    void BladeContact(Platform::GameObject* other, Platform::Vector2 point) override;
    /// A rope from the tail to the other at the world point; the joint, or null without a rope.
    Platform::DistanceJoint2D* MakeRopeConnect(Platform::GameObject* other, Platform::Vector2 point, float distance);
};

}  // namespace Tumbleworks
