#include "humans/ClothesPartController.h"

#include "humans/EnumField.h"

namespace Tumbleworks {

void ClothesPartController::DescribeType(Platform::ComponentTypeBuilder<ClothesPartController>& t) {
    t.Field("currentHealth", &ClothesPartController::currentHealth);
    DescribeEnumField(t, "materialType", &ClothesPartController::materialType);
}

}  // namespace Tumbleworks
