// Steps each scene twice, straight on Box2D and through the physics layer with scene objects,
// transforms and callbacks, interleaving the steps so both see the same machine state. The raw
// world is a clone of the layer's, so both simulations run in lockstep (the checksums show it).
//
//   classic   13 ragdolls of 14 parts (13 limited hinges each), standing and falling, plus 300 boxes
//   scaling   13, 50, 100 and 200 ragdolls: spread out and all awake (sleeping off), spread out at
//             rest (every body asleep), and piled in a pit
//   rebuild   200 boxes resting on the ground and in a water zone, each made narrower or wider
//             every step (a rebuild per box per step; the contacts go on); then the zone resized
//             every step instead
//
// Usage: bench_physics [classic|scaling|rebuild|all] [--steps N] [--no-ccd] [--sizes 13,50,...]
//                      [--states awake,rest,piled]
// 0.02 s steps, 8 velocity and 3 position iterations.
#include <box2d/box2d.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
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

// The raw world is a copy of the layer's world made in the same creation order (bodies, then
// the static fixtures, then the others, then joints), so the two simulations run in lockstep.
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
            fd.isSensor = f->IsSensor();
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
    void OnTriggerEnter2D(Collider2D*) override { ++enters; }
    void OnTriggerExit2D(Collider2D*) override { ++exits; }
};

void StaticBox(Vector2 center, Vector2 size) {
    auto* g = GameObject::Create("Ground");
    g->transform()->SetPosition({center.x, center.y, 0});
    g->AddComponent<BoxCollider2D>()->SetSize(size);
}

