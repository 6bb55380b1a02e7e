/*
 * Runs particle systems on a simulated clock and checks counts, positions, quads and collision
 * messages against values worked out by hand. Most cases build a system from JSON fields through
 * Make, advance frames with Step or RunUntil, and then read the particles. Where a transform must
 * be set before anything is born, playOnAwake is false and the test calls Play or Emit itself.
 * Collisions come from a query function the test installs, so no physics world is involved. That
 * query is shared by all systems and has to be cleared after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {

// Makes systems from template fields and steps the clock in frames of 0.02 s. Expected counts are
// sampled between births and deaths, so that rounding in the clock cannot tip them.
class ParticleSystemTest : public Testing::EngineFixture {
protected:
    // The query is static and outlives the engine, while the installed lambdas may capture locals
    // of the test. It is cleared first, so nothing can call into a finished test during the base
    // teardown.
    void TearDown() override {
        ParticleSystem::SetCollisionQuery(nullptr);
        EngineFixture::TearDown();
    }

    /// A system configured from template fields, started when its object becomes active.
    ParticleSystem* Make(const nlohmann::json& fields, GameObject* parent = nullptr) {
        auto* g = GameObject::Create("Effect", parent);
        // Inactive until the fields are read: activation can start playing at once, and a burst at
        // time 0 would otherwise use the default values.
        g->SetActive(false);
        auto* ps = g->AddComponent<ParticleSystem>();
        std::string error;
        EXPECT_TRUE(ComponentRegistry::ReadFields(*ps, fields, &error)) << error;
        g->SetActive(true);
        return ps;
    }

    /// Frames of 0.02 s until the game clock reads t.
    void RunUntil(float t) {
        while (Time::time() < t - 1e-4f) Step(1, 0.02f);
    }
};

TEST_F(ParticleSystemTest, EmitsByRateAndBurstsAndParticlesDieAtTheirLifetime) {
    struct Case {
        const char* what;
        nlohmann::json fields;
        float at;
        int expected;
    };
    const nlohmann::json burst = {{"rateOverTime", 0}, {"startLifetime", 1}, {"bursts", {{{"time", 0}, {"count", 5}}}}};
    const nlohmann::json lateBurst = {
        {"rateOverTime", 0}, {"startLifetime", 5}, {"bursts", {{{"time", 0.5}, {"count", 3}}}}};
    const nlohmann::json rate = {{"rateOverTime", 10}, {"startLifetime", 1}, {"duration", 5}};
    const nlohmann::json cycles = {
        {"rateOverTime", 0}, {"startLifetime", 10}, {"duration", 1}, {"bursts", {{{"time", 0.2}, {"count", 2}}}}};
    // With rate 10 a particle is born every 0.1 s. By 0.55 s five exist (0.1 to 0.5); by 2.05 s
    // those born up to 1.0 have died and ten remain (1.1 to 2.0). The cycling burst fires at 0.2,
    // 1.2 and 2.2, so 3.1 s shows three times two.
    const Case cases[] = {
        {"burst at the start", burst, 0.02f, 5},
        {"burst still alive just before its lifetime", burst, 0.98f, 5},
        {"burst gone just after its lifetime", burst, 1.02f, 0},
        {"late burst not yet", lateBurst, 0.48f, 0},
        {"late burst fired", lateBurst, 0.52f, 3},
        {"rate over half a second", rate, 0.55f, 5},
        {"rate in steady state: lifetime times rate", rate, 2.05f, 10},
        {"a burst every cycle of a looping system", cycles, 3.1f, 6},
        {"an absurd rate fills the system and stops there",
         {{"rateOverTime", 1e9}, {"maxParticles", 50}, {"startLifetime", 1}},
         0.1f,
         50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old engine is destroyed before the new one is built. Assigning directly would
        // construct the second while the first still exists. The new engine also restarts the
        // clock, on which the sample times depend.
        engine.reset();
        engine = std::make_unique<Engine>();
        nlohmann::json fields = c.fields;
        fields["startSpeed"] = 0;
        auto* ps = Make(fields);
        RunUntil(c.at);
        EXPECT_EQ(ps->particleCount(), c.expected);
        EXPECT_TRUE(ps->isPlaying());
        // Running the system must not write to its configured lifetime.
        EXPECT_FLOAT_EQ(ps->startLifetime, fields["startLifetime"].get<float>());
    }
}

TEST_F(ParticleSystemTest, StoppedOrEndedEmissionLetsLivingParticlesFinish) {
    // Stopped by hand at 0.55 s: the five living particles (born 0.1 .. 0.5) each live out 1 s.
    auto* stopped = Make({{"rateOverTime", 10}, {"startLifetime", 1}, {"startSpeed", 0}});
    // A one-second cycle that does not loop: emission ends by itself.
    auto* once =
        Make({{"rateOverTime", 10}, {"startLifetime", 0.5}, {"startSpeed", 0}, {"duration", 0.95}, {"looping", false}});
    RunUntil(0.55f);
    stopped->Stop();
    // Stop ends isPlaying at once, even with five particles alive. A system that runs out its own
    // duration is different: it counts as playing until its last particle dies, as the other one
    // shows below.
    EXPECT_FALSE(stopped->isPlaying());
    EXPECT_EQ(stopped->particleCount(), 5);
    RunUntil(1.25f);
    // Those born at 0.1 and 0.2 died at 1.1 and 1.2; the ones from 0.3, 0.4 and 0.5 are left.
    EXPECT_EQ(stopped->particleCount(), 3);
    EXPECT_FALSE(once->isEmitting());
    EXPECT_TRUE(once->isPlaying()) << "its last particles still live";
    EXPECT_EQ(once->particleCount(), 2);  // born 0.8 and 0.9
    RunUntil(1.6f);
    EXPECT_EQ(stopped->particleCount(), 0);
    EXPECT_EQ(once->particleCount(), 0);
    EXPECT_FALSE(once->isPlaying());
    once->Play(false);
    // About 0.25 s after the restart the births at 0.1 and 0.2 have happened. Had the old cycle
    // time been kept, the system would be past its duration and emit nothing.
    RunUntil(1.85f);
    EXPECT_EQ(once->particleCount(), 2) << "a finished system plays again from its start";
}

TEST_F(ParticleSystemTest, TimeScaleZeroFreezesParticlesAndEmission) {
    auto* ps = Make({{"rateOverTime", 20}, {"startLifetime", 2}, {"startSpeed", 1}, {"gravityModifier", 1}});
    RunUntil(0.32f);
    std::vector<Particle> before = ps->particles();
    // 0.32 s at 20 a second makes 6.4, so six are born and a part of the next is pending.
    ASSERT_EQ(before.size(), 6u);
    Time::SetTimeScale(0);
    Step(100);
    ASSERT_EQ(ps->particleCount(), 6);
    for (size_t i = 0; i < before.size(); ++i) {
        // Compared exactly, without a tolerance: at time scale 0 not even a tiny step of movement
        // or ageing may be applied.
        EXPECT_EQ(ps->particles()[i].position, before[i].position);
        EXPECT_EQ(ps->particles()[i].age, before[i].age);
    }
    Time::SetTimeScale(1);
    Step(5);
    // Five frames add 0.1 s, enough for two more births, and none has reached its 2 s lifetime, so
    // the count can only grow.
    EXPECT_GT(ps->particleCount(), 6);
    EXPECT_NE(ps->particles()[0].position, before[0].position);
}

TEST_F(ParticleSystemTest, TurnedConeSpraysUpInTheWorld) {
    auto* ps = Make({{"rateOverTime", 0},
                     {"bursts", {{{"time", 0}, {"count", 20}}}},
                     {"startSpeed", 2},
                     {"angle", 20},
                     {"radius", 0},
                     {"simulationSpace", "World"},
                     {"playOnAwake", false}});
    ps->transform()->SetLocalEulerAngles({-90, 0, 0});  // a cone opens along local z: turned, it points up
    // Playing starts after the turn, because a world-space particle keeps the direction it was
    // born with.
    ps->Play();
    Step(10);
    ASSERT_EQ(ps->particleCount(), 20);
    for (auto& p : ps->particles()) {
        // Ten frames are 0.2 s, or 0.4 units at speed 2. Even at the cone's edge cos(20°) leaves
        // about 0.37 of that in y.
        EXPECT_GT(p.position.y, 0.3f);
        EXPECT_LT(std::abs(p.position.x), p.position.y * 0.4f);  // within tan(20°) of the axis
    }
}

TEST_F(ParticleSystemTest, ClonedFieldsDescribeTheSameEffect) {
    auto* from = Make({{"shape", "Circle"},
                       {"simulationSpace", "World"},
                       {"bursts", {{{"time", 0.5}, {"count", 7}}}},
                       {"colorOverLifetime",
                        {{"keys", {{{"time", 1}, {"color", "#ff000000"}}, {{"time", 0}, {"color", "#ffffff"}}}}}},
                       {"startSizeYMultiplier", 3},
                       {"collidesWith", 12},
                       {"sortingLayerName", "Effect"}});
    auto* to = GameObject::Create("Copy")->AddComponent<ParticleSystem>();
    // The target starts with default values, so each match below must come from the copy.
    ComponentRegistry::CopyFields(*from, *to);
    EXPECT_EQ(to->shape, ParticleShape::Circle);
    EXPECT_EQ(to->simulationSpace, ParticleSimulationSpace::World);
    ASSERT_EQ(to->bursts.size(), 1u);
    EXPECT_EQ(to->bursts[0].count, 7);
    ASSERT_EQ(to->colorOverLifetime.keys.size(), 2u);
    // The keys were given with time 1 first. Halfway between opaque white and transparent red,
    // green, blue and alpha are each 0.5 and red stays 1.
    EXPECT_EQ(to->colorOverLifetime.Evaluate(0.5f), (Color{1, 0.5f, 0.5f, 0.5f})) << "keys sorted by time";
    EXPECT_EQ(to->startSizeYMultiplier, 3);
    EXPECT_EQ(to->collidesWith, 12u);
    EXPECT_EQ(to->sortingLayerName, "Effect");
    std::string error;
    EXPECT_FALSE(ComponentRegistry::ReadFields(*to, {{"shape", "Star"}}, &error));
    // An unknown enum name fails the read, and the message has to quote it so that a template's
    // author can find it.
    EXPECT_NE(error.find("Star"), std::string::npos);
}

TEST_F(ParticleSystemTest, PlayWithChildrenReachesDirectChildrenOnly) {
    // playOnAwake is off, so activation starts none of the three and whatever plays was reached by
    // root's Play.
    nlohmann::json quiet = {{"playOnAwake", false}, {"rateOverTime", 10}};
    auto* root = Make(quiet);
    auto* child = Make(quiet, root->gameObject());
    auto* grandchild = Make(quiet, child->gameObject());
    root->Play();
    EXPECT_TRUE(root->isPlaying());
    EXPECT_TRUE(child->isPlaying());
    EXPECT_FALSE(grandchild->isPlaying());
    root->Stop();
    EXPECT_FALSE(child->isPlaying());
}

// A bolt stretched along y under a gun turned 30°: on the world axes it stands upright whatever
// the tilt; aligned with the emitter it turns with the gun, and a start rotation of -90° lays it
// along the gun's right axis. A mirrored gun mirrors a local quad unless the emitter ignores the
// hierarchy's mirror.
TEST_F(ParticleSystemTest, QuadsTurnByTheStartRotationInTheFrameOfTheAlignment) {
    // The axes of a frame turned by 30°: x points to (c, s) and y to (-s, c).
    const float c = std::cos(ToRadians(30)), s = std::sin(ToRadians(30));
    struct Case {
        const char* what;
        const char* alignment;
        float startRotation;
        bool mirrorWithHierarchy;
        float parentScaleX;
        Vector2 xAxis, yAxis;
    };
    // With "Local" the start rotation adds to the gun's: 30 - 90 = -60°, which puts x at (s, -c)
    // and the long y axis at (c, s), the gun's right. A parent scale of -1 flips x to (-c, -s) and
    // leaves y alone.
    const Case cases[] = {
        {"world axes", "World", 0, true, 1, {1, 0}, {0, 1}},
        {"world axes turned", "World", 90, true, 1, {0, 1}, {-1, 0}},
        {"the emitter's frame", "Local", 0, true, 1, {c, s}, {-s, c}},
        {"the bolt along the gun", "Local", -90, true, 1, {s, -c}, {c, s}},
        {"mirrored with the gun", "Local", 0, true, -1, {-c, -s}, {-s, c}},
        {"the emitter's own rotation only", "Local", 0, false, -1, {c, s}, {-s, c}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto* gun = GameObject::Create("Gun");
        gun->transform()->SetLocalRotationZ(30);
        gun->transform()->SetLocalScale({k.parentScaleX, 1, 1});
        auto* ps = Make({{"playOnAwake", false},
                         {"startSpeed", 0},
                         {"radius", 0},
                         {"startSize", 0.2},
                         {"startSizeYMultiplier", 10},
                         {"alignment", k.alignment},
                         {"startRotation", k.startRotation},
                         {"mirrorWithHierarchy", k.mirrorWithHierarchy}},
                        gun);
        // Set off from the gun's origin, so the centre check also covers how the parent's turn and
        // mirror move the emitter.
        ps->transform()->SetLocalPosition({1, 0, 0});
        // Emit makes the particle at once, so its quad can be read without running a frame.
        ps->Emit(1);
        std::vector<WorldVertex> v;
        std::vector<int> idx;
        ps->BuildGeometry(v, idx);
        ASSERT_EQ(v.size(), 4u);
        // Corners run around the quad: 0 to 1 is its x side, 0 to 3 its y side, and 2 is opposite
        // 0.
        Vector2 x = v[1].position - v[0].position, y = v[3].position - v[0].position;
        EXPECT_NEAR(x.Magnitude(), 0.2f, 1e-4f);
        // The y multiplier stretches the size of 0.2 tenfold, to 2.
        EXPECT_NEAR(y.Magnitude(), 2.0f, 1e-4f);
        // The dot product of unit vectors is 1 only when they point the same way. A mirrored axis
        // would give -1, so a wrong flip cannot pass.
        EXPECT_NEAR(Vector2::Dot(x.Normalized(), k.xAxis), 1.0f, 1e-4f);
        EXPECT_NEAR(Vector2::Dot(y.Normalized(), k.yAxis), 1.0f, 1e-4f);
        Vector2 centre = (v[0].position + v[2].position) * 0.5f;
        // The position follows the mirrored parent in every case; mirrorWithHierarchy changes the
        // quad's orientation, not where it sits.
        EXPECT_NEAR(Vector2::Distance(centre, gun->transform()->TransformPoint({1, 0, 0})), 0, 1e-4f);
        Rect b = ps->bounds();
        for (auto& corner : v) {
            // Clamping a corner to the bounds changes nothing when it lies inside, so this tests
            // containment with a small tolerance.
            EXPECT_NEAR(std::clamp(corner.position.x, b.x, b.x + b.width), corner.position.x, 1e-4f);
            EXPECT_NEAR(std::clamp(corner.position.y, b.y, b.y + b.height), corner.position.y, 1e-4f);
        }
    }
}

// A cone turned to spray along its local +x under a parent mirrored by a negative x scale: by
// default the mirror turns it to -x; an emitter its owner turns by itself sprays +x, and so do
// its local particles.
TEST_F(ParticleSystemTest, EmitterFollowsTheHierarchyMirrorOrOnlyItsOwnRotation) {
    for (bool follow : {true, false})
        for (const char* space : {"World", "Local"}) {
            SCOPED_TRACE(std::string(space) + (follow ? " following the mirror" : " on its own rotation"));
            auto* owner = GameObject::Create("Owner");
            owner->transform()->SetLocalScale({-1, 1, 1});
            auto* ps = Make({{"rateOverTime", 0},
                             {"bursts", {{{"time", 0}, {"count", 10}}}},
                             {"startSpeed", 2},
                             {"startSize", 0.1},
                             {"angle", 10},
                             {"radius", 0},
                             {"simulationSpace", space},
                             {"mirrorWithHierarchy", follow},
                             {"playOnAwake", false}},
                            owner);
            // The cone opens along local z, and a 90° turn about y carries that to local +x.
            ps->transform()->SetLocalEulerAngles({0, 90, 0});
            ps->Play();
            Step(10);
            ASSERT_EQ(ps->particleCount(), 10);
            Rect b = ps->bounds();
            if (follow) {
                // After 0.2 s at speed 2 the particles are nearly 0.4 units out. The bounds' edge
                // nearest the emitter is tested, so the whole spray has to be on the expected
                // side.
                EXPECT_LT(b.x + b.width, -0.2f);
            } else {
                EXPECT_GT(b.x, 0.2f);
            }
        }
}

/// Counts particle collision messages and what the system saw in that step.
class CollisionProbe : public Behaviour {
public:
    void OnParticleCollision(GameObject* other) override {
        others.push_back(other);
        // Only an object with its own ParticleSystem records event counts; on the floor this
        // branch is skipped and eventCounts stays empty. The events are read inside the message,
        // while those of the current step are still available.
        if (auto* ps = gameObject()->GetComponent<ParticleSystem>()) {
            std::vector<ParticleCollisionEvent> events;
            eventCounts.push_back(ps->GetCollisionEvents(other, events));
        }
    }
    std::vector<GameObject*> others;
    std::vector<int> eventCounts;
};

TEST_F(ParticleSystemTest, CollisionMessageArrivesOnceOnBothSidesThroughTheInjectedQuery) {
    struct Case {
        int particles;
        float lifetimeLoss;
        int messages;      // per side
        int eventsInStep;  // seen by the system's listener
    };
    // The three particles start at one point without speed, so they fall together and hit in the
    // same frame. That must give one message per side, carrying three events.
    for (Case c : {Case{1, 1.0f, 1, 1}, Case{3, 1.0f, 1, 3}}) {
        SCOPED_TRACE(c.particles);
        engine.reset();
        engine = std::make_unique<Engine>();
        auto* floor = GameObject::Create("Floor");
        auto* floorProbe = floor->AddComponent<CollisionProbe>();
        uint32_t maskSeen = 0;
        int queries = 0;
        // A floor along y = -1 on layer mask 0b100.
        ParticleSystem::SetCollisionQuery(
            [&](Vector2 from, Vector2 to, uint32_t mask, Vector2& hit, Vector2& normal, GameObject*& object) {
                ++queries;
                maskSeen = mask;
                // A hit needs the step to start at or above -1 and end below it. A step ending
                // exactly on the floor is left to the next one, so a crossing is reported once.
                if (!(mask & 4u) || from.y < -1 || to.y >= -1) return false;
                // The share of the step travelled before the floor: from -0.9 to -1.1 it is 0.1 /
                // 0.2 = 0.5. The test above guarantees from.y > to.y, so the divisor is never
                // zero.
                float t = (from.y + 1) / (from.y - to.y);
                hit = Vector2::Lerp(from, to, t);
                normal = {0, 1};
                object = floor;
                return true;
            });
        auto* ps = Make({{"rateOverTime", 0},
                         {"bursts", {{{"time", 0}, {"count", c.particles}}}},
                         {"startSpeed", 0},
                         {"radius", 0},
                         {"gravityModifier", 1},
                         {"collisionEnabled", true},
                         {"collidesWith", 4},
                         {"lifetimeLoss", c.lifetimeLoss},
                         {"startLifetime", 5}});
        // Added after the system has started but before any frame runs, so it cannot miss a
        // message.
        auto* selfProbe = ps->gameObject()->AddComponent<CollisionProbe>();
        Step(100);
        EXPECT_GT(queries, 0);
        EXPECT_EQ(maskSeen, 4u);
        ASSERT_EQ(static_cast<int>(selfProbe->others.size()), c.messages);
        EXPECT_EQ(selfProbe->others[0], floor);
        EXPECT_EQ(selfProbe->eventCounts[0], c.eventsInStep);
        ASSERT_EQ(static_cast<int>(floorProbe->others.size()), c.messages);
        EXPECT_EQ(floorProbe->others[0], ps->gameObject());
        // 100 frames are 2 s, well short of the 5 s lifetime, so an empty system means the hit
        // ended the particles and not their age.
        EXPECT_EQ(ps->particleCount(), 0) << "a full lifetime loss ends the particle at the hit";
    }
}

TEST_F(ParticleSystemTest, BouncingParticleStaysAboveTheFloor) {
    ParticleSystem::SetCollisionQuery(
        [](Vector2 from, Vector2 to, uint32_t, Vector2& hit, Vector2& normal, GameObject*& object) {
            // A step starting below the floor reports no hit, so a particle that slipped through
            // would keep falling and lowest would show it.
            if (from.y < 0 || to.y >= 0) return false;
            hit = Vector2::Lerp(from, to, from.y / (from.y - to.y));
            normal = {0, 1};
            // The hit names no object: the bounce has to work from the point and normal alone,
            // with nobody to send a message to.
            object = nullptr;
            return true;
        });
    auto* ps = Make({{"rateOverTime", 0},
                     {"bursts", {{{"time", 0}, {"count", 1}}}},
                     {"startSpeed", 0},
                     {"radius", 0},
                     {"gravityModifier", 1},
                     {"collisionEnabled", true},
                     {"bounce", 0.5},
                     {"startLifetime", 10},
                     {"simulationSpace", "World"},
                     {"playOnAwake", false}});
    ps->transform()->SetPosition({0, 1, 0});
    ps->Play();
    float lowest = 1;
    for (int i = 0; i < 150; ++i) {
        Step(1);
        // The 3 s run is inside the 10 s lifetime, so the particle must survive every bounce; this
        // also guards the index below.
        ASSERT_EQ(ps->particleCount(), 1);
        lowest = std::min(lowest, ps->particles()[0].position.y);
    }
    EXPECT_GE(lowest, 0.0f);
}

// A flame born inside a box (the physics rays' rule: a cast that starts inside reports the box at
// its start point) tells of the box once and then passes out of it, or dies with a full lifetime
// loss; once out, it hits the box again only by coming back into it.
TEST_F(ParticleSystemTest, AParticleBornInsideAColliderCollidesOnceAndPassesOut) {
    GameObject* box = GameObject::Create("Box");
    ParticleSystem::SetCollisionQuery(
        [box](Vector2 from, Vector2 to, uint32_t, Vector2& hit, Vector2& normal, GameObject*& object) {
            auto inside = [](Vector2 p) { return std::abs(p.x) < 1 && std::abs(p.y) < 1; };
            object = box;
            if (inside(from)) {
                // A start inside gives a hit at the start point with a normal against the motion.
                // Bouncing off such a hit would turn the particle around on every step and trap it
                // in the box.
                hit = from;
                normal = (from - to).Normalized();
                return true;
            }
            if (!inside(to)) return false;
            // Picks the side being entered by where the step starts. From 1.02 to 0.98 the share
            // is 0.02 / 0.04 = 0.5; on the left both differences are negative and the ratio comes
            // out the same.
            float t = from.x > 1 ? (from.x - 1) / (from.x - to.x) : (from.x + 1) / (from.x - to.x);
            hit = Vector2::Lerp(from, to, t);
            normal = {from.x > 1 ? 1.0f : -1.0f, 0};
            return true;
        });
    for (float loss : {0.0f, 1.0f}) {
        SCOPED_TRACE(loss);
        auto* ps = Make({{"rateOverTime", 0},
                         {"bursts", {{{"time", 0}, {"count", 1}}}},
                         {"shape", "Circle"},
                         {"radius", 0},
                         {"startSpeed", 1},
                         {"startLifetime", 10},
                         {"collisionEnabled", true},
                         {"lifetimeLoss", loss},
                         {"simulationSpace", "World"},
                         {"playOnAwake", false}});
        ps->transform()->SetPosition({0.5f, 0, 0});
        ps->Play();
        int events = 0;
        // 20 frames at speed 1 cover 0.4 units, so from x = 0.5 the particle is still inside the
        // box throughout. The query reports a hit for each step, yet the sum over all frames must
        // be one event.
        for (int frame = 0; frame < 20; ++frame) {
            Step(1);
            events += static_cast<int>(ps->collisionEvents().size());
        }
        EXPECT_EQ(events, 1);
        // With full loss the first hit kills the particle, so there is none left to follow out of
        // the box.
        if (loss == 1) {
            EXPECT_EQ(ps->particleCount(), 0);
            continue;
        }
        ASSERT_EQ(ps->particleCount(), 1);
        Vector2 start = ps->particles()[0].position;
        Step(150);  // 3 s at 1 unit a second: out of the box whichever way it flew
        ASSERT_EQ(ps->particleCount(), 1);
        Vector2 p = ps->particles()[0].position;
        EXPECT_TRUE(std::abs(p.x) > 1 || std::abs(p.y) > 1) << p.x << ", " << p.y;
        // 3 s at speed 1 is 3 units in a straight line; a particle slowed or turned by the box
        // would fall short of 2.5.
        EXPECT_GT(Vector2::Distance(p, start), 2.5f) << "it kept its speed and direction";

        // Sent back in from outside, it hits the box's side as any particle would.
        ps->Clear();
        // Half a unit from the side at x = 1, the particle arrives after about 25 of the 50
        // frames, which leaves time for a wrong second hit to show after the bounce.
        ps->transform()->SetPosition({1.5f, 0, 0});
        ps->shape = ParticleShape::Cone;
        ps->transform()->SetLocalEulerAngles({0, -90, 0});  // sprays -x
        ps->Emit(1);
        events = 0;
        for (int frame = 0; frame < 50; ++frame) {
            Step(1);
            events += static_cast<int>(ps->collisionEvents().size());
        }
        EXPECT_EQ(events, 1);
        EXPECT_GT(ps->particles()[0].position.x, 1.0f) << "bounced off the side";
    }
}

}  // namespace
