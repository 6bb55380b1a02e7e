/*
 * Resolves a JSON template and its chain of bases into one plain node tree, then checks that tree.
 * Documents are collected from the requested one down to the one without a base, and the patches
 * are applied in the opposite direction, so the requested document has the last word. Helpers
 * append to one problem list through a shared context instead of failing outright; only errors in
 * parsing or in the chain leave the template without a tree. Validation runs last, on the resolved
 * result, and its findings do not make the template invalid.
 */
#include "platform/assets/Template.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <tuple>

#include "platform/assets/Resources.h"
#include "platform/assets/TemplateNode.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"

namespace Platform {

namespace {
using nlohmann::json;
using IndexPath = std::vector<size_t>;

// Refers to the list inside the template being built, so it must not outlive that template.
struct Context {
    std::vector<TemplateProblem>& problems;
    void Add(const std::string& templatePath, const std::string& nodePath, std::string message) {
        problems.push_back({templatePath, nodePath, std::move(message)});
    }
};

// Parses one document with comments allowed, capping its nesting.
std::optional<json> ParseDocument(const std::string& path, std::string_view text, Context& cx) {
    if (text.size() > Template::kMaxFileBytes) {
        cx.Add(path, "", "file larger than " + std::to_string(Template::kMaxFileBytes) + " bytes");
        return std::nullopt;
    }
    bool tooDeep = false;
    json::parser_callback_t cap = [&](int depth, json::parse_event_t, json&) {
        // The flag stays set once raised, so everything parsed after the first value that is too
        // deep is dropped as well.
        if (depth > Template::kMaxJsonDepth) tooDeep = true;
        return !tooDeep;  // drop what lies too deep instead of building it
    };
    json doc;
    try {
        // The last two arguments turn on exceptions, which the handler below relies on, and the
        // skipping of comments.
        doc = json::parse(text.begin(), text.end(), cap, true, true);
    } catch (const json::exception& e) {
        cx.Add(path, "", std::string("malformed JSON: ") + e.what());
        return std::nullopt;
    }
    // Tested before the object check: dropping values can discard the root too, and the report
    // should name the nesting as the cause.
    if (tooDeep) {
        cx.Add(path, "", "JSON nested deeper than " + std::to_string(Template::kMaxJsonDepth));
        return std::nullopt;
    }
    if (!doc.is_object()) {
        cx.Add(path, "", "a template must be a JSON object");
        return std::nullopt;
    }
    return doc;
}

// A missing file is reported against the document that named it as base, an unreadable one against
// its own path.
std::optional<json> ReadDocument(const std::string& path, Context& cx, const std::string& from) {
    auto file = Resources::FindFile(path, {".json"});
    std::string text;
    if (file.empty()) {
        cx.Add(from, "", "missing base template \"" + path + "\"");
        return std::nullopt;
    }
    if (!Resources::ReadFile(file, text, Template::kMaxFileBytes)) {
        cx.Add(path, "", "unreadable or larger than " + std::to_string(Template::kMaxFileBytes) + " bytes");
        return std::nullopt;
    }
    return ParseDocument(path, text, cx);
}

// An empty path gives no parts and so stands for the root; "body/arm_left" gives two parts, and
// "body/" gives "body" and an empty one.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= path.size() && !path.empty()) {
        size_t end = path.find('/', start);
        out.push_back(path.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

// Returns child indices instead of pointers, because later patches append to the arrays and may
// move their elements. If "body" is the root's first child and "arm_left" the second child of
// that, "body/arm_left" becomes {0, 1}. Among siblings of the same name the first wins, and a
// child without a name cannot be reached.
std::optional<IndexPath> FindNode(const json& root, const std::string& path) {
    IndexPath out;
    const json* node = &root;
    for (auto& part : SplitPath(path)) {
        auto it = node->find("children");
        if (it == node->end() || !it->is_array()) return std::nullopt;
        bool found = false;
        for (size_t i = 0; i < it->size(); ++i) {
            const json& c = (*it)[i];
            if (c.is_object() && c.contains("name") && c["name"] == part) {
                out.push_back(i);
                node = &c;
                found = true;
                break;
            }
        }
        if (!found) return std::nullopt;
    }
    return out;
}

// The indices must come from FindNode on this same tree, since nothing is checked here. An empty
// path gives the root itself.
json& NodeAt(json& root, const IndexPath& p) {
    json* n = &root;
    for (size_t i : p) n = &(*n)["children"][i];
    return *n;
}

void AppendAll(json& node, const char* key, const json& items) {
    // Indexing creates a null entry when the key is absent; the next line turns that, or another
    // value that is not a list, into an empty list.
    json& list = node[key];
    if (!list.is_array()) list = json::array();
    for (auto& i : items) list.push_back(i);
}

// Applies one patch to a node (see the format notes in Template.h).
void ApplyPatch(json& node, const json& patch, const std::string& docPath, const std::string& nodePath, Context& cx) {
    if (!patch.is_object()) {
        cx.Add(docPath, nodePath, "an override must be an object");
        return;
    }
    for (auto it = patch.begin(); it != patch.end(); ++it) {
        const std::string& key = it.key();
        const json& value = *it;
        // Merging needs an object on both sides: {"position": {"x": 5}} over a position of x 1, y
        // 2 leaves x 5, y 2. Otherwise the key falls through to the last branch and the value is
        // replaced whole.
        if (key == "transform" && value.is_object() && node.contains("transform") && node["transform"].is_object()) {
            node["transform"].merge_patch(value);
        } else if ((key == "components" || key == "children") && value.is_array()) {
            AppendAll(node, key.c_str(), value);
        } else if (key == "components" && value.is_object()) {
            json& list = node["components"];
            if (!list.is_array()) list = json::array();
            for (auto c = value.begin(); c != value.end(); ++c) {
                if (!c->is_object()) {
                    cx.Add(docPath, nodePath, "fields of \"" + c.key() + "\" must be an object");
                    continue;
                }
                json fields = *c;
                // The component is chosen by its key in the patch, so a "type" among the fields
                // must not rename it.
                fields.erase("type");
                auto hit = std::find_if(list.begin(), list.end(),
                                        [&](const json& e) { return e.is_object() && e.value("type", "") == c.key(); });
                // Only the first component of a type can be patched this way; a second one of the
                // same type stays as it is.
                if (hit != list.end()) {
                    hit->merge_patch(fields);
                } else {
                    json added = {{"type", c.key()}};
                    added.update(fields);
                    list.push_back(std::move(added));
                }
            }
        } else if (key == "components" || key == "children") {
            // The node keeps the list it had.
            cx.Add(docPath, nodePath, "\"" + key + "\" must be a list or an object");
        } else {
            node[key] = value;
        }
    }
}

// Applies a variant document onto the resolved tree of its base.
void ApplyVariant(json& root, const json& doc, const std::string& docPath, Context& cx) {
    // The pointers refer into the variant document, which stays unchanged while they are in use.
    std::vector<std::tuple<std::string, IndexPath, const json*>> overrides;
    std::vector<std::pair<std::string, IndexPath>> removals;
    if (auto it = doc.find("overrides"); it != doc.end()) {
        if (!it->is_object()) cx.Add(docPath, "", "\"overrides\" must be an object of paths");
        else
            for (auto o = it->begin(); o != it->end(); ++o) {
                // All paths are resolved before the first change, so they keep meaning the base's
                // nodes even if a patch renames one. Patches add children only at the end of a
                // list, which leaves these indices valid.
                if (auto p = FindNode(root, o.key())) overrides.emplace_back(o.key(), *p, &*o);
                else cx.Add(docPath, o.key(), "override of a node the base does not have");
            }
    }
    if (auto it = doc.find("remove"); it != doc.end()) {
        if (!it->is_array()) cx.Add(docPath, "", "\"remove\" must be a list of paths");
        else
            for (auto& r : *it) {
                std::string path = r.is_string() ? r.get<std::string>() : std::string();
                auto p = FindNode(root, path);
                // A value that is not a string was turned into an empty path, which FindNode
                // resolves to the root, so this test must come before the one on the result. It
                // also keeps the root from being removed, as the erasing below needs a last index.
                if (!r.is_string() || path.empty()) cx.Add(docPath, path, "removal needs a child's path");
                else if (!p) cx.Add(docPath, path, "removal of a node the base does not have");
                else removals.emplace_back(path, *p);
            }
    }
    // What remains after taking out the three directives is treated like an override of the root.
    json rootPatch = doc;
    for (auto* k : {"base", "overrides", "remove"}) rootPatch.erase(k);
    ApplyPatch(root, rootPatch, docPath, "", cx);
    for (auto& [nodePath, p, patch] : overrides) ApplyPatch(NodeAt(root, p), *patch, docPath, nodePath, cx);
    // Deepest and last first, so the index paths still hold while erasing; a node named twice
    // goes once (erasing its place again would take a sibling, or step past the list's end).
    std::sort(removals.begin(), removals.end(), [](auto& a, auto& b) { return a.second > b.second; });
    // This catches every repeat because sorting has put equal index paths next to each other.
    removals.erase(std::unique(removals.begin(), removals.end(), [](auto& a, auto& b) { return a.second == b.second; }),
                   removals.end());
    for (auto& [path, p] : removals) {
        // For {0, 2} the parent is {0} and its child 2 is erased. Sorted order takes {1} first,
        // then {0, 2}, then {0}, so no erasure shifts an index still to come.
        IndexPath parent(p.begin(), p.end() - 1);
        json& list = NodeAt(root, parent)["children"];
        list.erase(list.begin() + static_cast<long>(p.back()));
    }
}

// Checks an entry by a trial run: each field is read into a throwaway component, and the
// exceptions thrown become problems.
void ValidateComponent(const json& entry, const std::string& tpl, const std::string& nodePath, Context& cx) {
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
        cx.Add(tpl, nodePath, "a component must be an object with a \"type\" name");
        return;
    }
    const std::string typeName = entry["type"].get<std::string>();
    const ComponentType* type = ComponentRegistry::Find(typeName);
    if (!type) {
        cx.Add(tpl, nodePath, "unknown component type \"" + typeName + "\"");
        return;
    }
    // Values are read into a detached scratch instance, which no callback ever sees.
    std::unique_ptr<Component> scratch;
    // If no instance can be made, the fields go unchecked and no problem is added here.
    if (!Guarded("template check", [&] { scratch = type->create(); }) || !scratch) return;
    auto fields = ComponentRegistry::Fields(*type);
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (it.key() == "type") continue;
        const ComponentField* f = nullptr;
        // The search does not stop at a hit, so of two fields with the same name the later one is
        // used.
        for (auto* cand : fields)
            if (cand->name == it.key()) f = cand;
        if (!f) {
            cx.Add(tpl, nodePath, "unknown field \"" + it.key() + "\" of " + typeName);
            continue;
        }
        // The guard is per field, so one bad value does not hide problems in the rest.
        try {
            f->read(*scratch, *it);
        } catch (const std::out_of_range&) {
            cx.Add(tpl, nodePath, "field \"" + it.key() + "\" of " + typeName + " is out of range: " + it->dump());
        } catch (const std::exception& e) {
            cx.Add(tpl, nodePath, "field \"" + it.key() + "\" of " + typeName + " has the wrong type: " + e.what());
        }
    }
}

void ValidateNode(const json& node, const std::string& tpl, const std::string& nodePath, int depth, Context& cx) {
    // Parsing caps each document's nesting, but variants can append children below nodes of their
    // base, so the resolved tree may go deeper than a single document. The recursion stops once
    // the depth passes 128, twice the limit of 64.
    if (depth > 2 * Template::kMaxJsonDepth) {
        cx.Add(tpl, nodePath, "object tree too deep");
        return;
    }
    std::vector<std::string> errors;
    // Only the errors matter here; the node that was read is thrown away.
    TemplateNode::Read(node, "", &errors);
    for (auto& e : errors) cx.Add(tpl, nodePath, e);
    if (!node.is_object()) return;
    if (auto it = node.find("components"); it != node.end() && it->is_array())
        for (auto& c : *it) ValidateComponent(c, tpl, nodePath, cx);
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (auto& c : *it) {
            // A child without a usable name is reported under the default one, for example
            // "body/GameObject".
            std::string name = c.is_object() && c.contains("name") && c["name"].is_string()
                                   ? c["name"].get<std::string>()
                                   : std::string("GameObject");
            ValidateNode(c, tpl, nodePath.empty() ? name : nodePath + "/" + name, depth + 1, cx);
        }
}
}  // namespace

