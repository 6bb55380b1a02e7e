#pragma once
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

namespace Platform {
class Collider2D;
class Component;
class FrictionJoint2D;
class GameObject;
class SliderJoint2D;
}  // namespace Platform

namespace Tumbleworks {

/// What the things that pierce (blades, arrows, syringes) share: a slider joint per pierced
/// object along the piercer's up axis, and one friction joint that damps them all. A slide is
/// read and limited from the piercer's origin to the pierced point along its unscaled up axis,
/// so outward grows it and a piercer turned upside down slides the other way.
class PierceJoints {
public:
    using List = std::vector<std::pair<Platform::Ref<Platform::GameObject>, Platform::Ref<Platform::SliderJoint2D>>>;

    /// Lets go at once; the component goes at the end of the frame.
    static void DestroyJoint(Platform::Component* joint);
    /// The object that answers for a collider: its own when it is a placeable object, else its
    /// body's.
    static Platform::GameObject* OwnerOf(Platform::Collider2D* c);
    static Platform::Vector2 LocalPoint(Platform::GameObject* object, Platform::Vector2 world);
    static float SlideOf(const Platform::SliderJoint2D& joint);
    static void SetSlideLimits(Platform::SliderJoint2D& joint, float lo, float hi);
    /// True once the slide has passed `breakTranslation` times the piercer's y scale `scaleY`
    /// (the far side for a piercer turned upside down): the pierced object has slipped off.
    static bool PulledOut(const Platform::SliderJoint2D& joint, float scaleY, float breakTranslation);
    /// Lets one pierced object go: its slider leaves the list and goes, and the friction joint
    /// with the last one.
    static void Release(List& joints, Platform::Ref<Platform::FrictionJoint2D>& friction,
                        Platform::SliderJoint2D* joint);
    /// Every slider and the friction joint gone.
    static void Clear(List& joints, Platform::Ref<Platform::FrictionJoint2D>& friction);
    /// The limits of every slider at a new size.
    static void Resize(List& joints, float minLimit, float maxLimit, float scale);
};

}  // namespace Tumbleworks
