// Steps one scene twice, straight on Box2D and through the physics layer with scene objects,
// transforms and callbacks, interleaving the steps so both see the same machine state:
// 13 ragdolls of 14 parts joined by 13 limited hinges, standing and falling on the ground,
// plus 300 boxes, at 0.02 s with 8 velocity and 3 position iterations.
#include <box2d/box2d.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

using namespace Platform;

// Counts heap allocations, to show the layer's steady-state step allocates nothing.
static std::atomic<long> g_allocations{0};
void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kRagdolls = 13, kBoxes = 300, kWarmSteps = 20;
constexpr float kDt = 0.02f;

/// A part: centre relative to the ragdoll root, size, parent part and the joint point.
struct Part {
    const char* name;
    float x, y, w, h;
    int parent;
    float jx, jy;
};
// Torso first; every other part hangs from an earlier one.
const Part kParts[14] = {
    {"torso", 0, 2.0f, 0.5f, 0.9f, -1, 0, 0},
    {"head", 0, 2.7f, 0.35f, 0.35f, 0, 0, 2.45f},
    {"upperArmL", -0.4f, 2.2f, 0.2f, 0.5f, 0, -0.3f, 2.4f},
    {"lowerArmL", -0.4f, 1.7f, 0.18f, 0.5f, 2, -0.4f, 1.95f},
    {"handL", -0.4f, 1.35f, 0.15f, 0.2f, 3, -0.4f, 1.45f},
    {"upperArmR", 0.4f, 2.2f, 0.2f, 0.5f, 0, 0.3f, 2.4f},
    {"lowerArmR", 0.4f, 1.7f, 0.18f, 0.5f, 5, 0.4f, 1.95f},
    {"handR", 0.4f, 1.35f, 0.15f, 0.2f, 6, 0.4f, 1.45f},
    {"thighL", -0.15f, 1.25f, 0.22f, 0.6f, 0, -0.15f, 1.55f},
    {"shinL", -0.15f, 0.65f, 0.2f, 0.6f, 8, -0.15f, 0.95f},
    {"footL", -0.1f, 0.25f, 0.3f, 0.15f, 9, -0.15f, 0.35f},
    {"thighR", 0.15f, 1.25f, 0.22f, 0.6f, 0, 0.15f, 1.55f},
    {"shinR", 0.15f, 0.65f, 0.2f, 0.6f, 11, 0.15f, 0.95f},
    {"footR", 0.2f, 0.25f, 0.3f, 0.15f, 12, 0.15f, 0.35f},
};

float RagdollX(int r) { return -30.0f + 5.0f * static_cast<float>(r); }
// Odd ragdolls start tilted so they fall; even ones stand.
float RagdollTilt(int r) { return r % 2 ? 0.3f : 0.0f; }
Vector2 BoxPos(int i) { return {-30.0f + 0.7f * static_cast<float>(i % 90), 6.0f + 0.7f * static_cast<float>(i / 90)}; }

// The raw world is a copy of the layer's world made in the same creation order (bodies, then
// the ground's fixture, then the parts' fixtures, then joints), so the two simulations run in
// lockstep and the ratio compares the same work.
void CloneInto(b2World& from, b2World& to) {
    std::vector<b2Body*> bodies;
    for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) bodies.insert(bodies.begin(), b);
    std::vector<std::pair<b2Body*, b2Body*>> map;
    for (b2Body* b : bodies) {
        b2BodyDef d;
        d.type = b->GetType();
        d.position = b->GetPosition();
        d.angle = b->GetAngle();
        d.angularDamping = b->GetAngularDamping();
        d.linearDamping = b->GetLinearDamping();
        map.push_back({b, to.CreateBody(&d)});
    }
    auto copyFixtures = [](b2Body* src, b2Body* dst) {
        std::vector<b2Fixture*> fs;
        for (b2Fixture* f = src->GetFixtureList(); f; f = f->GetNext()) fs.insert(fs.begin(), f);
        for (b2Fixture* f : fs) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            dst->CreateFixture(&fd);
        }
    };
    for (auto& [src, dst] : map)
        if (src->GetType() == b2_staticBody) copyFixtures(src, dst);
    for (auto& [src, dst] : map)
        if (src->GetType() != b2_staticBody) copyFixtures(src, dst);
    auto find = [&](b2Body* b) {
        for (auto& [src, dst] : map)
            if (src == b) return dst;
        return static_cast<b2Body*>(nullptr);
    };
    std::vector<b2Joint*> joints;
    for (b2Joint* j = from.GetJointList(); j; j = j->GetNext()) joints.insert(joints.begin(), j);
    for (b2Joint* j : joints) {
        auto* r = static_cast<b2RevoluteJoint*>(j);
        b2RevoluteJointDef jd;
        jd.bodyA = find(r->GetBodyA());
        jd.bodyB = find(r->GetBodyB());
        jd.localAnchorA = r->GetLocalAnchorA();
        jd.localAnchorB = r->GetLocalAnchorB();
        jd.referenceAngle = r->GetReferenceAngle();
        jd.enableLimit = r->IsLimitEnabled();
        jd.lowerAngle = r->GetLowerLimit();
        jd.upperAngle = r->GetUpperLimit();
        to.CreateJoint(&jd);
    }
}

