#pragma once
#include "platform/physics/Joint2D.h"

namespace Platform {

/// Welds the owner to the connected body (or to the world) at the anchor.
class FixedJoint2D : public Joint2D {
public:
    static void DescribeType(ComponentTypeBuilder<FixedJoint2D>& t);

protected:
    b2Joint* Create(b2World& world, const Frame& f) override;
};

}  // namespace Platform
