// The cost of 20 humans in two teams of 10 fighting on auto attack per 0.02 s frame (one physics
// step with the balance loops, the walks, the punches and every human's target search each
// 0.5 s) beside the same 20 standing idle. Both are measured in one run, on fresh scenes, in
// blocks, and reported as a ratio.
//
//   build/bin/bench_AutoAttackBench [frames per phase]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/HumanBenchWorld.h"
#include "humans/HumanController.h"
#include "humans/HumansTypes.h"
#include "playfield/GameplayMgr.h"
#include "playfield/PlayfieldTypes.h"

using namespace Platform;
using namespace Tumbleworks;

namespace {

using HumanBench::kBlock;

using HumanBench::Micros;

constexpr int kPerTeam = 10;

struct Phase {
    double frame;
    int alive;
};

/// Two teams facing each other across the origin, 0.3 apart within a team: a red one and a
/// green one, every human within reach of the other team's nearest.
Phase Measure(int frames, bool fight) {
    HumanBench::World world;
    world.LoadPrefabs();
    auto* field = GameObject::Create("GameplayMgr")->AddComponent<GameplayMgr>();  // the layers, the searches
    std::vector<HumanController*> humans;
    for (int i = 0; i < 2 * kPerTeam; ++i) {
        bool red = i < kPerTeam;
        float x = red ? -0.6f - 0.3f * i : 0.6f + 0.3f * (i - kPerTeam);
        HumanController* h = world.Drop(ObjectID::TomatoMan, {x, 0}, 9 + i % 13);
        if (!h) continue;
        if (!red) h->FlipAllPart(false);
        h->ChangeTeam(red ? TeamLivingType::Red : TeamLivingType::Green);
        field->livingObjects.emplace_back(h->gameObject());
        humans.push_back(h);
    }
    world.Step(100);  // they land and stand
    if (fight)
        for (HumanController* h : humans) h->AutoAttack(true);
    world.Step(kBlock);
    Phase p{world.MedianFrameMicros(frames), 0};
    for (HumanController* h : humans)
        if (!h->IsDied()) ++p.alive;
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    RegisterPlayfieldTypes();
    RegisterHumansTypes();
    const int frames = argc > 1 ? std::max(kBlock, std::atoi(argv[1])) : 500;
    constexpr int kRounds = 5;
    Phase idle{}, fight{};
    const std::vector<double> ratios = HumanBench::PairedRounds(
        kRounds, [frames](bool on) { return Measure(frames, on); }, idle, fight);
    std::printf("%d humans in two teams of %d, %d frames of 0.02 s per phase, %d rounds\n", 2 * kPerTeam, kPerTeam,
                frames, kRounds);
    std::printf("last round: idle %.1f us a frame (%d alive), on auto attack %.1f us a frame (%d alive)\n", idle.frame,
                idle.alive, fight.frame, fight.alive);
    std::printf("auto attack / idle: median %.3f (rounds %.3f..%.3f)\n", ratios[kRounds / 2], ratios.front(),
                ratios.back());
    return 0;
}
