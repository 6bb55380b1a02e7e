#pragma once
#include "weapons/SwordController.h"

namespace Tumbleworks {

/// The TV titan's sword: a sword no human takes in hand.
class SwordTitianTvMan : public SwordController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<SwordTitianTvMan>& t);
    bool IsHumanCanHold() override { return false; }
};

}  // namespace Tumbleworks
