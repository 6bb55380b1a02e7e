#pragma once
#include "platform/physics/ConstantForce2D.h"
#include "world/BaseMechanicObject.h"

namespace Tumbleworks {

/// A jet engine: switched on, it pushes along its own up axis with its row's thrust (`para1`)
/// and shows its flame ("engineEffect"). The push follows the engine's rotation, not its flip.
class JetengineController : public BaseMechanicObject {
public:
    Platform::Ref<Platform::GameObject> engineEffect;
    float forceEngine = 0;

    static void DescribeType(Platform::ComponentTypeBuilder<JetengineController>& t);

    void Active() override;
    void Deactive() override;
    void Awake() override;

private:
    Platform::ConstantForce2D* Force() const;
};

}  // namespace Tumbleworks
