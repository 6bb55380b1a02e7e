/*
 * Builds a Box2D prismatic joint, which lets two bodies shift along one axis without turning
 * against each other. Limits can change on the live joint, but Box2D fixes the axis at creation,
 * so a new angle goes through Rebuild. The fields keep the settings for the next Create.
 */
#include "platform/physics/SliderJoint2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/JointFields.h"
#include "platform/physics/PhysicsWorld.h"

namespace Platform {

namespace {
// An unchecked cast, valid because Create makes no other kind of joint.
b2PrismaticJoint* Pri(b2Joint* j) { return static_cast<b2PrismaticJoint*>(j); }
}  // namespace

void SliderJoint2D::SetAngle(float degrees) {
    if (!Finite(degrees)) return Warn("non-finite slider angle refused");
    angle_ = degrees;
    Rebuild();
}
void SliderJoint2D::SetUseLimits(bool value) {
    useLimits_ = value;
    if (joint_) Pri(joint_)->EnableLimit(value);
}
void SliderJoint2D::SetLimits(JointTranslationLimits2D l) {
    if (!Finite(l.min) || !Finite(l.max)) return Warn("non-finite slider limits refused");
    // Box2D asserts lower <= upper, so (5, 2) is taken as (2, 5).
    if (l.min > l.max) std::swap(l.min, l.max);
    limits_ = l;
    if (joint_) Pri(joint_)->SetLimits(l.min, l.max);
}
float SliderJoint2D::jointTranslation() const { return joint_ ? Pri(joint_)->GetJointTranslation() : 0; }
float SliderJoint2D::jointSpeed() const { return joint_ ? Pri(joint_)->GetJointSpeed() : 0; }

b2Joint* SliderJoint2D::Create(b2World& w, const Frame& f) {
    b2PrismaticJointDef d;
    Init(d, f);
    d.localAnchorA = f.bodyA->GetLocalPoint(ToB2(f.anchorA));
    d.localAnchorB = f.bodyB->GetLocalPoint(ToB2(f.anchorB));
    float r = angle_ * kDegToRad;
    // The angle is in the owner's space, so the axis goes to world space and then into body A's
    // frame. Normalizing removes the object's scale; an axis scaled to nothing becomes world x.
    Vector2 axis = transform()->TransformVector({std::cos(r), std::sin(r)}).Normalized();
    if (axis == Vector2{}) axis = {1, 0};
    d.localAxisA = f.bodyA->GetLocalVector(ToB2(axis));
    d.referenceAngle = f.referenceAngle;
    d.enableLimit = useLimits_;
    d.lowerTranslation = limits_.min;
    d.upperTranslation = limits_.max;
    return w.CreateJoint(&d);
}

void SliderJoint2D::DescribeType(ComponentTypeBuilder<SliderJoint2D>& t) {
    DescribeJointFields(t);
    t.Property<float>(
        "angle", [](const SliderJoint2D& j) { return j.angle(); },
        [](SliderJoint2D& j, const float& v) { j.SetAngle(v); });
    t.Property<bool>(
        "useLimits", [](const SliderJoint2D& j) { return j.useLimits(); },
        [](SliderJoint2D& j, const bool& v) { j.SetUseLimits(v); });
    t.Property<float>(
        "lowerTranslation", [](const SliderJoint2D& j) { return j.limits().min; },
        [](SliderJoint2D& j, const float& v) {
            // Pushes the upper limit along when needed: with 0 to 2, a lower limit of 5 gives 5 to
            // 5. SetLimits alone would swap the pair into 2 to 5.
            j.SetLimits({v, std::max(v, j.limits().max)});
        });
    t.Property<float>(
        "upperTranslation", [](const SliderJoint2D& j) { return j.limits().max; },
        [](SliderJoint2D& j, const float& v) {
            // The mirror case: with 3 to 6, an upper limit of 1 gives 1 to 1.
            j.SetLimits({std::min(v, j.limits().min), v});
        });
}

}  // namespace Platform
