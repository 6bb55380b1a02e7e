/*
 * Turns one JSON template node into plain values without throwing. Read starts from the member
 * defaults, looks up each key by itself and replaces a value only when the JSON has the right
 * type, so a bad value costs only itself and a line in errors. Vectors go through ReadVector,
 * which allows shorthand forms depending on the transform key. Components and children are checked
 * only for being lists; their entries are not looked at here.
 */
#include "platform/assets/TemplateNode.h"

#include <array>

#include "platform/core/JsonMath.h"
#include "platform/core/Layers.h"
#include "platform/core/NumberRange.h"

namespace Platform {

namespace {
using nlohmann::json;

// Vector3 from an object of numbers; a bare number gives every member when allowed. A number
// beyond float range is the wrong type.
bool ReadVector(const json& j, Vector3& out, bool numberFills, bool numberIsZ) {
    // Empty for a non-number as well as for a number that ToFloat refuses, so one test below
    // covers both.
    auto number = [](const json& v) { return v.is_number() ? NumberRange::ToFloat(v.get<double>()) : std::nullopt; };
    if (j.is_number()) {
        auto v = number(j);
        if (!v) return false;
        // A rotation of 90 becomes {0, 0, 90}, while a scale of 2 becomes {2, 2, 2}.
        if (numberIsZ) out = {0, 0, *v};
        else if (numberFills) out = {*v, *v, *v};
        else return false;
        return true;
    }
    if (!j.is_object()) return false;
    // Works on a copy so that a bad or unknown member leaves out untouched: {"x": 5, "y": "a"}
    // does not change x. Members not given keep their present value, and an empty object is
    // accepted.
    Vector3 read = out;
    for (auto it = j.begin(); it != j.end(); ++it) {
        auto v = number(*it);
        if (!v) return false;
        if (it.key() == "x") read.x = *v;
        else if (it.key() == "y") read.y = *v;
        else if (it.key() == "z") read.z = *v;
        else return false;
    }
    out = read;
    return true;
}
}  // namespace

bool TemplateNode::IsNodeKey(const std::string& key) {
    static const std::array<const char*, 7> keys = {"name",      "active",     "layer",   "tag",
                                                    "transform", "components", "children"};
    for (auto* k : keys)
        if (key == k) return true;
    return false;
}

TemplateNode TemplateNode::Read(const json& node, const std::string& defaultName, std::vector<std::string>* errors) {
    TemplateNode n;
    n.name = defaultName;
    auto bad = [&](const std::string& msg) {
        if (errors) errors->push_back(msg);
    };
    if (!node.is_object()) {
        bad("a node must be an object");
        return n;
    }
    if (auto it = node.find("name"); it != node.end()) {
        if (it->is_string()) n.name = it->get<std::string>();
        else bad("\"name\" must be a string");
    }
    if (auto it = node.find("active"); it != node.end()) {
        if (it->is_boolean()) n.active = it->get<bool>();
        else bad("\"active\" must be true or false");
    }
    if (auto it = node.find("tag"); it != node.end()) {
        if (it->is_string()) n.tag = it->get<std::string>();
        else bad("\"tag\" must be a string");
    }
    if (auto it = node.find("layer"); it != node.end()) {
        // The range is tested as long long, before narrowing to int, so a huge value cannot wrap
        // into a valid layer. A number written as 2.0 is not an integer to the JSON library and is
        // refused.
        if (it->is_number_integer() && it->get<long long>() >= 0 && it->get<long long>() < Layers::kCount)
            n.layer = it->get<int>();
        else if (it->is_string() && Layers::NameToLayer(it->get<std::string>()) >= 0)
            n.layer = Layers::NameToLayer(it->get<std::string>());
        else bad("\"layer\" must be 0..31 or a layer name, not " + it->dump());
    }
    if (auto it = node.find("transform"); it != node.end()) {
        const json& t = *it;
        if (!t.is_object()) {
            bad("\"transform\" must be an object");
        } else {
            for (auto m = t.begin(); m != t.end(); ++m) {
                const std::string& k = m.key();
                // The unknown-key branch reports by itself and yields true, so that the same key
                // does not also get the wrong-type message.
                bool ok = k == "position"   ? ReadVector(*m, n.position, false, false)
                          : k == "rotation" ? ReadVector(*m, n.euler, false, true)
                          : k == "scale"    ? ReadVector(*m, n.scale, true, false)
                                            : (bad("unknown transform key \"" + k + "\""), true);
                if (!ok) bad("transform \"" + k + "\" has the wrong type: " + m->dump());
            }
        }
    }
    // Catches misspelt keys, which the lookups above would pass over silently.
    for (auto it = node.begin(); it != node.end(); ++it)
        if (!IsNodeKey(it.key())) bad("unknown key \"" + it.key() + "\"");
    if (auto it = node.find("components"); it != node.end() && !it->is_array()) bad("\"components\" must be a list");
    if (auto it = node.find("children"); it != node.end() && !it->is_array()) bad("\"children\" must be a list");
    return n;
}

}  // namespace Platform
