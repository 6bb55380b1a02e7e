#pragma once
#include "playfield/BaseObjectController.h"

namespace Tumbleworks {

/// The wool sheep a sheep bomb scatters: the first placed object it bumps into (a whole ragdoll
/// for one of its parts, a whole vehicle for one of its parts) turns into a sheep bomb, and the
/// sheep is gone. Objects tagged "Sheep" and bodiless colliders do not count.
class WoolSheepController : public BaseObjectController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<WoolSheepController>& t);

    /// The sheep has been used up.
    bool isTransformationTarget = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;

private:
    /// What a bump into that object replaces, or null.
    Platform::GameObject* ChooseTarget(Platform::GameObject* other) const;
};

}  // namespace Tumbleworks
