// The cost of 6 flying police toilets and 6 hopping three-headed toilets on auto attack per
// 0.02 s frame (the flight routines, the gun bursts and rockets, the hops, 18 riders' laser loops
// and their target searches) beside the same 12 carriers with auto attack off. Both are measured
// in one run, on fresh scenes, in blocks, and reported as a ratio.
//
//   build/bin/bench_ToiletBench [frames per phase]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/HumanBenchWorld.h"
#include "humans/BaseToiletCarrier.h"
#include "humans/HumansTypes.h"
#include "playfield/GameplayMgr.h"
#include "playfield/PlayfieldTypes.h"
#include "weapons/WeaponsTypes.h"

using namespace Platform;
using namespace Tumbleworks;

namespace {

using HumanBench::kBlock;

using HumanBench::Micros;

constexpr int kEach = 6;

struct Phase {
    double frame;
    int alive;
};

/// The jets on the left and the hydras on the right, 1.5 apart, each carrier on its own human
/// layer as a tap drop gives it: every carrier has another within reach to fight.
Phase Measure(int frames, bool attack) {
    HumanBench::World world;
    world.LoadPrefabs();
    auto* field = GameObject::Create("GameplayMgr")->AddComponent<GameplayMgr>();  // the layers, the searches
    std::vector<BaseToiletCarrier*> carriers;
    for (int i = 0; i < 2 * kEach; ++i) {
        bool jet = i < kEach;
        ObjectID id = jet ? ObjectID::SkibidiPoliceJetpack : ObjectID::ToiletHydra;
        float x = jet ? -1.5f * (i + 1) : 1.5f * (i - kEach);
        GameObject* g =
            Instantiator::Instantiate(world.game->gameDataMgr->GetDataItem(id).prefabPath, Vector3{x, 0.46f, 0}, 0);
        auto* c = g ? g->GetComponent<BaseToiletCarrier>() : nullptr;
        if (!c) continue;
        c->SetInitLayer(9 + i % 13);
        c->EndDrag();
        field->livingObjects.emplace_back(g);
        carriers.push_back(c);
    }
    world.Step(100);  // they land and settle
    if (attack)
        for (BaseToiletCarrier* c : carriers) c->AutoAttack(true);
    world.Step(kBlock);
    Phase p{world.MedianFrameMicros(frames), 0};
    for (BaseToiletCarrier* c : carriers)
        if (!c->IsDied()) ++p.alive;
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    RegisterPlayfieldTypes();
    RegisterHumansTypes();
    RegisterWeaponsTypes();
    const int frames = argc > 1 ? std::max(kBlock, std::atoi(argv[1])) : 300;
    constexpr int kRounds = 5;
    Phase idle{}, fight{};
    const std::vector<double> ratios = HumanBench::PairedRounds(
        kRounds, [frames](bool on) { return Measure(frames, on); }, idle, fight);
    std::printf("%d flying police toilets and %d three-headed toilets, %d frames of 0.02 s per phase, %d rounds\n",
                kEach, kEach, frames, kRounds);
    std::printf("last round: auto attack off %.1f us a frame (%d alive), on %.1f us a frame (%d alive)\n", idle.frame,
                idle.alive, fight.frame, fight.alive);
    std::printf("auto attack / off: median %.3f (rounds %.3f..%.3f)\n", ratios[kRounds / 2], ratios.front(),
                ratios.back());
    return 0;
}
