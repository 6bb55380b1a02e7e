// Vehicles and the black hole, in one run:
//  - tuning: how far each vehicle drives in 5 s on flat ground and up a 12 degree slope from its
//    own drive force (the content's para1, mass and drag);
//  - hover: where a helicopter switched on 2 above flat ground stays between 5 and 10 s;
//  - cost: a black hole among 13 humans and 30 wooden boxes, and a tank and a helicopter parked
//    beside or hunting 13 humans, per 0.02 s frame as ratios to the same scenes without them
//    (fresh scenes, median of blocks).
//
//   build/bin/bench_VehicleBench [frames per phase]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/HumanBenchWorld.h"
#include "framework/SimplePool.h"
#include "humans/HumanController.h"
#include "humans/HumansTypes.h"
#include "platform/physics/Rigidbody2D.h"
#include "playfield/GameplayMgr.h"
#include "weapons/WeaponsTypes.h"
#include "world/BaseVehicleController.h"
#include "world/ExplosionBlast.h"
#include "world/LittleHelicopterController.h"
#include "world/TankT90Controller.h"
#include "world/WorldTypes.h"

using namespace Platform;
using namespace Tumbleworks;

namespace {

using HumanBench::Micros;

constexpr int kHumans = 13;
constexpr int kBoxes = 30;
constexpr int kBlock = 25;

struct Scene {
    HumanBench::World world;
    GameplayMgr* field = nullptr;
    Scene() {
        world.LoadPrefabs();
        field = GameObject::Create("GameplayMgr")->AddComponent<GameplayMgr>();
    }
    GameObject* Item(ObjectID id, Vector2 at) {
        auto prefab = world.game->prefabMgr->GetPrefab(id);
        GameObject* g = prefab ? Instantiator::Instantiate(*prefab, {at.x, at.y, 0}, 0) : nullptr;
        if (g) field->AddObjectToList(g, VexaFramework::PrefabKey(id));
        return g;
    }
    void Humans(float x0) {
        for (int i = 0; i < kHumans; ++i) {
            HumanController* h = world.Drop(ObjectID::TomatoMan, {x0 + 0.8f * i, 0}, 10 + i % 12);
            if (h) field->livingObjects.emplace_back(h->gameObject());
        }
    }
    double MedianFrame(int frames) { return world.MedianFrameMicros(frames, kBlock); }
};

/// The humans and boxes around the origin; with the hole, the bomb's hole spawned in the middle.
double HoleScene(int frames, bool hole) {
    Scene s;
    s.Humans(-5);
    for (int i = 0; i < kBoxes; ++i) s.Item(ObjectID::Wood, {-6 + 0.45f * (i % 27), 0.3f + 0.6f * (i / 27)});
    s.world.Step(50);
    if (hole)
        if (auto prefab = ExplosionBlast::LoadEffect(PrefabName::BlackHole))
            VexaFramework::SimplePool::Spawn(prefab, {0, 0.6f, 0}, 0);
    return s.MedianFrame(frames);
}

enum class Hunters { None, Parked, Hunting };

/// The humans ahead of a tank and a helicopter; parked (placed, off) or switched on.
double HuntScene(int frames, Hunters hunters) {
    Scene s;
    s.Humans(4);
    std::vector<BaseObjectController*> on;
    if (hunters != Hunters::None) {
        if (GameObject* g = s.Item(ObjectID::TankT90, {-2, 1})) on.push_back(g->GetComponent<TankT90Controller>());
        if (GameObject* g = s.Item(ObjectID::LittleHelicopter, {-2, 4}))
            on.push_back(g->GetComponent<LittleHelicopterController>());
    }
    s.world.Step(50);
    if (hunters == Hunters::Hunting)
        for (BaseObjectController* c : on)
            if (c) c->Active();
    return s.MedianFrame(frames);
}

/// A helicopter switched on 2 above flat ground: its lowest and highest point above the ground
/// over the last 5 of 10 s.
std::pair<float, float> Hover() {
    Scene s;
    GameObject* g = s.Item(ObjectID::LittleHelicopter, {0, 2});
    auto* h = g ? g->GetComponent<LittleHelicopterController>() : nullptr;
    if (!h) return {0, 0};
    h->Active();
    s.world.Step(250);
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 250; ++i) {
        s.world.Step(1);
        float y = g->transform()->position().y;
        lo = std::min(lo, y);
        hi = std::max(hi, y);
    }
    return {lo, hi};
}

