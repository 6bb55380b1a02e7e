// The cost of 20 explosives going off in one frame among 13 standing humans and 30 brick cubes:
// that frame and the next 50 physics steps (the thrown bodies, breaks and burns), beside the
// same scene left alone. Both are measured in one run, as a ratio. No effect templates are
// loaded here, so the blasts show nothing: this is the blast, damage and physics cost.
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
#include "world/GrenadeController.h"
#include "world/WorldTypes.h"

using namespace Platform;
using namespace Tumbleworks;

namespace {

constexpr int kHumans = 13;
constexpr int kCubes = 30;
constexpr int kExplosives = 20;
constexpr int kAfter = 50;

double Micros(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

/// Microseconds of the blast frame and the 50 after it, with or without the blasts.
double Measure(bool blast) {
    HumanBench::World world;
    for (int i = 0; i < kHumans; ++i) world.Drop(ObjectID::TomatoMan, {-12 + 2.0f * i, 0}, 9 + i);
    for (int i = 0; i < kCubes; ++i)
        Instantiator::Instantiate("Items/BrickCube", Vector3{-14.5f + 1.0f * i, 0.25f + 0.6f * (i % 2), 0}, 0);
    std::vector<GrenadeController*> grenades;
    for (int i = 0; i < kExplosives; ++i) {
        GameObject* g = Instantiator::Instantiate("Items/Grenade", Vector3{-11.5f + 1.2f * i, 0.2f, 0}, 0);
        grenades.push_back(g->GetComponent<GrenadeController>());
    }
    world.Step(100);  // they settle
    auto a = std::chrono::steady_clock::now();
    if (blast)
        for (GrenadeController* g : grenades) g->ForceExplosion(g->Position());
    world.Step(1 + kAfter);
    return Micros(std::chrono::steady_clock::now() - a);
}

}  // namespace

int main(int argc, char** argv) {
    RegisterHumansTypes();
    RegisterWorldTypes();
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<double> ratios, blasts, calms;
    for (int i = 0; i < rounds; ++i) {
        double b = Measure(true), c = Measure(false);
        blasts.push_back(b);
        calms.push_back(c);
        ratios.push_back(b / c);
    }
    std::vector<double> sorted = ratios;
    std::sort(sorted.begin(), sorted.end());
    double median = sorted[sorted.size() / 2];
    std::printf("%d explosives among %d humans and %d brick cubes: the blast frame and %d steps of 0.02 s\n",
                kExplosives, kHumans, kCubes, kAfter);
    std::printf("ratio blasted / calm: median %.3f of %d rounds (%.3f..%.3f); last round %.0f us vs %.0f us\n", median,
                rounds, sorted.front(), sorted.back(), blasts.back(), calms.back());
    return 0;
}
