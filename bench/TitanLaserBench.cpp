// The cost of 6 camera titans firing their chest lasers per 0.02 s frame (the beam's ray every
// frame, the damage ray, spark and push every 0.1 s) beside the same 6 standing with auto attack
// off. Each titan faces a wall of its own a little ahead, so every beam stops on it. Both are
// measured in one run, on fresh scenes, in blocks, and reported as a ratio.
//
//   build/bin/bench_TitanLaserBench [frames per phase]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/HumanBenchWorld.h"
#include "humans/HumansTypes.h"
#include "humans/LaserController.h"
#include "humans/TitanCameraManController.h"
#include "playfield/PlayfieldTypes.h"
#include "weapons/WeaponsTypes.h"

using namespace Platform;
using namespace Tumbleworks;

namespace {

using HumanBench::kBlock;

using HumanBench::Micros;

constexpr int kTitans = 6;
constexpr float kSpacing = 5;

struct Phase {
    double frame;
    int hits;
};

Phase Measure(int frames, bool lasering) {
    HumanBench::World world;
    world.LoadPrefabs();  // the sparks
    const int wallLayer = Layers::NameToLayer(VexaFramework::LayermaskConfig::Layer_Weapon);
    std::vector<TitanCameraManController*> titans;
    for (int i = 0; i < kTitans; ++i) {
        const float x = kSpacing * i;
        auto* h = dynamic_cast<TitanCameraManController*>(world.Drop(ObjectID::TitanCameraMan, {x, 0}, 10 + i));
        if (!h) continue;
        world.Box({x + 2.5f, 3}, {0.2f, 6}, 0)->SetLayer(wallLayer);
        titans.push_back(h);
    }
    world.Step(100);  // they land and stand
    if (lasering)
        for (TitanCameraManController* h : titans)
            if (LaserController* laser = h->laserBody.Get()) laser->Active();
    world.Step(kBlock);
    Phase p{world.MedianFrameMicros(frames), 0};
    for (TitanCameraManController* h : titans)
        if (LaserController* laser = h->laserBody.Get()) p.hits += laser->hits();
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    RegisterPlayfieldTypes();
    RegisterHumansTypes();
    RegisterWeaponsTypes();
    const int frames = argc > 1 ? std::max(kBlock, std::atoi(argv[1])) : 500;
    constexpr int kRounds = 5;
    Phase idle{}, laser{};
    const std::vector<double> ratios = HumanBench::PairedRounds(
        kRounds, [frames](bool on) { return Measure(frames, on); }, idle, laser);
    std::printf("%d camera titans, %d frames of 0.02 s per phase, %d rounds\n", kTitans, frames, kRounds);
    std::printf(
        "last round: auto attack off %.1f us a frame, lasering %.1f us a frame (%d damage ticks on the walls)\n",
        idle.frame, laser.frame, laser.hits);
    std::printf("lasering / off: median %.3f (rounds %.3f..%.3f)\n", ratios[kRounds / 2], ratios.front(),
                ratios.back());
    return 0;
}
