// Steps one scene twice, straight on Box2D and through the physics layer with scene objects,
// transforms and callbacks, interleaving the steps so both see the same machine state:
// 13 ragdolls of 14 parts joined by 13 limited hinges, standing and falling on the ground,
// plus 300 boxes, at 0.02 s with 8 velocity and 3 position iterations.
#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

using namespace Platform;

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
    {"torso", 0, 2.0f, 0.5f, 0.9f, -1, 0, 0},       {"head", 0, 2.7f, 0.35f, 0.35f, 0, 0, 2.45f},
    {"upperArmL", -0.4f, 2.2f, 0.2f, 0.5f, 0, -0.3f, 2.4f}, {"lowerArmL", -0.4f, 1.7f, 0.18f, 0.5f, 2, -0.4f, 1.95f},
    {"handL", -0.4f, 1.35f, 0.15f, 0.2f, 3, -0.4f, 1.45f},  {"upperArmR", 0.4f, 2.2f, 0.2f, 0.5f, 0, 0.3f, 2.4f},
    {"lowerArmR", 0.4f, 1.7f, 0.18f, 0.5f, 5, 0.4f, 1.95f}, {"handR", 0.4f, 1.35f, 0.15f, 0.2f, 6, 0.4f, 1.45f},
    {"thighL", -0.15f, 1.25f, 0.22f, 0.6f, 0, -0.15f, 1.55f}, {"shinL", -0.15f, 0.65f, 0.2f, 0.6f, 8, -0.15f, 0.95f},
    {"footL", -0.1f, 0.25f, 0.3f, 0.15f, 9, -0.15f, 0.35f},   {"thighR", 0.15f, 1.25f, 0.22f, 0.6f, 0, 0.15f, 1.55f},
    {"shinR", 0.15f, 0.65f, 0.2f, 0.6f, 11, 0.15f, 0.95f},    {"footR", 0.2f, 0.25f, 0.3f, 0.15f, 12, 0.15f, 0.35f},
};

float RagdollX(int r) { return -30.0f + 5.0f * static_cast<float>(r); }
// Odd ragdolls start tilted so they fall; even ones stand.
float RagdollTilt(int r) { return r % 2 ? 0.3f : 0.0f; }
b2Vec2 BoxPos(int i) { return {-30.0f + 0.7f * static_cast<float>(i % 90), 6.0f + 0.7f * static_cast<float>(i / 90)}; }

b2Vec2 Rotate(b2Vec2 p, float a) {
    return {std::cos(a) * p.x - std::sin(a) * p.y, std::sin(a) * p.x + std::cos(a) * p.y};
}

void BuildRaw(b2World& w) {
    b2BodyDef gd;
    gd.position.Set(0, -0.5f);
    b2PolygonShape gs;
    gs.SetAsBox(100, 0.5f);
    w.CreateBody(&gd)->CreateFixture(&gs, 0);
    for (int r = 0; r < kRagdolls; ++r) {
        b2Body* bodies[14];
        for (int i = 0; i < 14; ++i) {
            const Part& p = kParts[i];
            b2BodyDef d;
            d.type = b2_dynamicBody;
            d.position = b2Vec2(RagdollX(r), 0) + Rotate({p.x, p.y}, RagdollTilt(r));
            d.angle = RagdollTilt(r);
            bodies[i] = w.CreateBody(&d);
            b2PolygonShape s;
            s.SetAsBox(p.w / 2, p.h / 2);
            b2FixtureDef fd;
            fd.shape = &s;
            fd.density = 1;
            fd.friction = 0.4f;
            bodies[i]->CreateFixture(&fd);
            if (p.parent >= 0) {
                b2RevoluteJointDef jd;
                jd.Initialize(bodies[p.parent], bodies[i], b2Vec2(RagdollX(r), 0) + Rotate({p.jx, p.jy}, RagdollTilt(r)));
                jd.enableLimit = true;
                jd.lowerAngle = -0.6f;
                jd.upperAngle = 0.6f;
                w.CreateJoint(&jd);
            }
        }
    }
    for (int i = 0; i < kBoxes; ++i) {
        b2BodyDef d;
        d.type = b2_dynamicBody;
        d.position = BoxPos(i);
        b2PolygonShape s;
        s.SetAsBox(0.25f, 0.25f);
        b2FixtureDef fd;
        fd.shape = &s;
        fd.density = 1;
        fd.friction = 0.4f;
        w.CreateBody(&d)->CreateFixture(&fd);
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
        root->transform()->SetLocalRotationZ(RagdollTilt(r) * 57.29578f);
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
    b2World raw(b2Vec2(0, -9.81f));
    BuildRaw(raw);
    Engine engine;
    BuildOurs();
    PhysicsWorld& ours = PhysicsWorld::Get();
    for (int i = 0; i < kWarmSteps; ++i) {
        raw.Step(kDt, 8, 3);
        ours.OnFixedStep(kDt);
    }
    std::chrono::steady_clock::duration tRaw{}, tOurs{};
    for (int i = 0; i < steps; ++i) {
        auto a = std::chrono::steady_clock::now();
        raw.Step(kDt, 8, 3);
        auto b = std::chrono::steady_clock::now();
        ours.OnFixedStep(kDt);
        auto c = std::chrono::steady_clock::now();
        tRaw += b - a;
        tOurs += c - b;
    }
    double rawStep = Seconds(tRaw) / steps * 1e6, ourStep = Seconds(tOurs) / steps * 1e6;
    std::printf("bodies %d, joints %d, contacts raw %d ours %d\n", raw.GetBodyCount(), raw.GetJointCount(),
                raw.GetContactCount(), ours.world().GetContactCount());
    std::printf("callbacks: %ld enters, %ld stays, %ld exits\n", ContactCounter::enters, ContactCounter::stays,
                ContactCounter::exits);
    std::printf("raw Box2D step %.1f us, our step %.1f us, ratio %.3f (goal <= 1.3)\n", rawStep, ourStep,
                ourStep / rawStep);
    return 0;
}
