#pragma once
#include "playfield/BaseObjectController.h"

namespace Tumbleworks {

/// A plain block of one material that never breaks: it answers its template's material and
/// may weigh what the template says instead of its item row's mass.
class BaseMaterialObject : public BaseObjectController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<BaseMaterialObject>& t);

    /// 0 or less keeps the item row's mass.
    float fixedMass = 0;
    MaterialType materialType = MaterialType::Concrete;

    void Awake() override;
    MaterialType GetMaterialObject() override { return materialType; }
};

}  // namespace Tumbleworks
