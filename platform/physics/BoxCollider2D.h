#pragma once
#include "platform/physics/Collider2D.h"

namespace Platform {

/// Box of a size around the offset, in the object's local space.
class BoxCollider2D : public Collider2D {
public:
    static void DescribeType(ComponentTypeBuilder<BoxCollider2D>& t);
    Vector2 size() const { return size_; }
    /// Sizes below 0.005 are clamped to it; non-finite ones are refused.
    void SetSize(Vector2 s);

protected:
    void BuildShapes(ShapeBuilder& out, const Matrix3& toBody) const override;

private:
    Vector2 size_{1, 1};
};

}  // namespace Platform
