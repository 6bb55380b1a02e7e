#pragma once
#include "world/BaseHoleAttract.h"

namespace Tumbleworks {

/// The shadow hole a character casts: it flies 3.8 to 5.5 units along its right axis at speed
/// units a second and goes back to its pool on arrival (or at the end of its life, whichever
/// comes first), sparing the bodies its caster handed it.
class BlackholeShinShadow : public BaseHoleAttract {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<BlackholeShinShadow>& t);

    float speed = 4;

    void StartMove() override;
};

}  // namespace Tumbleworks
