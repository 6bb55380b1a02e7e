#include "humans/BodyPartTitanMan.h"

#include "humans/HumanController.h"  // the base's inline owner

namespace Tumbleworks {

const BodyMaterialNumbers BodyPartTitanMan::kNumbers = {
    .material = MaterialType::Metal, .damageAbove = 350, .damageFactor = 0.5f, .deathAbove = 2000, .sawPartLoss = 30};

}  // namespace Tumbleworks
