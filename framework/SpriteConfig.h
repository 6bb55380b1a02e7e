#pragma once
#include <string>
#include <utility>
#include <vector>

#include "framework/SharedEnums.h"

namespace VexaFramework {

/// A sprite key: an enumeration value together with its enumeration.
struct SpriteKey {
    enum class Kind { CurrencyType, TeamLivingType, SpriteName };
    Kind kind = Kind::SpriteName;
    int value = 0;
    SpriteKey(CurrencyType v) : kind(Kind::CurrencyType), value(static_cast<int>(v)) {}
    SpriteKey(TeamLivingType v) : kind(Kind::TeamLivingType), value(static_cast<int>(v)) {}
    SpriteKey(SpriteName v) : kind(Kind::SpriteName), value(static_cast<int>(v)) {}
    auto operator<=>(const SpriteKey&) const = default;
};

/// Sheet path and sprite name of each cached sprite; an empty name means the path names a
/// single sprite.
class SpriteConfig {
public:
    struct Entry {
        SpriteKey key;
        std::string sheetPath;
        std::string spriteName;
    };
    static const std::vector<Entry>& SpritePaths();
};

}  // namespace VexaFramework
