#pragma once
#include "humans/BaseHoppingToilet.h"

namespace Tumbleworks {

/// The hopping toilet with one rider: the first human below it; it aims where its rider does.
class ToiletMonsterController : public BaseHoppingToilet {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<ToiletMonsterController>& t);

protected:
    void KeepRiders() override { KeepFirstRider(); }
};

}  // namespace Tumbleworks