/// A receiver on every part and box, as the game has.
class ContactCounter : public Behaviour {
public:
    static inline long enters = 0, stays = 0, exits = 0;
    void OnCollisionEnter2D(Collision2D&) override { ++enters; }
    void OnCollisionStay2D(Collision2D&) override { ++stays; }
    void OnCollisionExit2D(Collision2D&) override { ++exits; }
};

void BuildOurs() {
    auto* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider2D>()->SetSize({200, 1});
    for (int r = 0; r < kRagdolls; ++r) {
        auto* root = GameObject::Create("Ragdoll");
        root->transform()->SetPosition({RagdollX(r), 0, 0});
        root->transform()->SetLocalRotationZ(ToDegrees(RagdollTilt(r)));
        Rigidbody2D* bodies[14];
        for (int i = 0; i < 14; ++i) {
            const Part& p = kParts[i];
            auto* g = GameObject::Create(p.name, root);
            g->transform()->SetLocalPosition({p.x, p.y, 0});
            bodies[i] = g->AddComponent<Rigidbody2D>();
            g->AddComponent<BoxCollider2D>()->SetSize({p.w, p.h});
            g->AddComponent<ContactCounter>();
            if (p.parent >= 0) {
                auto* j = g->AddComponent<HingeJoint2D>();
                j->SetConnectedBody(bodies[p.parent]);
                j->SetAnchor({p.jx - p.x, p.jy - p.y});
                j->SetUseLimits(true);
                j->SetLimits({-34.377f, 34.377f});
            }
        }
    }
    for (int i = 0; i < kBoxes; ++i) {
        auto* g = GameObject::Create("Box");
        g->transform()->SetPosition({BoxPos(i).x, BoxPos(i).y, 0});
        g->AddComponent<Rigidbody2D>();
        g->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
        g->AddComponent<ContactCounter>();
    }
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
    int steps = argc > 1 ? std::atoi(argv[1]) : 500;
    if (steps <= 0) steps = 500;
    Engine engine;
    BuildOurs();
    PhysicsWorld& ours = PhysicsWorld::Get();
    ours.Sync();
    b2World raw(b2Vec2(0, -9.81f));
    CloneInto(ours.world(), raw);
    for (int i = 0; i < kWarmSteps; ++i) {
        raw.Step(kDt, 8, 3);
        ours.OnFixedStep(kDt);
    }
    std::chrono::steady_clock::duration tRaw{}, tOurs{};
    long ourAllocations = 0, lateAllocations = 0;
    for (int i = 0; i < steps; ++i) {
        auto a = std::chrono::steady_clock::now();
        raw.Step(kDt, 8, 3);
        auto b = std::chrono::steady_clock::now();
        long before = g_allocations;
        ours.OnFixedStep(kDt);
        ourAllocations += g_allocations - before;
        if (i >= steps / 2) lateAllocations += g_allocations - before;
        auto c = std::chrono::steady_clock::now();
        tRaw += b - a;
        tOurs += c - b;
    }
    double rawStep = Seconds(tRaw) / steps * 1e6, ourStep = Seconds(tOurs) / steps * 1e6;
    std::printf("bodies %d, joints %d, contacts raw %d ours %d\n", raw.GetBodyCount(), raw.GetJointCount(),
                raw.GetContactCount(), ours.world().GetContactCount());
    auto awake = [](b2World& w) {
        int n = 0;
        for (b2Body* b = w.GetBodyList(); b; b = b->GetNext()) n += b->IsAwake() && b->GetType() == b2_dynamicBody;
        return n;
    };
    std::printf("awake bodies at the end: raw %d ours %d\n", awake(raw), awake(ours.world()));
    auto checksum = [](b2World& w) {
        double sum = 0;
        for (b2Body* b = w.GetBodyList(); b; b = b->GetNext()) sum += b->GetPosition().x + 3.0 * b->GetPosition().y;
        return sum;
    };
    std::printf("lockstep check (sum of positions): raw %.6f ours %.6f\n", checksum(raw), checksum(ours.world()));
    std::printf("heap allocations in our steps: %ld over %d steps, %ld in the second half\n", ourAllocations, steps,
                lateAllocations);
    std::printf("callbacks: %ld enters, %ld stays, %ld exits\n", ContactCounter::enters, ContactCounter::stays,
                ContactCounter::exits);
    std::printf("raw Box2D step %.1f us, our step %.1f us, ratio %.3f (goal <= 1.3)\n", rawStep, ourStep,
                ourStep / rawStep);
    return 0;
}