void Ragdoll(Vector2 at, float tiltDegrees) {
    auto* root = GameObject::Create("Ragdoll");
    root->transform()->SetPosition({at.x, at.y, 0});
    root->transform()->SetLocalRotationZ(tiltDegrees);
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

void BuildClassic() {
    StaticBox({0, -0.5f}, {200, 1});
    for (int r = 0; r < 13; ++r) Ragdoll({-30.0f + 5.0f * static_cast<float>(r), 0}, r % 2 ? 0.3f * kRadToDeg : 0);
    for (int i = 0; i < 300; ++i) {
        auto* g = GameObject::Create("Box");
        g->transform()->SetPosition(
            {-30.0f + 0.7f * static_cast<float>(i % 90), 6.0f + 0.7f * static_cast<float>(i / 90), 0});
        g->AddComponent<Rigidbody2D>();
        g->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
        g->AddComponent<ContactCounter>();
    }
}

// Spread out: 4 units apart on a long ground, dropped from 1 unit, every other one tilted.
void BuildSpread(int n) {
    float width = 4.0f * static_cast<float>(n) + 40;
    StaticBox({0, -0.5f}, {width, 1});
    for (int r = 0; r < n; ++r)
        Ragdoll({4.0f * (static_cast<float>(r) - 0.5f * static_cast<float>(n)), 1}, r % 2 ? 25.0f : -8.0f);
}

// Piled: columns of up to ten ragdolls 1.6 units apart dropped into a walled pit.
void BuildPiled(int n) {
    int cols = (n + 9) / 10;
    float pit = 1.6f * static_cast<float>(cols) + 1;
    StaticBox({0, -0.5f}, {pit + 4, 1});
    StaticBox({-0.5f * pit - 0.5f, 10}, {1, 21});
    StaticBox({0.5f * pit + 0.5f, 10}, {1, 21});
    for (int r = 0; r < n; ++r) {
        int c = r % cols, row = r / cols;
        float x = -0.5f * pit + 1.3f + 1.6f * static_cast<float>(c) + 0.1f * static_cast<float>(row % 3);
        Ragdoll({x, 0.2f + 3.2f * static_cast<float>(row)}, static_cast<float>((r * 37) % 60 - 30));
    }
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

int Awake(b2World& w) {
    int n = 0;
    for (b2Body* b = w.GetBodyList(); b; b = b->GetNext()) n += b->IsAwake() && b->GetType() == b2_dynamicBody;
    return n;
}

double Checksum(b2World& w) {
    double sum = 0;
    for (b2Body* b = w.GetBodyList(); b; b = b->GetNext()) sum += b->GetPosition().x + 3.0 * b->GetPosition().y;
    return sum;
}

struct Options {
    int steps = 300;
    bool ccd = true;
    std::vector<int> sizes{13, 50, 100, 200};
    std::string states = "awake,rest,piled";
    bool Has(const char* state) const { return states.find(state) != std::string::npos; }
};

struct Result {
    double raw = 0, ours = 0;  // microseconds per step
    long rawAllocations = 0, ourAllocations = 0;
    int awakeStart = 0, awakeEnd = 0, bodies = 0, contacts = 0;
    bool lockstep = true;
};

/// Builds a scene in a fresh engine, clones it, warms both worlds up and times them.
/// warm: steps before timing (negative: as many, then every body is put to sleep).
/// perStep: scene work done outside the timing before each of our steps (and its raw twin).
template <class Build, class PerStep>
Result Measure(const Options& o, Build&& build, int warm, bool sleeping, PerStep&& perStep) {
    Engine engine;
    build();
    PhysicsWorld& ours = PhysicsWorld::Get();
    ours.Sync();
    b2World raw(b2Vec2(0, -9.81f));
    CloneInto(ours.world(), raw);
    for (b2World* w : {&ours.world(), &raw}) {
        w->SetAllowSleeping(sleeping);
        w->SetContinuousPhysics(o.ccd);
    }
    auto step = [&](Result* r) {
        perStep(raw);
        auto a = std::chrono::steady_clock::now();
        long before = g_allocations;
        raw.Step(kDt, 8, 3);
        long mid = g_allocations;
        auto b = std::chrono::steady_clock::now();
        ours.OnFixedStep(kDt);
        auto c = std::chrono::steady_clock::now();
        if (r) {
            r->raw += Seconds(b - a);
            r->ours += Seconds(c - b);
            r->rawAllocations += mid - before;
            r->ourAllocations += g_allocations - mid;
        }
    };
    for (int i = 0; i < std::abs(warm); ++i) step(nullptr);
    // Resting ragdolls may keep trembling at their limits for minutes: put the rest to sleep.
    if (warm < 0)
        for (b2World* w : {&ours.world(), &raw})
            for (b2Body* b = w->GetBodyList(); b; b = b->GetNext()) b->SetAwake(false);
    Result r;
    r.awakeStart = Awake(raw);
    // A first timed pass settles the buffers; only the second is reported.
    Result discard;
    for (int i = 0; i < o.steps / 4; ++i) step(&discard);
    for (int i = 0; i < o.steps; ++i) step(&r);
    r.raw = r.raw / o.steps * 1e6;
    r.ours = r.ours / o.steps * 1e6;
    r.awakeEnd = Awake(raw);
    r.bodies = raw.GetBodyCount();
    r.contacts = raw.GetContactCount();
    r.lockstep = Checksum(raw) == Checksum(ours.world()) && Awake(raw) == Awake(ours.world());
    return r;
}

void NoWork(b2World&) {}

// Allocations are totals over the timed steps: Box2D's own (raw) and all of ours (Box2D's included).
void Print(const char* name, int n, const Result& r) {
    std::printf("%-8s %4d %6d %6d %5d->%-5d %9.1f %9.1f %7.3f %8ld %8ld%s\n", name, n, r.bodies, r.contacts,
                r.awakeStart, r.awakeEnd, r.raw, r.ours, r.ours / r.raw, r.rawAllocations, r.ourAllocations,
                r.lockstep ? "" : "  (out of lockstep)");
}

void Header() {
    std::printf("%-8s %4s %6s %6s %11s %9s %9s %7s %8s %8s\n", "scene", "n", "bodies", "cntcts", "awake", "raw us",
                "ours us", "ratio", "raw allc", "our allc");
}

void RunClassic(const Options& o) {
    Header();
    Result r = Measure(o, BuildClassic, 20, true, NoWork);
    Print("classic", 13, r);
    std::printf("callbacks: %ld enters, %ld stays, %ld exits\n", ContactCounter::enters, ContactCounter::stays,
                ContactCounter::exits);
}

void RunScaling(const Options& o) {
    Header();
    double worst = 0;
    auto spread = [](int n) { return [n] { BuildSpread(n); }; };
    auto piled = [](int n) { return [n] { BuildPiled(n); }; };
    for (int n : o.sizes) {
        std::vector<Result> results;
        auto run = [&](const char* state, auto build, int warm, bool sleeping) {
            if (!o.Has(state)) return;
            results.push_back(Measure(o, build, warm, sleeping, NoWork));
            Print(state, n, results.back());
        };
        run("awake", spread(n), 20, false);
        run("rest", spread(n), -300, true);
        run("piled", piled(n), 150, true);
        for (const Result& r : results) worst = std::max(worst, r.ours / r.raw);
    }
    std::printf("worst ratio %.3f (goal <= 1.15)\n", worst);
}

// 200 boxes resting on the ground and in a water zone. "rebuild": each box is made narrower or
// wider every step; "rezone": the zone (a static trigger) is made lower or higher every step.
// The layer rebuilds the shapes; raw Box2D destroys and re-creates the fixtures.
void RunRebuild(const Options& o, bool zone) {
    constexpr int kCount = 200;
    std::vector<BoxCollider2D*> cols;
    BoxCollider2D* water = nullptr;
    int tick = 0;
    long enters = 0, exits = 0;
    auto build = [&] {
        StaticBox({0, -0.5f}, {400, 1});
        auto* w = GameObject::Create("Water");
        w->transform()->SetPosition({0, 1, 0});
        water = w->AddComponent<BoxCollider2D>();
        water->SetSize({400, 3});
        water->SetIsTrigger(true);
        for (int i = 0; i < kCount; ++i) {
            auto* g = GameObject::Create("Box");
            g->transform()->SetPosition({-150.0f + 1.5f * static_cast<float>(i), 0.5f, 0});
            g->AddComponent<Rigidbody2D>();
            auto* c = g->AddComponent<BoxCollider2D>();
            c->SetSize({1, 1});
            g->AddComponent<ContactCounter>();
            cols.push_back(c);
        }
    };
    auto resize = [&](b2World& raw) {
        if (++tick == 2) enters = ContactCounter::enters, exits = ContactCounter::exits;  // after the first touch
        float s = tick % 2 ? 1.0f : 0.98f;
        if (zone) water->SetSize({400, 3 * s});
        else
            for (BoxCollider2D* c : cols) c->SetSize({s, 1});  // the width: they keep resting
        for (b2Body* b = raw.GetBodyList(); b; b = b->GetNext()) {
            b2Fixture* f = b->GetFixtureList();
            if (!f || (zone != f->IsSensor()) || (!zone && b->GetType() != b2_dynamicBody)) continue;
            b2FixtureDef fd;
            b2PolygonShape box;
            if (zone) box.SetAsBox(200, 1.5f * s, b2Vec2(0, 0), 0);
            else box.SetAsBox(0.5f * s, 0.5f);
            fd.shape = &box;
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.isSensor = f->IsSensor();
            b->DestroyFixture(f);
            b->CreateFixture(&fd);
        }
    };
    Header();
    Result r = Measure(o, build, 50, true, resize);
    Print(zone ? "rezone" : "rebuild", kCount, r);
    std::printf("callbacks while resizing: %ld enters, %ld exits\n", ContactCounter::enters - enters,
                ContactCounter::exits - exits);
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    std::string what = "all";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--steps" && i + 1 < argc) o.steps = std::max(10, std::atoi(argv[++i]));
        else if (a == "--no-ccd") o.ccd = false;
        else if (a == "--states" && i + 1 < argc) o.states = argv[++i];
        else if (a == "--sizes" && i + 1 < argc) {
            o.sizes.clear();
            for (char* p = std::strtok(argv[++i], ","); p; p = std::strtok(nullptr, ","))
                o.sizes.push_back(std::atoi(p));
        } else what = a;
    }
    std::printf("continuous collision %s, %d timed steps per scene\n", o.ccd ? "on" : "off", o.steps);
    if (what == "classic" || what == "all") RunClassic(o);
    if (what == "scaling" || what == "all") RunScaling(o);
    if (what == "rebuild" || what == "all") {
        RunRebuild(o, false);
        RunRebuild(o, true);
    }
    return 0;
}
