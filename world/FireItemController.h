#pragma once
#include "world/BasePowerItemController.h"

namespace Tumbleworks {

/// The fire power: the flame particles on its template set alight what they touch; the touch
/// routine turns its up axis towards the finger.
class FireItemController : public BasePowerItemController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<FireItemController>& t) {
        t.Base<BasePowerItemController>();
    }
};

}  // namespace Tumbleworks
