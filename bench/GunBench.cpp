// The cost of guns firing into a pile of 13 humans per 0.02 s frame, beside the same scene with
// the guns idle, measured in one run. First 20 guns (AK-47s and miniguns) with their hold loops
// running, then 10 rocket launchers. Reports the ratio, the projectiles in flight and the pool
// sizes after a warm-up (a wall behind the pile stops the misses), and whether the pools made
// any new instance while measured (they should not: once full they only recycle).
//
//   build/bin/bench_GunBench [frames per phase]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/HumanBenchWorld.h"
#include "humans/HumansTypes.h"
#include "platform/physics/Rigidbody2D.h"
#include "weapons/BaseBulletController.h"
#include "weapons/PistolGunController.h"
#include "weapons/WeaponsTypes.h"

using namespace Platform;
using namespace Tumbleworks;

namespace {

using HumanBench::kBlock;

using HumanBench::Micros;

constexpr int kHumans = 13;

/// Root objects named after the template (pooled instances), all and those active.
struct PoolCount {
    int all = 0, active = 0;
};
PoolCount CountPool(const std::vector<std::string>& prefixes) {
    PoolCount c;
    for (auto& root : Engine::Get().activeScene().roots())
        for (const std::string& prefix : prefixes)
            if (root->name.rfind(prefix + " (", 0) == 0 && !root->IsDestroying()) {
                ++c.all;
                if (root->activeInHierarchy()) ++c.active;
            }
    return c;
}

struct Round {
    double firing = 0, idle = 0;
    int inFlight = 0, pooled = 0, grownWhileMeasured = 0, shots = 0;
};

/// guns: (item, count); projectile: the names of the projectiles' templates.
Round Measure(const std::vector<std::pair<ObjectID, int>>& guns, const std::vector<std::string>& projectile,
              int frames) {
    HumanBench::World world;
    world.LoadPrefabs();
    // A pile: three columns of humans dropped one above another.
    for (int i = 0; i < kHumans; ++i) world.Drop(ObjectID::TomatoMan, {6 + 0.6f * (i % 3), 2.2f * (i / 3)}, 9 + i);
    world.Box({12, 5}, {1, 10}, 0);  // a wall behind the pile stops what misses
    world.Step(150);
    std::vector<PistolGunController*> list;
    int slot = 0;
    for (auto [id, count] : guns)
        for (int i = 0; i < count; ++i, ++slot) {
            auto prefab = world.game->prefabMgr->GetPrefab(id);
            GameObject* g = Instantiator::Instantiate(*prefab, {-2.0f - 0.3f * (slot % 4), 0.2f + 0.15f * slot, 0}, 0);
            auto* gun = g->GetComponent<PistolGunController>();
            gun->mRigidbody2D->SetBodyType(RigidbodyType2D::Kinematic);  // held in place, aimed at the pile
            list.push_back(gun);
        }
    Round r;
    world.Step(kBlock);
    r.idle = world.MedianFrameMicros(frames);
    for (auto* gun : list) gun->HoldActive();
    world.Step(5 * kBlock);  // warm-up: the pools fill
    PoolCount before = CountPool(projectile);
    r.firing = world.MedianFrameMicros(frames);
    PoolCount after = CountPool(projectile);
    r.inFlight = after.active;
    r.pooled = after.all;
    r.grownWhileMeasured = after.all - before.all;
    for (auto* gun : list) r.shots += gun->shotsFired();
    return r;
}

void Report(const char* what, const std::vector<std::pair<ObjectID, int>>& guns,
            const std::vector<std::string>& projectile, int frames) {
    constexpr int kRounds = 3;
    std::vector<Round> rounds;
    for (int i = 0; i < kRounds; ++i) rounds.push_back(Measure(guns, projectile, frames));
    std::sort(rounds.begin(), rounds.end(),
              [](const Round& a, const Round& b) { return a.firing / a.idle < b.firing / b.idle; });
    const Round& m = rounds[kRounds / 2];
    std::printf("%s: frame firing %.1f us, idle %.1f us, ratio %.3f (rounds %.3f..%.3f)\n", what, m.firing, m.idle,
                m.firing / m.idle, rounds.front().firing / rounds.front().idle,
                rounds.back().firing / rounds.back().idle);
    std::printf("  %d shots; after warm-up %d projectiles in flight, %d in their pool, %d new while measured\n",
                m.shots, m.inFlight, m.pooled, m.grownWhileMeasured);
}

}  // namespace

int main(int argc, char** argv) {
    RegisterHumansTypes();
    RegisterWeaponsTypes();
    const int frames = argc > 1 ? std::max(kBlock, std::atoi(argv[1])) : 500;
    std::printf("%d humans in a pile, %d frames of 0.02 s per phase, median of 3 rounds\n", kHumans, frames);
    Report("20 guns (10 AK-47, 10 miniguns)", {{ObjectID::Ak47, 10}, {ObjectID::MiniGun, 10}},
           {"BulletAk47", "BulletMinigun"}, frames);
    Report("10 rocket launchers", {{ObjectID::RocketLaucher, 10}}, {"Rocket"}, frames);
    return 0;
}
