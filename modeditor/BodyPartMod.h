#pragma once
#include "framework/SharedEnums.h"
#include "modeditor/BasePartMod.h"
#include "platform/core/ComponentRegistry.h"

namespace Tumbleworks {

/// A part of a human mod template: which body part it is. Within one template each pair
/// (bodyType, isFront) occurs once, so a saved part finds its template part again.
class BodyPartMod : public BasePartMod {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<BodyPartMod>& t);

    BodyType bodyType = BodyType::Head;
    bool isFront = false;
};

}  // namespace Tumbleworks
