#pragma once
#include "humans/BaseToiletCarrier.h"

namespace Tumbleworks {

/// The hopping toilet with one rider: the first human below it; it aims where its rider does.
class ToiletMonsterController : public BaseToiletCarrier {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<ToiletMonsterController>& t);

    Platform::Vector3 GetRandomPosBody() override;

protected:
    void KeepRiders() override;
};

}  // namespace Tumbleworks
