#pragma once
#include <string>
#include <utility>
#include <vector>

#include "framework/SharedEnums.h"

namespace VexaFramework {

/// Resource path of each sound's template (an object with one audio source), in table order.
class AudioConfig {
public:
    static const std::vector<std::pair<SoundID, std::string>>& dictAudioPaths();
};

}  // namespace VexaFramework
