#include "humans/ToiletMonsterController.h"

#include "humans/HumanController.h"
#include "platform/core/Transform.h"

namespace Tumbleworks {

void ToiletMonsterController::DescribeType(Platform::ComponentTypeBuilder<ToiletMonsterController>& t) {
    t.Base<BaseObjectController>();
}

void ToiletMonsterController::KeepRiders() {
    if (toiletHumans.size() > 1) toiletHumans.resize(1);
}

Platform::Vector3 ToiletMonsterController::GetRandomPosBody() {
    HumanController* rider = toiletHumans.empty() ? nullptr : toiletHumans.front().Get();
    return rider ? rider->GetRandomPosBody() : transform()->position();
}

}  // namespace Tumbleworks
