/*
 * Exposes the tutorial type as a described field, so layout data can set it.
 */
#include "hud/ItemUITutorialType.h"

#include "humans/EnumField.h"

namespace Tumbleworks {

void ItemUITutorialType::DescribeType(Platform::ComponentTypeBuilder<ItemUITutorialType>& t) {
    DescribeEnumField(t, "tutType", &ItemUITutorialType::tutType);
}

}  // namespace Tumbleworks
