#pragma once
#include "platform/core/Vector3.h"
#include "world/BaseHoleAttract.h"

namespace Tumbleworks {

/// The hole a black-hole bomb leaves: F and R from the bomb's row (para2, para3); each spawn
/// pops in to twice its size in 0.3 s and settles back in 0.2 s, then stays where it is.
class BlackholeController : public BaseHoleAttract {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<BlackholeController>& t) { t.Base<BaseHoleAttract>(); }

    Platform::Vector3 initScale{1, 1, 1};

    void Awake() override;
    void OnEnable() override;
};

}  // namespace Tumbleworks
