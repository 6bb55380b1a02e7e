#pragma once
#include "framework/EnumNames.h"

namespace Tumbleworks {

/// Which part of a clothes set a piece is; Full is a whole suit.
#define VEXA_CLOTHES_TYPE_LIST(X) X(Armor) X(Helmet) X(Trousers) X(Boots) X(Full)
VEXA_DEFINE_ENUM(ClothesType, VEXA_CLOTHES_TYPE_LIST)

}  // namespace Tumbleworks
