#pragma once
#include "humans/BodyPartTomato.h"
#include "humans/IgnoreApplyClothes.h"

namespace Tumbleworks {

/// The flesh of the Shin characters: no impact damage, no clothes, no zombie serum; a foot
/// contact tells the living human which foot touched.
class BodyPartShin : public BodyPartTomato, public IgnoreApplyClothes {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<BodyPartShin>& t) { t.Base<BodyPartTomato>(); }

    void InjectZombie(Platform::Vector2) override {}
    void ApplyArmor(ClothesPartController*, ClothesType) override {}
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;
};

}  // namespace Tumbleworks
