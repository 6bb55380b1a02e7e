#pragma once
#include "platform/physics/Collider2D.h"

namespace Platform {

/// Circle around the offset; the radius scales with the larger axis of the object's scale.
class CircleCollider2D : public Collider2D {
public:
    static void DescribeType(ComponentTypeBuilder<CircleCollider2D>& t);
    float radius() const { return radius_; }
    void SetRadius(float r);

protected:
    void BuildShapes(ShapeBuilder& out, const Matrix3& toBody) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace Platform
