/*
 * Keeps one process-wide table of component types and uses it to move field values between
 * components and JSON. Add stores a type and indexes it by name and by C++ type; the Find
 * overloads look it up again. Reading, writing and copying all go through Fields, which joins a
 * type's own fields to those of its bases.
 */
#include "platform/core/ComponentRegistry.h"

#include <deque>
#include <stdexcept>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace Platform {

namespace {
struct Tables {
    std::deque<ComponentType> types;  // stable addresses
    std::unordered_map<std::string, ComponentType*> byName;
    std::unordered_map<std::type_index, ComponentType*> byType;
};
Tables& T() {
    static Tables t;
    return t;
}
}  // namespace

// The first registration of a name wins, and a repeat returns the stored type unchanged. The
// returned reference stays valid as more types are added, so a builder may go on filling in its
// fields.
ComponentType& ComponentRegistry::Add(ComponentType t) {
    auto& tab = T();
    if (auto it = tab.byName.find(t.name); it != tab.byName.end()) {
        Log::Warning("ComponentRegistry: type registered twice: " + t.name);
        return *it->second;
    }
    ComponentType& stored = tab.types.emplace_back(std::move(t));
    tab.byName[stored.name] = &stored;
    tab.byType[stored.type] = &stored;
    return stored;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    auto& tab = T();
    auto it = tab.byName.find(std::string(name));
    return it == tab.byName.end() ? nullptr : it->second;
}

bool ComponentRegistry::IsRegistered(const std::string& name, std::type_index type) {
    const ComponentType* t = Find(name);
    if (t && t->type != type) Log::Warning("ComponentRegistry: type name taken by another class: " + name);
    return t != nullptr;
}

std::string ComponentRegistry::NameOfBase(const std::string& derived, std::type_index base) {
    const ComponentType* t = Find(base);
    if (!t)
        throw std::logic_error("ComponentRegistry: the base class (" + std::string(base.name()) + ") of " + derived +
                               " is not registered; register it first");
    return t->name;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
    auto& tab = T();
    auto it = tab.byType.find(type);
    return it == tab.byType.end() ? nullptr : it->second;
}

// typeid gives the object's dynamic class, so an unregistered class is not found through its
// registered base.
const ComponentType* ComponentRegistry::Find(const Component& c) { return Find(std::type_index(typeid(c))); }

std::string ComponentRegistry::NameOf(const Component& c) {
    if (c.IsTransform()) return "Transform";
    const ComponentType* t = Find(c);
    return t ? t->name : std::string();
}

std::vector<const ComponentField*> ComponentRegistry::Fields(const ComponentType& t) {
    std::vector<const ComponentType*> chain;
    // Walks from the derived type up to its root base. The limit of 16 types ends the walk even if
    // base names formed a loop.
    for (const ComponentType* cur = &t; cur && chain.size() < 16;
         cur = cur->baseName.empty() ? nullptr : Find(cur->baseName))
        chain.push_back(cur);
    std::vector<const ComponentField*> out;
    // Reversed so that base fields come first: a chain of C, B, A yields the fields of A, then B,
    // then C.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (auto& f : (*it)->fields) out.push_back(&f);
    return out;
}

bool ComponentRegistry::ReadFields(Component& c, const nlohmann::json& fields, std::string* error) {
    const ComponentType* t = Find(c);
    // With no registered type or no object there is nothing to apply; null and an empty object
    // still count as success.
    if (!t || !fields.is_object()) return fields.is_null() || (fields.is_object() && fields.empty());
    auto all = Fields(*t);
    bool ok = true;
    // Keeps the first message only, while later members are still applied.
    auto fail = [&](const std::string& msg) {
        if (ok && error) *error = msg;
        ok = false;
    };
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const ComponentField* f = nullptr;
        for (auto* cand : all)
            if (cand->name == it.key()) f = cand;  // a derived field of the same name wins
        if (!f) {
            fail("unknown field \"" + it.key() + "\" of " + t->name);
            continue;
        }
        try {
            f->read(c, it.value());
        } catch (const std::exception& e) {
            fail("field \"" + it.key() + "\" of " + t->name + ": " + e.what());
        }
    }
    return ok;
}

nlohmann::json ComponentRegistry::WriteFields(const Component& c) {
    nlohmann::json j = nlohmann::json::object();
    if (const ComponentType* t = Find(c))
        for (auto* f : Fields(*t)) j[f->name] = f->write(c);
    return j;
}

void ComponentRegistry::CopyFields(const Component& from, Component& to) {
    const ComponentType* t = Find(from);
    // Both components must have the same registered type, since the field functions cast to that
    // class without a check.
    if (!t || Find(to) != t) return;
    // Values travel through JSON, so a property's setter runs on the target just as it does when
    // loading.
    for (auto* f : Fields(*t)) f->read(to, f->write(from));
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (auto& t : T().types) out.push_back(t.name);
    return out;
}

}  // namespace Platform
