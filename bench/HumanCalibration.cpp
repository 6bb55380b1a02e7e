// Tuning runs of the ragdoll human on the engine as the game uses it, headless on the fixed
// 0.02 s step: stand still, walk each way, fall from 2, 5 and 10 units, be dragged by the head
// and let go, stand on slopes. Prints one line of figures per run; run it after changing the
// human's template, the character tables or the solver settings.
//
//   build/bin/bench_HumanCalibration [character]   (TomatoMan unless named)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/HumanBenchWorld.h"
#include "framework/EnumNames.h"
#include "framework/GameDataMgr.h"
#include "framework/GameEvents.h"
#include "framework/GameMgr.h"
#include "framework/GeneralVariables.h"
#include "framework/LayermaskConfig.h"
#include "framework/SpriteMgr.h"
#include "humans/BaseBodyPartController.h"
#include "humans/HumanController.h"
#include "humans/HumansTypes.h"
#include "platform/assets/Instantiator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RelativeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "weapons/WeaponsTypes.h"

using namespace Platform;
using namespace Tumbleworks;
using namespace VexaFramework;

using namespace HumanBench;

namespace {

Vector2 Pos(const Component* c) {
    Vector3 p = c->transform()->position();
    return {p.x, p.y};
}

/// What a run records about one human.
struct Watch {
    explicit Watch(HumanController* human) : h(human) {}
    HumanController* h;
    float minMargin = 1e9f;  // head height above the hips
    float minHead = 1e9f, maxHead = -1e9f;
    float minX = 1e9f, maxX = -1e9f;
    float uprightTime = 0, time = 0;
    float maxStretch = 0;  // a part's distance to its parent over its rest distance
    std::string maxStretchPart;
    int overStretched = 0;   // samples in which a resume would tear a part off
    float maxLoadShare = 0;  // the largest hinge reaction over its break force
    std::string maxLoadPart;

    void Sample() {
        Vector2 head = Pos(h), hips = Pos(h->trLowerBody.Get());
        float margin = head.y - hips.y;
        minMargin = std::min(minMargin, margin);
        minHead = std::min(minHead, head.y);
        maxHead = std::max(maxHead, head.y);
        minX = std::min(minX, head.x);
        maxX = std::max(maxX, head.x);
        time += kDt;
        if (margin > 0) uprightTime += kDt;
        float worst = 0;
        for (auto& ref : h->bodyParts) {
            BaseBodyPartController* p = ref.Get();
            HingeJoint2D* hinge = p ? p->hingeJoint2d.Get() : nullptr;
            if (!hinge || !hinge->connectedBody() || p->defDistaneHingeJointConnected <= 0) continue;
            float d = (Pos(p) - Pos(hinge->connectedBody())).Magnitude() / p->defDistaneHingeJointConnected;
            worst = std::max(worst, d);
            if (d > 1.4f && std::getenv("TRACE") && static_cast<int>(time / kDt) % 25 == 0)
                std::printf(
                    "    %s angle %.1f limits [%.0f, %.0f] at (%.2f, %.2f) parent (%.2f, %.2f) anchors (%.2f, %.2f) "
                    "(%.2f, %.2f)\n",
                    p->gameObject()->name.c_str(), hinge->jointAngle(), hinge->limits().min, hinge->limits().max,
                    Pos(p).x, Pos(p).y, Pos(hinge->connectedBody()).x, Pos(hinge->connectedBody()).y,
                    hinge->worldAnchor().x, hinge->worldAnchor().y, hinge->connectedWorldAnchor().x,
                    hinge->connectedWorldAnchor().y);
            if (d > maxStretch) {
                maxStretch = d;
                maxStretchPart = p->gameObject()->name;
            }
            if (hinge->breakForce() > 0) {
                float share = hinge->reactionForce().Magnitude() / hinge->breakForce();
                if (share > maxLoadShare) {
                    maxLoadShare = share;
                    maxLoadPart = p->gameObject()->name;
                }
            }
        }
        if (worst > BaseBodyPartController::kMaxStretch) {
            ++overStretched;
            if (std::getenv("TRACE"))
                std::printf("  t=%.2f over %.2f head (%.2f, %.2f) hips y %.2f ground %d\n", time, worst, head.x, head.y,
                            hips.y, h->IsOnGround());
        }
    }
    int Torn() const {
        int n = 0;
        for (auto& p : h->bodyParts)
            if (p && p->isBreaked) ++n;
        return n;
    }
    void Print(const char* run) const {
        std::printf(
            "%-18s upright %5.1f%%  head-hips min %5.2f  head y %5.2f..%5.2f  head x %6.2f..%6.2f  stretch %4.2f (%s, "
            "%.1f%% over)  load %4.2f (%s)  torn %d  %s  %s\n",
            run, 100 * uprightTime / std::max(time, kDt), minMargin, minHead, maxHead, minX, maxX, maxStretch,
            maxStretchPart.empty() ? "-" : maxStretchPart.c_str(), 100.0f * overStretched * kDt / std::max(time, kDt),
            maxLoadShare, maxLoadPart.empty() ? "-" : maxLoadPart.c_str(), Torn(), h->isDied ? "dead" : "alive",
            h->IsOnGround() ? "on ground" : "in air");
    }
};

void Run(Watch& w, World& world, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) {
        world.Step();
        w.Sample();
    }
}

