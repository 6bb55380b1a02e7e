#pragma once
#include "platform/core/Behaviour.h"

namespace Tumbleworks {

/// A component templates may carry that holds nothing and does nothing.
class PrefabMgrTest : public Platform::Behaviour {};

}  // namespace Tumbleworks
