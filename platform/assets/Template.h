#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Platform {

/// One thing wrong with a template: the document it lies in, the node's name path from the
/// root ("body/arm_left", empty for the root) and what is wrong.
struct TemplateProblem {
    std::string templatePath;
    std::string nodePath;
    std::string message;
    std::string ToString() const;
};

/// An object tree described in JSON (comments allowed), loaded through Resources as
/// Resources::Load<Template>("UI/PopupText") from content/Resources/UI/PopupText.json.
///
/// A node:
///   {"name": "arm_left", "active": true, "layer": 8 or "Human", "tag": "Untagged",
///    "transform": {"position": {"x":0,"y":0,"z":0}, "rotation": 30 or {"x","y","z"},
///                  "scale": 1 or {"x","y","z"}},
///    "components": [{"type": "SpriteRenderer", "color": "#ff8800", ...more fields}],
///    "children": [ ...nodes ]}
/// Every key is optional (name "GameObject", or the file's name for the root; active true;
/// layer 0; tag "Untagged"; identity pose).
///
/// A variant names a base template and patches it:
///   {"base": "Humans/Human",
///    "name": "Zombie", ...                 root keys, applied like an override of the root,
///    "overrides": {"body/arm_left": {"active": false,
///                                    "transform": {"position": {"x": 0.1}},
///                                    "components": {"SpriteRenderer": {"color": "#00ff00"}},
///                                    "children": [ ...nodes appended ]}},
///    "remove": ["body/arm_right"]}
/// Paths name children from the root by name (first match) as they are in the base. In a patch,
/// "transform" and each component's fields merge member by member (null removes a value, which
/// then keeps the class default); "components" as an object patches the first component of
/// each type, adding one when there is none, and as a list appends; "children" appends; other
/// keys replace. Bases chain up to kMaxBaseDepth deep; cycles are reported.
class Template {
public:
    static constexpr size_t kMaxFileBytes = 1u << 20;
    static constexpr int kMaxJsonDepth = 64;
    static constexpr int kMaxBaseDepth = 8;

    /// Parses a template document and resolves its base chain (bases are read from Resources).
    /// Never throws: what goes wrong is in problems(), and the result is invalid when no tree
    /// could be made.
    static std::shared_ptr<Template> FromText(std::string path, std::string_view text);
    /// Reads path + ".json" under Resources; null when the file does not exist.
    static std::shared_ptr<Template> FromFile(std::string path);

    /// Everything wrong with a template: unreadable or malformed JSON, the base chain, override
    /// and removal paths, node keys and their types, unknown component types, unknown fields and
    /// field values of the wrong type. Empty when the template is sound. Field values are tried
    /// on a detached instance of the component (never attached, no callback), so a property
    /// setter must not assume its component has an object.
    static std::vector<TemplateProblem> Validate(std::string_view path);

    const std::string& path() const { return path_; }
    /// Tells this template from every other one of the run (ids are never reused, whatever the
    /// address); pools know their template by it.
    uint64_t id() const { return id_; }
    bool valid() const { return root_.is_object(); }
    /// The resolved node tree (bases applied); null when invalid.
    const nlohmann::json& root() const { return root_; }
    const std::vector<TemplateProblem>& problems() const { return problems_; }
    /// Logs every problem, the first time only.
    void LogProblemsOnce() const;

    Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

private:
    uint64_t id_;
    std::string path_;
    nlohmann::json root_;
    std::vector<TemplateProblem> problems_;
    mutable bool logged_ = false;
};

}  // namespace Platform