void Stand(ObjectID id) {
    World world;
    Watch w(world.Drop(id, {0, 0}));
    Run(w, world, 10);
    w.Print("stand 10 s");
}

void Walk(ObjectID id, float walkSeconds) {
    World world;
    Watch w(world.Drop(id, {0, 0}));
    Run(w, world, 1);
    for (float dir : {1.0f, -1.0f}) {
        Watch leg(w.h);
        float x0 = Pos(w.h).x;
        w.h->OnJoystickHold({dir, 0}, 1);
        Run(leg, world, walkSeconds);
        w.h->OnJoystickHold({0, 0}, 0);
        std::printf("walk %-5s %2.0f s   moved %+5.2f  ", dir > 0 ? "right" : "left", walkSeconds, Pos(w.h).x - x0);
        leg.Print("");
    }
}

/// Walks of 20 s each way from ten slightly different starts (the walk is chaotic: one run
/// says little): mean distance, time upright, the largest stretch and the share of time in
/// which a resume would tear a part off.
void WalkStatistics(ObjectID id, float seconds) {
    const int runs = 10;
    float distance = 0, upright = 0, over = 0, worst = 0, time = 0;
    // By direction, each walked first in half the runs, so the order cannot favour one side.
    float byDir[2] = {0, 0};
    int falls = 0;
    for (int r = 0; r < runs; ++r) {
        World world;
        Watch w(world.Drop(id, {0, 0}));
        Run(w, world, 0.5f + 0.06f * r);
        const float first = r % 2 == 0 ? 1.0f : -1.0f;
        for (float dir : {first, -first}) {
            Watch leg(w.h);
            float x0 = Pos(w.h).x;
            w.h->OnJoystickHold({dir, 0}, 1);
            Run(leg, world, seconds);
            distance += (Pos(w.h).x - x0) * dir;
            byDir[dir > 0 ? 0 : 1] += (Pos(w.h).x - x0) * dir;
            if (std::getenv("TRACE_WALK"))
                std::printf("  run %d %s%s %.2f\n", r, dir > 0 ? "right" : "left", dir == first ? " first" : "",
                            (Pos(w.h).x - x0) * dir);
            upright += leg.uprightTime;
            over += leg.overStretched * kDt;
            time += leg.time;
            worst = std::max(worst, leg.maxStretch);
            if (leg.minMargin < 0) ++falls;
        }
    }
    std::printf(
        "walk 10 x 2 x %2.0f s  mean distance %.1f  upright %.1f%%  walks with a fall %d of %d  stretch max %.2f, "
        "over %.2f%% of the time\n",
        seconds, distance / (2 * runs), 100 * upright / time, falls, 2 * runs, worst, 100 * over / time);
    std::printf("walk 10 x %2.0f s each way  mean right %.2f  mean left %.2f  ratio %.2f\n", seconds, byDir[0] / runs,
                byDir[1] / runs, byDir[0] / std::max(byDir[1], 0.001f));
}

void Fall(ObjectID id, float height) {
    World world;
    Watch w(world.Drop(id, {0, height}));
    Run(w, world, 4);
    char name[32];
    std::snprintf(name, sizeof name, "fall %g", height);
    w.Print(name);
}

void Drag(ObjectID id) {
    World world;
    Watch w(world.Drop(id, {0, 0}));
    Run(w, world, 1);
    // The finger: a kinematic body the grabbed part follows through a relative joint, as the
    // play field holds objects.
    GameObject* finger = GameObject::Create("finger");
    finger->transform()->SetPosition({Pos(w.h).x, Pos(w.h).y, 0});
    auto* fingerBody = finger->AddComponent<Rigidbody2D>();
    fingerBody->SetBodyType(RigidbodyType2D::Kinematic);
    BaseBodyPartController* head = w.h->gameObject()->GetComponent<BaseBodyPartController>();
    head->HoldObject();
    auto* grip = w.h->gameObject()->AddComponent<RelativeJoint2D>();
    grip->SetConnectedBody(fingerBody);
    grip->SetMaxForce(1000);
    grip->SetMaxTorque(0);
    // Up 2, across 4 and back 2 over 2 s, then let go 3 units up.
    const float seconds = 2;
    Vector2 start = Pos(w.h);
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
        float t = (i + 1) * kDt / seconds;
        Vector2 p = start + Vector2{4 * std::sin(t * kPi), 3 * t};
        fingerBody->SetVelocity((p - fingerBody->position()) / kDt);
        world.Step();
        w.Sample();
    }
    fingerBody->SetVelocity({0, 0});
    grip->SetEnabled(false);
    world.engine->Destroy(grip);
    head->DropObject();
    Watch after(w.h);
    Run(after, world, 6);
    w.Print("dragged by head");
    after.Print("after release 6 s");
}

