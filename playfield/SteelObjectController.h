#pragma once
#include "playfield/BaseObjectController.h"

namespace Tumbleworks {

/// Steel beams, plates, wheels and weights: metal that never breaks.
class SteelObjectController : public BaseObjectController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<SteelObjectController>& t);
    MaterialType GetMaterialObject() override { return MaterialType::Metal; }
};

}  // namespace Tumbleworks
