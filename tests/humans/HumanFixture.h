#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/GameMgr.h"
#include "framework/SharedEnums.h"
#include "humans/BodyPartKey.h"
#include "platform/core/Vector2.h"
#include "tests/support/EngineFixture.h"

namespace Platform {
class GameObject;
class HingeJoint2D;
}  // namespace Platform

namespace Tumbleworks {
class BaseBodyPartController;
class HumanController;
}  // namespace Tumbleworks

namespace Testing {

/// A stepped engine with the game's data and events (an app object that is never placed in a
/// scene, so nothing else of the app starts), a ground and ragdolls built in code: a head and
/// thirteen parts laid out as the human template lays them out. The app object's template
/// registry serves the effects (drips, splashes) from the content.
class HumanFixture : public EngineFixture {
protected:
    /// What to leave out of or change in a code-built human.
    struct Options {
        ObjectID characterType = ObjectID::TomatoMan;
        Platform::Vector2 feet{0, 0};
        /// Parts built without their constant-force component.
        std::vector<Tumbleworks::BodyPartKey> withoutForce;
        int layer = 10;  // "Human1"
        /// Calls EndDrag after building, as a placement does.
        bool place = true;
        /// Makes the part component of one key (a test's own subclass).
        Tumbleworks::BodyPartKey customPart{BodyType::Head, false};
        std::function<Tumbleworks::BaseBodyPartController*(Platform::GameObject*)> makePart;
        /// Makes every part's component (a material), unless customPart says otherwise.
        std::function<Tumbleworks::BaseBodyPartController*(Platform::GameObject*)> makeEvery;
        /// Every part is flesh (BodyPartTomato) with a switched-off "fireParticle" child.
        bool flesh = false;

        Options& Character(ObjectID id) { return characterType = id, *this; }
        Options& At(Platform::Vector2 p) { return feet = p, *this; }
        Options& Without(Tumbleworks::BodyPartKey key) { return withoutForce.push_back(key), *this; }
        Options& Layer(int l) { return layer = l, *this; }
        Options& Unplaced() { return place = false, *this; }
        Options& Flesh() { return flesh = true, *this; }
        Options& Every(std::function<Tumbleworks::BaseBodyPartController*(Platform::GameObject*)> make) {
            makeEvery = std::move(make);
            return *this;
        }
        Options& Custom(Tumbleworks::BodyPartKey key,
                        std::function<Tumbleworks::BaseBodyPartController*(Platform::GameObject*)> make) {
            customPart = key;
            makePart = std::move(make);
            return *this;
        }
    };

    void SetUp() override;
    void TearDown() override;

    /// A ragdoll human with its controller; null only when the build failed.
    Tumbleworks::HumanController* MakeHuman(const Options& options);
    Tumbleworks::HumanController* MakeHuman() { return MakeHuman(Options{}); }
    /// The part of a named key (the root for the head).
    static Tumbleworks::BaseBodyPartController* Part(Tumbleworks::HumanController* human, Tumbleworks::BodyPartKey key);
    static Platform::HingeJoint2D* Hinge(Tumbleworks::HumanController* human, Tumbleworks::BodyPartKey key);
    /// Gives the character the fixed table the cases count on, whatever the content's tuning:
    /// masses 1, 1.6, 1.4, 1.2, 0.5, 0.35, 0.8, 0.6, 0.35 (total 7.8) and health 100, 150, 150,
    /// 150, 80, 60, 100, 90, 60 (total 940), by body type in declaration order.
    void UseTestTable(ObjectID id = ObjectID::TomatoMan);
    /// Game data a case changes: the body material of a character, one body-part row's mass.
    void SetMaterial(ObjectID id, const std::string& para4);
    void SetPartMass(ObjectID id, BodyType type, float mass);
    /// Steps whole seconds of 0.02 s frames.
    void Seconds(float s) { Step(static_cast<int>(s / 0.02f + 0.5f)); }
    /// A flat static ground whose top is at y = 0.
    Platform::GameObject* ground = nullptr;

    std::unique_ptr<VexaFramework::GameMgr> game;
};

}  // namespace Testing
