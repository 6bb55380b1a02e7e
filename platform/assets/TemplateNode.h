#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Vector3.h"

namespace Platform {

/// The plain values of one resolved template node (everything but components and children),
/// read without throwing. Validation and instantiation share this reading.
struct TemplateNode {
    std::string name;
    bool active = true;
    int layer = 0;
    std::string tag = "Untagged";
    Vector3 position{};
    Vector3 euler{};
    Vector3 scale{1, 1, 1};

    /// Reads a node; a bad value keeps its default and adds a line to errors (when given).
    static TemplateNode Read(const nlohmann::json& node, const std::string& defaultName,
                             std::vector<std::string>* errors = nullptr);
    /// The keys a node may carry.
    static bool IsNodeKey(const std::string& key);
};

}  // namespace Platform
