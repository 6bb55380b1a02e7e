#pragma once
#include "humans/BodyPartMaterial.h"

namespace Tumbleworks {

/// The parts of the metal humans: only hard blows dent them, saws barely scratch them, acid
/// eats them away until they no longer collide.
class BodypartMetal : public BodyPartMaterial {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<BodypartMetal>& t) { t.Base<BaseBodyPartController>(); }
    static const BodyMaterialNumbers kNumbers;

    const BodyMaterialNumbers& Numbers() const override { return kNumbers; }
    void InjectAcid(Platform::Vector2 posTrigger) override { ErodeUntilGone(posTrigger); }
};

}  // namespace Tumbleworks
