#pragma once
#include "platform/core/Component.h"

namespace Tumbleworks {

/// A marker templates may carry; nothing reads it.
class FixedLayerObject : public Platform::Component {};

}  // namespace Tumbleworks
