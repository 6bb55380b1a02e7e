#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Tumbleworks {

/// Which physics layers collide, kept as content ("Config/LayerCollision"): named groups of
/// layers and an ordered list of rules, each with its reason. Every pair collides unless a rule
/// says otherwise; a later rule overrides an earlier one for the pairs they share.
///   {"groups": {"Humans": ["Human", "Human1"]},
///    "rules": [{"layer": "Humans", "with": "itself", "collide": false, "why": "..."},
///              {"layer": "NoTriggerAll", "with": "*", "collide": false, "why": "..."}]}
/// "layer" and "with" name a layer, a group or "*" (every named layer); "with": "itself" pairs
/// each layer of "layer" with itself only.
class LayerCollisionConfig {
public:
    static inline const std::string ResourcePath = "Config/LayerCollision";

    struct Rule {
        std::vector<int> layers;
        /// Empty: each layer with itself.
        std::vector<int> with;
        bool collide = true;
        std::string why;
    };

    /// The rules of a settings text; false and the first problem when a rule names an unknown
    /// layer or group, lacks its reason, or the text is not such a document.
    static bool Parse(std::string_view text, std::vector<Rule>& out, std::string* error = nullptr);
    /// Sets the pairs of the rules on the current physics world, in order.
    static void ApplyRules(const std::vector<Rule>& rules);
    /// Reads the settings file and applies it; a missing or malformed file leaves the matrix as
    /// it is and logs an error.
    static bool Apply();
};

}  // namespace Tumbleworks