/// A throw as the play field makes one: the finger body is a kinematic body placed 0.8 of the way
/// to the finger every frame (60 a second) and the grabbed part hangs on it by the relative
/// joint of the touch routine (correction 0.2, force 100000, no torque). The finger rises 1 unit,
/// then flicks at `speed` for 0.15 s and lets go while moving at 10 units/s towards the ground
/// or a wall 3 units to the right; then 4 s of fall and landing.
void Throw(ObjectID id, const char* partName, float speed, bool atWall) {
    constexpr float kFrame = 1.0f / 60;
    World world;
    if (atWall) world.Box({3.5f, 5}, {1, 10}, 0);
    Watch w(world.Drop(id, {0, 0}));
    Run(w, world, 1);
    BaseBodyPartController* part = nullptr;
    for (auto& ref : w.h->bodyParts)
        if (ref && (ref->gameObject()->name == partName ||
                    (std::string(partName) == "Head" && ref->bodyType == BodyType::Head)))
            part = ref.Get();
    if (!part) return;
    GameObject* finger = GameObject::Create("finger");
    Vector2 at = Pos(part);
    finger->transform()->SetPosition({at.x, at.y, 0});
    auto* fingerBody = finger->AddComponent<Rigidbody2D>();
    fingerBody->SetBodyType(RigidbodyType2D::Kinematic);
    fingerBody->SetGravityScale(0);
    part->HoldObject();
    auto* grip = part->gameObject()->AddComponent<RelativeJoint2D>();
    grip->SetLinearOffset({0, 0});
    grip->SetAngularOffset(0);
    grip->SetAutoConfigureOffset(true);
    grip->SetCorrectionScale(0.2f);
    grip->SetConnectedBody(fingerBody);
    grip->SetMaxForce(100000);
    grip->SetMaxTorque(0);
    Watch held(w.h);
    Vector2 target = at;
    auto frame = [&](Vector2 velocity) {
        target = target + velocity * kFrame;
        Vector2 f = Pos(fingerBody);
        if ((target - f).Magnitude() > 0.03f) {
            Vector2 p = f + (target - f) * 0.8f;
            finger->transform()->SetPosition({p.x, p.y, 0});
        }
        world.engine->Frame(kFrame);
        held.Sample();
    };
    for (int i = 0; i < 30; ++i) frame({0, 2});  // lift 1 unit in 0.5 s
    // The flick: up and to the right, then the release move down (ground) or right (wall).
    for (int i = 0; i < 9; ++i) frame(Vector2{0.6f, 0.8f} * speed);
    Vector2 release = atWall ? Vector2{10, 0} : Vector2{0, -10};
    for (int i = 0; i < 3; ++i) frame(release);
    grip->SetEnabled(false);
    world.engine->Destroy(grip);
    part->DropObject();
    Watch after(w.h);
    for (int i = 0; i < 240; ++i) {
        world.engine->Frame(kFrame);
        after.Sample();
    }
    char name[64];
    std::snprintf(name, sizeof name, "throw %s %2.0f %s", partName, speed, atWall ? "wall" : "ground");
    held.Print(name);
    after.Print("  after 4 s");
}

void Slope(ObjectID id, float degrees) {
    World world;
    // A long slope through the origin.
    world.Box({0, -0.5f / std::cos(degrees * kDegToRad)}, {20, 1}, degrees);
    Watch w(world.Drop(id, {0, 0.05f}));
    Run(w, world, 10);
    char name[32];
    std::snprintf(name, sizeof name, "slope %g deg", degrees);
    w.Print(name);
}

}  // namespace

int main(int argc, char** argv) {
    Tumbleworks::RegisterHumansTypes();
    Tumbleworks::RegisterWeaponsTypes();  // the weapons some characters carry in their templates
    ObjectID id = ObjectID::TomatoMan;
    if (argc > 1)
        if (auto parsed = ParseEnumIgnoreCase<ObjectID>(argv[1])) id = *parsed;
    std::printf("%s\n", EnumName(id).c_str());
    Stand(id);
    Walk(id, 5);
    if (std::getenv("LONG_WALK")) Walk(id, 30);
    WalkStatistics(id, 5);
    WalkStatistics(id, 20);
    for (float h : {2.0f, 5.0f, 10.0f}) Fall(id, h);
    Drag(id);
    for (const char* part : {"Head", "HandFront", "FootFront"})
        for (float speed : {10.0f, 20.0f, 30.0f})
            for (bool wall : {false, true}) Throw(id, part, speed, wall);
    for (float d : {10.0f, 20.0f, 30.0f}) Slope(id, d);
    return 0;
}
