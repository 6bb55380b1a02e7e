#pragma once
#include <map>
#include <string>

#include "framework/SharedEnums.h"

namespace VexaFramework {

/// Resource path of each screen's template.
class UIConfig {
public:
    static const std::map<UIName, std::string>& UIPrefabPath();
};

}  // namespace VexaFramework
