#pragma once
#include <string>
#include <utility>
#include <vector>

#include "framework/SharedEnums.h"

namespace VexaFramework {

/// A template key: an enumeration value together with its enumeration, so PrefabName BaseCube,
/// MapName Map1 and ObjectID Knife (all 0) are three keys.
struct PrefabKey {
    enum class Kind { PrefabName, MapName, ObjectID };
    Kind kind = Kind::PrefabName;
    int value = 0;
    PrefabKey() = default;
    PrefabKey(PrefabName v) : kind(Kind::PrefabName), value(static_cast<int>(v)) {}
    PrefabKey(MapName v) : kind(Kind::MapName), value(static_cast<int>(v)) {}
    PrefabKey(ObjectID v) : kind(Kind::ObjectID), value(static_cast<int>(v)) {}
    auto operator<=>(const PrefabKey&) const = default;
    std::string ToString() const;
};

/// The fixed template paths, in registration order.
class PrefabConfig {
public:
    static const std::vector<std::pair<PrefabKey, std::string>>& PrefabPath();
    static const std::vector<std::pair<ObjectID, std::string>>& ModTemplatePath();
};

}  // namespace VexaFramework
