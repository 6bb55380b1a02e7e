#pragma once
#include <string>

#include "platform/core/Vector2.h"

namespace Tumbleworks {

/// The saved groups as the tap drop reaches them. The calls do nothing here, so play runs
/// before saved groups exist; their manager derives from this.
class ISaveLoadMapMgr {
public:
    virtual ~ISaveLoadMapMgr() = default;
    /// Rebuilds the saved group with that file id around the point.
    virtual void SpawnGroupSaveAtPos(const std::string& /*fileId*/, Platform::Vector2 /*posSpawn*/) {}
};

}  // namespace Tumbleworks
