#pragma once
#include "world/BaseRopeController.h"

namespace Tumbleworks {

/// A rope on a spring joint that pulls only while stretched beyond its rest length and never
/// pushes; slack, it sags like a rope. Its fixed point is saved as an absolute world point.
class ElasticController : public BaseRopeController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<ElasticController>& t);

    void OutOfInitDistance() override;
    void InsideInitDistance() override;

protected:
    Platform::Vector2 SavedFixedPoint() const override { return fixedPosConnect; }
    Platform::Vector2 RestoredFixedPoint(Platform::Vector2 saved) const override { return saved; }
};

}  // namespace Tumbleworks
