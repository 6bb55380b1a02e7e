/*
 * Registers the sword with its base's fields and adds none.
 */
#include "weapons/SwordTitianTvMan.h"

namespace Tumbleworks {

void SwordTitianTvMan::DescribeType(Platform::ComponentTypeBuilder<SwordTitianTvMan>& t) { t.Base<SwordController>(); }

}  // namespace Tumbleworks
