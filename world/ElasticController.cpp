/*
 * Turns the joint in jointConnect on or off from the two distance hooks; each acts only on a
 * change of state and tolerates a missing joint.
 */
#include "world/ElasticController.h"

using namespace Platform;

namespace Tumbleworks {

void ElasticController::DescribeType(ComponentTypeBuilder<ElasticController>& t) { t.Base<BaseRopeController>(); }

void ElasticController::OutOfInitDistance() {
    if (Joint2D* joint = jointConnect.Get(); joint && !joint->enabled()) joint->SetEnabled(true);
}

void ElasticController::InsideInitDistance() {
    if (Joint2D* joint = jointConnect.Get(); joint && joint->enabled()) joint->SetEnabled(false);
}

}  // namespace Tumbleworks
