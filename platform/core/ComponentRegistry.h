#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/JsonMath.h"
#include "platform/core/NumberRange.h"

namespace Platform {

/// One serialised field of a component type: read from and written to a template's JSON.
struct ComponentField {
    std::string name;
    std::function<void(Component&, const nlohmann::json&)> read;  // throws on a wrong type
    std::function<nlohmann::json(const Component&)> write;
};

/// A component class known by name, so templates can place it and clones can copy it.
struct ComponentType {
    std::string name;
    std::string baseName;  // fields of the base type come first
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<ComponentField> fields;
};

/// Registry of component types: type name to class and serialised fields.
class ComponentRegistry {
public:
    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(const Component& c);
    static const ComponentType* Find(std::type_index type);
    /// Registered name of a component's class, empty when unregistered.
    static std::string NameOf(const Component& c);
    /// Every field of a type, base fields first.
    static std::vector<const ComponentField*> Fields(const ComponentType& t);
    /// Applies the members of an object to a component; unknown members and wrong types are
    /// reported in error (first one) and skipped.
    static bool ReadFields(Component& c, const nlohmann::json& fields, std::string* error = nullptr);
    static nlohmann::json WriteFields(const Component& c);
    /// Copies the serialised fields of one component onto another of the same type.
    static void CopyFields(const Component& from, Component& to);
    static std::vector<std::string> Names();

    static ComponentType& Add(ComponentType t);
    /// Whether that name is taken; a name taken by another class is reported and counts as taken.
    static bool IsRegistered(const std::string& name, std::type_index type);
    /// Registered name of a base class; throws std::logic_error when the base is not registered
    /// (a registration function that registers the derived class before its base).
    static std::string NameOfBase(const std::string& derived, std::type_index base);
};

/// Fluent declaration of a type's fields, handed to the class's DescribeType.
template <class T>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& t) : type_(t) {}
    /// Fields of the base class B come before this class's own; B must be registered first.
    template <class B>
    ComponentTypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>() names a base class of T");
        type_.baseName = ComponentRegistry::NameOfBase(type_.name, typeid(B));
        return *this;
    }
    template <class F, class Owner>
    ComponentTypeBuilder& Field(const char* name, F Owner::*member) {
        type_.fields.push_back(
            {name,
             [member](Component& c, const nlohmann::json& j) {
                 static_cast<T&>(c).*member = NumberRange::FromJson<F>(j);
             },
             [member](const Component& c) { return nlohmann::json(static_cast<const T&>(c).*member); }});
        return *this;
    }
    /// A field read and written through functions (for values that need work when set).
    template <class F>
    ComponentTypeBuilder& Property(const char* name, std::function<F(const T&)> get,
                                   std::function<void(T&, const F&)> set) {
        type_.fields.push_back(
            {name,
             [set](Component& c, const nlohmann::json& j) { set(static_cast<T&>(c), NumberRange::FromJson<F>(j)); },
             [get](const Component& c) { return nlohmann::json(get(static_cast<const T&>(c))); }});
        return *this;
    }

private:
    ComponentType& type_;
};

/// Registers a component class under a type name and, when the class declares
///   static void DescribeType(ComponentTypeBuilder<T>& t);
/// lets it declare its base and fields. A DescribeType inherited from a base takes the base's
/// builder and is not called. Registering a name again does nothing.
template <class T>
void RegisterComponentType(const char* name) {
    if (ComponentRegistry::IsRegistered(name, typeid(T))) return;
    ComponentType t;
    t.name = name;
    t.type = typeid(T);
    t.create = [] { return std::unique_ptr<Component>(new T()); };
    ComponentType& added = ComponentRegistry::Add(std::move(t));
    if constexpr (requires(ComponentTypeBuilder<T> & b) { T::DescribeType(b); }) {
        ComponentTypeBuilder<T> b(added);
        T::DescribeType(b);
    }
}

}  // namespace Platform
