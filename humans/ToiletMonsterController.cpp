/*
 * Registers the type, with BaseObjectController as its described base.
 */
#include "humans/ToiletMonsterController.h"

namespace Tumbleworks {

void ToiletMonsterController::DescribeType(Platform::ComponentTypeBuilder<ToiletMonsterController>& t) {
    t.Base<BaseObjectController>();
}

}  // namespace Tumbleworks
