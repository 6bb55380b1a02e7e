#pragma once
#include "platform/physics/Collider2D.h"

namespace Platform {

enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

/// Capsule filling a size around the offset: horizontal when wider than tall, else vertical;
/// caps of radius min(width, height) / 2 inside the size. Built from a box and two circles, one
/// collider to the game (one enter, impulses under it).
class CapsuleCollider2D : public Collider2D {
public:
    static void DescribeType(ComponentTypeBuilder<CapsuleCollider2D>& t);
    Vector2 size() const { return size_; }
    void SetSize(Vector2 s);
    CapsuleDirection2D direction() const {
        return size_.x > size_.y ? CapsuleDirection2D::Horizontal : CapsuleDirection2D::Vertical;
    }

protected:
    void BuildShapes(ShapeBuilder& out, const Matrix3& toBody) const override;

private:
    Vector2 size_{0.5f, 1};
};

}  // namespace Platform
