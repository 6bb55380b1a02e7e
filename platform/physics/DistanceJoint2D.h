#pragma once
#include "platform/physics/Joint2D.h"

namespace Platform {

/// Keeps the anchors at a distance: rigid, or at most the distance (a rope) with
/// maxDistanceOnly. With autoConfigureDistance the distance is measured at creation.
class DistanceJoint2D : public Joint2D {
public:
    static void DescribeType(ComponentTypeBuilder<DistanceJoint2D>& t);
    float distance() const { return distance_; }
    /// Turns automatic distance off; below 0.005 is clamped.
    void SetDistance(float d);
    bool autoConfigureDistance() const { return autoDistance_; }
    void SetAutoConfigureDistance(bool value);
    bool maxDistanceOnly() const { return maxOnly_; }
    void SetMaxDistanceOnly(bool value);

protected:
    b2Joint* Create(b2World& world, const Frame& f) override;

private:
    float distance_ = 1;
    bool autoDistance_ = true, maxOnly_ = false;
};

}  // namespace Platform
