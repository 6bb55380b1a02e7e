#pragma once
#include "playfield/ITwoHandHoldWeapon.h"
#include "weapons/IceSwordController.h"

namespace Tumbleworks {

/// The trident: an ice sword held with both hands.
///
/// Template contract, besides the ice sword's: a child "pointHandHold2".
class TridentController : public IceSwordController, public ITwoHandHoldWeapon {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<TridentController>& t);
    Platform::Vector2 GetOffsetPoint2Connected() override;
};

}  // namespace Tumbleworks
