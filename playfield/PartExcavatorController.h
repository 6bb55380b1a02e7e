#pragma once
#include "playfield/PartObjectController.h"

namespace Tumbleworks {

/// A part of the excavator that drops out of the machine (is deactivated) once it is spent.
class PartExcavatorController : public PartObjectController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<PartExcavatorController>& t);
    void BreakObject() override;
};

}  // namespace Tumbleworks