namespace {
// The counter is incremented before use, so the first id is 1 and 0 is free to mean no template.
// Being atomic, it gives distinct ids even to templates made on different threads.
std::atomic<uint64_t> g_lastTemplateId{0};
}

Template::Template() : id_(++g_lastTemplateId) {}

// Gives "UI/PopupText:body: message" for a child node and "UI/PopupText: message" for the root.
std::string TemplateProblem::ToString() const {
    return templatePath + (nodePath.empty() ? "" : ":" + nodePath) + ": " + message;
}

std::shared_ptr<Template> Template::FromText(std::string path, std::string_view text) {
    auto t = std::make_shared<Template>();
    t->path_ = path;
    Context cx{t->problems_};
    // The chain from this document down to the one without a base.
    std::vector<std::pair<std::string, json>> chain;
    auto doc = ParseDocument(path, text, cx);
    // Returning early leaves the root null, which is what valid() tests; the problems are already
    // in the template.
    if (!doc) return t;
    chain.emplace_back(path, std::move(*doc));
    while (chain.back().second.contains("base")) {
        // Both references point into the chain's last entry, which the append at the end of the
        // loop may move, so they are used only before it.
        const json& base = chain.back().second["base"];
        const std::string& from = chain.back().first;
        if (!base.is_string()) {
            cx.Add(from, "", "\"base\" must be a template path");
            return t;
        }
        std::string basePath = base.get<std::string>();
        // Documents are compared by path text. If A names B and B names A, the report reads "A ->
        // B -> A".
        auto seen = std::find_if(chain.begin(), chain.end(), [&](auto& c) { return c.first == basePath; });
        if (seen != chain.end()) {
            std::string loop;
            for (auto& c : chain) loop += c.first + " -> ";
            cx.Add(from, "", "base cycle: " + loop + basePath);
            return t;
        }
        // The chain counts the starting document too: with 9 entries there are 8 bases, and a
        // ninth is refused.
        if (static_cast<int>(chain.size()) > kMaxBaseDepth) {
            cx.Add(path, "", "base chain deeper than " + std::to_string(kMaxBaseDepth));
            return t;
        }
        auto next = ReadDocument(basePath, cx, from);
        if (!next) return t;
        chain.emplace_back(basePath, std::move(*next));
    }
    json root = chain.back().second;
    // Without a base these keys have nothing to act on; they are reported and dropped, and the
    // tree is still built.
    for (auto* k : {"overrides", "remove"})
        if (root.contains(k)) cx.Add(chain.back().first, "", std::string("\"") + k + "\" without a \"base\"");
    root.erase("overrides");
    root.erase("remove");
    // Starts just above the bottom document and ends at index 0. With three documents, index 1 is
    // applied first and index 0 last.
    for (size_t i = chain.size() - 1; i-- > 0;) ApplyVariant(root, chain[i].second, chain[i].first, cx);
    // Problems found here carry the requested path, even when the faulty value came from a base.
    ValidateNode(root, path, "", 0, cx);
    t->root_ = std::move(root);
    return t;
}

