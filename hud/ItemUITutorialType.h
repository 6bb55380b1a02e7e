#pragma once
#include "framework/SharedEnums.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"

namespace Tumbleworks {

/// Names the tutorial page its object is (set in the layout).
class ItemUITutorialType : public Platform::Behaviour {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<ItemUITutorialType>& t);
    TutorialType tutType = TutorialType::DropItem;
};

}  // namespace Tumbleworks
