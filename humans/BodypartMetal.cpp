#include "humans/BodypartMetal.h"

#include "humans/HumanController.h"  // the base's inline owner

namespace Tumbleworks {

const BodyMaterialNumbers BodypartMetal::kNumbers = {
    .material = MaterialType::Metal, .damageAbove = 200, .damageFactor = 0.5f, .deathAbove = 900, .sawPartLoss = 30};

}  // namespace Tumbleworks