std::shared_ptr<Template> Template::FromFile(std::string path) {
    auto file = Resources::FindFile(path, {".json"});
    // Null means there is no file, while an unreadable one gives an invalid template with a
    // problem. The difference carries over to the cache, which keeps the invalid template but not
    // the null.
    if (file.empty()) return nullptr;
    std::string text;
    if (!Resources::ReadFile(file, text, kMaxFileBytes)) {
        auto t = std::make_shared<Template>();
        t->path_ = path;
        t->problems_.push_back({path, "", "unreadable or larger than " + std::to_string(kMaxFileBytes) + " bytes"});
        return t;
    }
    return FromText(std::move(path), text);
}

std::vector<TemplateProblem> Template::Validate(std::string_view path) {
    // Goes through the cache, so a template loaded earlier is reported as it was then, without
    // reading the file again.
    auto t = Resources::Load<Template>(path);
    if (!t) return {{std::string(path), "", "no such template"}};
    return t->problems();
}

void Template::LogProblemsOnce() const {
    if (logged_) return;
    // The template is shared through the cache, so the flag keeps repeated builds from logging the
    // same list again.
    logged_ = true;
    for (auto& p : problems_) Log::Error("Template " + p.ToString());
}

namespace {
// Runs during static initialization, so that Load<Template> finds its loader without a setup call.
const bool kTemplateLoader = [] {
    Resources::RegisterLoader<Template>([](std::string_view path) { return Template::FromFile(std::string(path)); });
    return true;
}();
}  // namespace

}  // namespace Platform
