/*
 * Reads layer collision rules from a JSON settings asset and sets them in Physics2D. Apply loads
 * the text, Parse turns it into rules with group and layer names resolved to layer numbers, and
 * ApplyRules switches each pair on or off. Parsing finishes before the first physics call, so a
 * bad file changes no layer pair.
 */
#include "playfield/LayerCollisionConfig.h"

#include <map>

#include <nlohmann/json.hpp>

#include "platform/assets/Resources.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics2D.h"

using namespace Platform;

namespace Tumbleworks {

namespace {
using Groups = std::map<std::string, std::vector<int>>;

bool Resolve(const nlohmann::json& value, const Groups& groups, std::vector<int>& out, std::string& error) {
    if (!value.is_string()) {
        error = "a rule's layers must be a name";
        return false;
    }
    const std::string name = value.get<std::string>();
    if (name == "*") {
        for (int l = 0; l < Layers::kCount; ++l)
            if (!Layers::Name(l).empty()) out.push_back(l);
        return true;
    }
    // Groups are looked up before layers, so a group hides a layer of the same name.
    if (auto g = groups.find(name); g != groups.end()) {
        out = g->second;
        return true;
    }
    int layer = Layers::NameToLayer(name);
    if (layer < 0) {
        error = "unknown layer or group \"" + name + "\"";
        return false;
    }
    out.push_back(layer);
    return true;
}
}  // namespace

bool LayerCollisionConfig::Parse(std::string_view text, std::vector<Rule>& out, std::string* error) {
    std::string problem;
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    // Exceptions are off, so a syntax error comes back as a discarded value; the last argument
    // lets the file hold comments.
    auto doc = nlohmann::json::parse(text, nullptr, false, true);
    if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
    Groups groups;
    if (auto g = doc.find("groups"); g != doc.end()) {
        if (!g->is_object()) return fail("\"groups\" must be an object");
        for (auto& [name, members] : g->items()) {
            if (!members.is_array()) return fail("group \"" + name + "\" must list layers");
            for (auto& m : members) {
                int layer = m.is_string() ? Layers::NameToLayer(m.get<std::string>()) : -1;
                if (layer < 0) return fail("group \"" + name + "\" names an unknown layer");
                // The entry appears with its first member, so an empty group is never stored and a
                // rule naming it fails unless a layer has that name.
                groups[name].push_back(layer);
            }
        }
    }
    auto rules = doc.find("rules");
    if (rules == doc.end() || !rules->is_array()) return fail("\"rules\" must be a list");
    std::vector<Rule> parsed;
    for (size_t i = 0; i < rules->size(); ++i) {
        const auto& r = (*rules)[i];
        std::string at = "rule " + std::to_string(i + 1) + ": ";
        if (!r.is_object()) return fail(at + "not an object");
        Rule rule;
        if (!r.contains("layer") || !Resolve(r["layer"], groups, rule.layers, problem)) return fail(at + problem);
        auto with = r.find("with");
        if (with == r.end()) return fail(at + "no \"with\"");
        // The word "itself" leaves rule.with empty, which ApplyRules takes as each layer against
        // itself: layers 8 and 9 give the pairs 8-8 and 9-9, but not 8-9.
        if (!(with->is_string() && with->get<std::string>() == "itself") && !Resolve(*with, groups, rule.with, problem))
            return fail(at + problem);
        auto collide = r.find("collide");
        if (collide == r.end() || !collide->is_boolean()) return fail(at + "\"collide\" must be true or false");
        rule.collide = collide->get<bool>();
        auto why = r.find("why");
        if (why == r.end() || !why->is_string() || why->get<std::string>().empty()) return fail(at + "no reason");
        rule.why = why->get<std::string>();
        parsed.push_back(std::move(rule));
    }
    // Reached only when every rule is valid, so a failed parse leaves the caller's list as it was.
    out = std::move(parsed);
    return true;
}

// Rules run in list order, so the later of two rules has the last word on a pair both cover; a
// broad "*" rule therefore belongs before its exceptions. The flag is inverted because the physics
// call takes "ignore", not "collide".
void LayerCollisionConfig::ApplyRules(const std::vector<Rule>& rules) {
    for (const Rule& rule : rules)
        for (int a : rule.layers) {
            if (rule.with.empty()) {
                Physics2D::IgnoreLayerCollision(a, a, !rule.collide);
                continue;
            }
            for (int b : rule.with) Physics2D::IgnoreLayerCollision(a, b, !rule.collide);
        }
}

bool LayerCollisionConfig::Apply() {
    auto asset = Resources::Load<TextAsset>(ResourcePath);
    if (!asset) {
        Log::Error("LayerCollisionConfig: no settings file " + ResourcePath);
        return false;
    }
    std::vector<Rule> rules;
    std::string error;
    if (!Parse(asset->text, rules, &error)) {
        Log::Error("LayerCollisionConfig: " + ResourcePath + ": " + error);
        return false;
    }
    ApplyRules(rules);
    return true;
}

}  // namespace Tumbleworks
