/*
 * Registers small component classes and reads the result back through the registry, to pin down
 * when a class counts as describing itself, how base fields are joined in and which registrations
 * are refused. The registry is static and keeps its entries from test to test, so each class here
 * is meant for particular cases and a base has to be registered before the class that names it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"

using namespace Platform;

namespace {

struct RegPlain : Behaviour {
    int untouched = 0;
};
struct RegBase : Behaviour {
    static void DescribeType(ComponentTypeBuilder<RegBase>& t) { t.Field("a", &RegBase::a); }
    int a = 0;
};
// Inherits RegBase::DescribeType, which takes the base's builder: no fields or base of its own.
struct RegInherits : RegBase {};
struct RegDerived : RegBase {
    // Naming the base puts its fields ahead of the class's own, giving "a" and then "b".
    static void DescribeType(ComponentTypeBuilder<RegDerived>& t) { t.Base<RegBase>().Field("b", &RegDerived::b); }
    int b = 0;
};
// Must stay unregistered, since the last test depends on RegOrphan naming a base that the registry
// does not know.
struct RegOrphanBase : Behaviour {};
struct RegOrphan : RegOrphanBase {
    static void DescribeType(ComponentTypeBuilder<RegOrphan>& t) { t.Base<RegOrphanBase>(); }
};
struct RegOther : Behaviour {};

// Find is dereferenced unchecked, so the type has to be registered already.
std::vector<std::string> FieldNames(const char* type) {
    std::vector<std::string> names;
    for (auto* f : ComponentRegistry::Fields(*ComponentRegistry::Find(type))) names.push_back(f->name);
    return names;
}

TEST(ComponentRegistryTest, DescribeTypeIsCalledOnlyWhenTheClassDeclaresItsOwn) {
    RegisterComponentType<RegPlain>("RegPlain");
    RegisterComponentType<RegBase>("RegBase");
    RegisterComponentType<RegInherits>("RegInherits");
    RegisterComponentType<RegDerived>("RegDerived");
    EXPECT_TRUE(FieldNames("RegPlain").empty());
    EXPECT_EQ(FieldNames("RegBase"), std::vector<std::string>{"a"});
    EXPECT_TRUE(FieldNames("RegInherits").empty());
    // C++ inheritance alone does not set a base name; that takes a Base call in the class's own
    // DescribeType.
    EXPECT_EQ(ComponentRegistry::Find("RegInherits")->baseName, "");
    EXPECT_EQ(FieldNames("RegDerived"), (std::vector<std::string>{"a", "b"}));
    RegDerived d;
    d.a = 3;
    d.b = 4;
    EXPECT_EQ(ComponentRegistry::WriteFields(d), (nlohmann::json{{"a", 3}, {"b", 4}}));
}

TEST(ComponentRegistryTest, RegisteringAgainChangesNothing) {
    RegisterComponentType<RegDerived>("RegDerived");
    // Counts from here, after the first registration, so that only the repeated one is measured.
    LogCounter counter;
    RegisterComponentType<RegDerived>("RegDerived");
    EXPECT_EQ(FieldNames("RegDerived"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(counter.warnings(), 0u);
    // The same name for another class is refused: reported, and the first class keeps it.
    RegisterComponentType<RegOther>("RegDerived");
    EXPECT_EQ(counter.warnings(), 1u);
    EXPECT_EQ(ComponentRegistry::Find("RegDerived")->type, std::type_index(typeid(RegDerived)));
}

TEST(ComponentRegistryTest, ABaseNotRegisteredFirstIsAProgrammingError) {
    EXPECT_THROW(RegisterComponentType<RegOrphan>("RegOrphan"), std::logic_error);
}

}  // namespace
