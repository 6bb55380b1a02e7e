/*
 * Describes the two fields that tell body parts apart, bodyType going through the enum helper.
 */
#include "modeditor/BodyPartMod.h"

#include "humans/EnumField.h"

namespace Tumbleworks {

void BodyPartMod::DescribeType(Platform::ComponentTypeBuilder<BodyPartMod>& t) {
    DescribeEnumField(t, "bodyType", &BodyPartMod::bodyType);
    t.Field("isFront", &BodyPartMod::isFront);
}

}  // namespace Tumbleworks