/// Distance covered in 5 s from rest, switched on, on flat ground or up the slope.
float Drive(ObjectID id, float slopeDegrees) {
    Scene s;
    float x0 = 0, y0 = 0.9f;
    if (slopeDegrees > 0) {
        float r = slopeDegrees * 3.14159265f / 180;
        // A long ramp whose surface passes through (0, 0) rising to the right.
        s.world.Box({30 * std::cos(r) - 0.5f * std::sin(r), 30 * std::sin(r) - 0.5f * std::cos(r)}, {60, 1},
                    slopeDegrees);
        y0 = 1.2f;
    }
    GameObject* g = s.Item(id, {x0, y0});
    auto* v = g ? g->GetComponent<BaseVehicleController>() : nullptr;
    if (!v) return 0;
    s.world.Step(25);
    Vector3 a = g->transform()->position();
    v->Active();
    s.world.Step(250);
    Vector3 b = g->transform()->position();
    return std::hypot(b.x - a.x, b.y - a.y);
}

}  // namespace

int main(int argc, char** argv) {
    RegisterHumansTypes();
    RegisterWeaponsTypes();
    RegisterWorldTypes();
    const int frames = argc > 1 ? std::max(kBlock, std::atoi(argv[1])) : 150;
    std::printf("drive for 5 s (units): flat / 12 degree slope\n");
    for (ObjectID id : {ObjectID::PickupTruck, ObjectID::Motobike, ObjectID::TankT90, ObjectID::Excavator})
        std::printf("  %-12s %6.2f / %6.2f\n", VexaFramework::EnumName(id).c_str(), Drive(id, 0), Drive(id, 12));

    auto [lo, hi] = Hover();
    std::printf("helicopter hovering from 2 above the ground: %.2f to %.2f above it over 5..10 s\n", lo, hi);

    constexpr int kRounds = 3;
    std::vector<double> holeRatios, tankRatios, parkedRatios;
    double without = 0, with = 0, idle = 0, parked = 0, hunting = 0;
    for (int i = 0; i < kRounds; ++i) {
        without = HoleScene(frames, false);
        with = HoleScene(frames, true);
        holeRatios.push_back(with / without);
        idle = HuntScene(frames, Hunters::None);
        parked = HuntScene(frames, Hunters::Parked);
        hunting = HuntScene(frames, Hunters::Hunting);
        parkedRatios.push_back(parked / idle);
        tankRatios.push_back(hunting / idle);
    }
    std::sort(holeRatios.begin(), holeRatios.end());
    std::sort(tankRatios.begin(), tankRatios.end());
    std::sort(parkedRatios.begin(), parkedRatios.end());
    std::printf("%d humans and %d boxes, %d frames of 0.02 s per phase, %d rounds\n", kHumans, kBoxes, frames, kRounds);
    std::printf("last round: without %.1f us a frame, with the black hole %.1f us\n", without, with);
    std::printf("black hole / none: median %.3f (rounds %.3f..%.3f)\n", holeRatios[kRounds / 2], holeRatios.front(),
                holeRatios.back());
    std::printf("last round: %d humans %.1f us a frame, with a tank and a helicopter parked %.1f us, hunting %.1f us\n",
                kHumans, idle, parked, hunting);
    std::printf("parked / none: median %.3f (rounds %.3f..%.3f)\n", parkedRatios[kRounds / 2], parkedRatios.front(),
                parkedRatios.back());
    std::printf("hunting / none: median %.3f (rounds %.3f..%.3f)\n", tankRatios[kRounds / 2], tankRatios.front(),
                tankRatios.back());
    return 0;
}
