#pragma once
#include "humans/BodyPartMaterial.h"
#include "humans/IgnoreApplyClothes.h"

namespace Tumbleworks {

/// The parts of the titans: a very hard metal that wears no clothes; acid eats it as it eats
/// the metal humans.
class BodyPartTitanMan : public BodyPartMaterial, public IgnoreApplyClothes {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<BodyPartTitanMan>& t) { t.Base<BaseBodyPartController>(); }
    static const BodyMaterialNumbers kNumbers;

    const BodyMaterialNumbers& Numbers() const override { return kNumbers; }
    void InjectAcid(Platform::Vector2 posTrigger) override { ErodeUntilGone(posTrigger); }
    void ApplyArmor(ClothesPartController*, ClothesType) override {}
};

}  // namespace Tumbleworks
