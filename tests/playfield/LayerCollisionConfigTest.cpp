#include <gtest/gtest.h>

#include "platform/core/Layers.h"
#include "platform/physics/Physics2D.h"
#include "playfield/LayerCollisionConfig.h"
#include "tests/playfield/PlayfieldFixture.h"

using namespace Tumbleworks;
using Platform::Layers;
using Platform::Physics2D;

namespace {

class LayerCollisionConfigTest : public Testing::PlayfieldFixture {
protected:
    static bool Collide(const char* a, const char* b) {
        int la = Layers::NameToLayer(a), lb = Layers::NameToLayer(b);
        EXPECT_GE(la, 0) << a;
        EXPECT_GE(lb, 0) << b;
        return !Physics2D::GetIgnoreLayerCollision(la, lb);
    }
};

// The shipped settings, applied when the play field is created, hold the rules the game needs.
TEST_F(LayerCollisionConfigTest, TheShippedRulesHoldThePairsTheGameNeeds) {
    struct Pair {
        const char *a, *b;
        bool collide;
    };
    const Pair pairs[] = {
        // The parts of one human never push each other; two humans on their own layers do.
        {"Human", "Human", false},
        {"Human7", "Human7", false},
        {"Human13", "Human13", false},
        {"Human", "Human1", true},
        {"Human3", "Human12", true},
        // Teams: teammates share a layer, other teams and team-less humans are hit.
        {"TeamRed", "TeamRed", false},
        {"TeamRed", "TeamGreen", true},
        {"TeamGreen", "TeamYellow", true},
        {"TeamYellow", "Human5", true},
        // A weapon inside a body does not push it; a free weapon and clothes do touch a human.
        {"InsideBody", "Human2", false},
        {"InsideBody", "TeamGreen", false},
        {"Weapon", "Human", true},
        {"Clothes", "Human4", true},
        // A dragged menu item touches nothing.
        {"NoTriggerAll", "Ground", false},
        {"NoTriggerAll", "Default", false},
        {"NoTriggerAll", "Human", false},
        {"NoTriggerAll", "Water", false},
        // Broken pieces and the dead lie on the ground and in pools only.
        {"TriggerGround", "Ground", true},
        {"TriggerGround", "Water", true},
        {"TriggerGround", "Human", false},
        {"TriggerGround", "Default", false},
        // Pools only trigger, never against the ground they lie in.
        {"Water", "Ground", false},
        {"Water", "Human", true},
        // Everything else stands on the ground.
        {"Default", "Ground", true},
        {"Human9", "Ground", true},
        {"Weapon", "Ground", true},
    };
    for (const Pair& p : pairs) EXPECT_EQ(Collide(p.a, p.b), p.collide) << p.a << " / " << p.b;
}

TEST_F(LayerCollisionConfigTest, LaterRulesOverrideEarlierOnesAndItselfPairsOnlyTheSameLayer) {
    std::vector<LayerCollisionConfig::Rule> rules;
    ASSERT_TRUE(LayerCollisionConfig::Parse(R"({"groups": {"Two": ["Human", "Human1"]},
        "rules": [{"layer": "Two", "with": "*", "collide": false, "why": "a"},
                  {"layer": "Two", "with": "itself", "collide": true, "why": "b"}]})",
                                            rules));
    LayerCollisionConfig::ApplyRules(rules);
    EXPECT_TRUE(Collide("Human", "Human"));
    EXPECT_TRUE(Collide("Human1", "Human1"));
    EXPECT_FALSE(Collide("Human", "Human1"));
    EXPECT_FALSE(Collide("Human", "Ground"));
}

TEST_F(LayerCollisionConfigTest, MalformedSettingsAreRefusedWithTheirReason) {
    const char* bad[] = {
        "not json",
        R"({"rules": {}})",
        R"({"rules": [{"layer": "Nowhere", "with": "Human", "collide": false, "why": "x"}]})",
        R"({"rules": [{"layer": "Human", "with": "Human", "collide": "no", "why": "x"}]})",
        R"({"rules": [{"layer": "Human", "with": "Human", "collide": false}]})",
        R"({"rules": [{"layer": "Human", "collide": false, "why": "x"}]})",
        R"({"groups": {"G": ["Human", "Nope"]}, "rules": []})",
    };
    for (const char* text : bad) {
        std::vector<LayerCollisionConfig::Rule> rules;
        std::string error;
        EXPECT_FALSE(LayerCollisionConfig::Parse(text, rules, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
