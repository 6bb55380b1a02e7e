#pragma once
#include "weapons/SwordController.h"

namespace Tumbleworks {

/// The ice sword: its blade wounds and freezes anything it touches, pierceable or not, and holds
/// only what may be pierced, on its axis. It keeps no saved holds; a human who takes it frees
/// what it held.
class IceSwordController : public SwordController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<IceSwordController>& t);

    bool IsHumanCanHold() override { return !isHumanHolding; }
    void BladeContact(Platform::GameObject* other, Platform::Vector2 point) override;
    std::vector<ParaValue> GetParasObject() override { return {}; }
    void SetParasObject(const std::vector<std::string>&, const ModelObjectData&) override {}
};

}  // namespace Tumbleworks
