// The cost of 20 explosives going off in one frame among 13 standing humans and 30 brick cubes:
// that frame and the next 50 physics steps (the thrown bodies, breaks and burns), beside the
// same scene left alone. Both are measured in one run, as a ratio. No effect templates are
// loaded here, so the blasts show nothing: this is the blast, damage and physics cost.
// A second figure puts 4 cluster bombs in place of the grenades, with the template manager
// loaded (their pieces, bomblets and effects come from it): each burst makes 3 pieces and 20
// bomblets, which arm after a second and so stay quiet in the 50 steps measured.
//
//   build/bin/bench_ExplosionBench [rounds]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/HumanBenchWorld.h"
#include "humans/HumansTypes.h"
#include "platform/assets/Instantiator.h"
#include "world/ClusterBombController.h"
#include "world/GrenadeController.h"
#include "world/WorldTypes.h"

using namespace Platform;
using namespace Tumbleworks;

namespace {

using HumanBench::Micros;

constexpr int kHumans = 13;
constexpr int kCubes = 30;
constexpr int kExplosives = 20;
constexpr int kAfter = 50;
constexpr int kClusters = 4;

/// Microseconds of the blast frame and the 50 after it, with or without the blasts.
double Measure(bool blast, bool clusters = false) {
    HumanBench::World world;
    if (clusters) {
        world.LoadPrefabs();
    }
    for (int i = 0; i < kHumans; ++i) world.Drop(ObjectID::TomatoMan, {-12 + 2.0f * i, 0}, 9 + i);
    for (int i = 0; i < kCubes; ++i)
        Instantiator::Instantiate("Items/BrickCube", Vector3{-14.5f + 1.0f * i, 0.25f + 0.6f * (i % 2), 0}, 0);
    std::vector<BaseExplosiveObject*> bombs;
    const int count = clusters ? kClusters : kExplosives;
    for (int i = 0; i < count; ++i) {
        GameObject* g = clusters ? Instantiator::Instantiate("Items/ClusterBomb", Vector3{-9.0f + 6.0f * i, 0.7f, 0}, 0)
                                 : Instantiator::Instantiate("Items/Grenade", Vector3{-11.5f + 1.2f * i, 0.2f, 0}, 0);
        bombs.push_back(g->GetComponent<BaseExplosiveObject>());
    }
    world.Step(100);  // they settle
    auto a = std::chrono::steady_clock::now();
    if (blast)
        for (BaseExplosiveObject* b : bombs) b->ForceExplosion(b->Position());
    world.Step(1 + kAfter);
    return Micros(std::chrono::steady_clock::now() - a);
}

struct Figure {
    std::vector<double> ratios, blasts, calms;
    void Add(double b, double c) {
        blasts.push_back(b);
        calms.push_back(c);
        ratios.push_back(b / c);
    }
    void Print(const char* what) const {
        std::vector<double> sorted = ratios;
        std::sort(sorted.begin(), sorted.end());
        std::printf("%s: ratio blasted / calm: median %.3f of %zu rounds (%.3f..%.3f); last round %.0f us vs %.0f us\n",
                    what, sorted[sorted.size() / 2], sorted.size(), sorted.front(), sorted.back(), blasts.back(),
                    calms.back());
    }
};

}  // namespace

int main(int argc, char** argv) {
    RegisterHumansTypes();
    RegisterWorldTypes();
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    Figure grenades, clusters;
    for (int i = 0; i < rounds; ++i) {
        grenades.Add(Measure(true), Measure(false));
        clusters.Add(Measure(true, true), Measure(false, true));
    }
    std::printf("%d humans and %d brick cubes: the blast frame and %d steps of 0.02 s\n", kHumans, kCubes, kAfter);
    grenades.Print("20 grenades");
    clusters.Print("4 cluster bombs");
    return 0;
}
