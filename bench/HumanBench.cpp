// The cost of 13 standing humans per 0.02 s frame (one physics step with the balance loops, the
// ground checks and the parts' callbacks) beside the plain physics of the same scene: the same
// bodies, joints and constant forces once the humans' components are gone. Both are measured
// in one run, in blocks, and reported as a ratio.
//
//   build/bin/bench_HumanBench [frames per phase]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/HumanBenchWorld.h"
#include "humans/BaseBodyPartController.h"
#include "humans/HumanController.h"
#include "humans/HumansTypes.h"
#include "platform/physics/Rigidbody2D.h"

using namespace Platform;
using namespace Tumbleworks;

namespace {

using HumanBench::kBlock;

using HumanBench::Micros;

constexpr int kHumans = 13;

/// The median of per-frame times over blocks of frames.

int Standing(const std::vector<HumanController*>& humans) {
    int n = 0;
    for (HumanController* h : humans)
        if (h->transform()->position().y > h->trLowerBody->transform()->position().y) ++n;
    return n;
}

struct Round {
    double withHumans, plain;
    int bodies, standingWith, standingPlain;
};

Round Measure(int frames) {
    HumanBench::World world;
    std::vector<HumanController*> humans;
    // Each on its own human layer ("Human" to "Human12"), 1.5 apart.
    for (int i = 0; i < kHumans; ++i) humans.push_back(world.Drop(ObjectID::TomatoMan, {-9 + 1.5f * i, 0}, 9 + i));
    world.Step(100);  // they land and stand
    Round r{};
    r.withHumans = world.MedianFrameMicros(frames);
    r.standingWith = Standing(humans);
    for (HumanController* h : humans)
        r.bodies += static_cast<int>(h->gameObject()->GetComponentsInChildren<Rigidbody2D>().size());
    // The same scene without the humans: bodies, joints and constant forces stay as they are.
    std::vector<Transform*> heads, hips;
    for (HumanController* h : humans) {
        heads.push_back(h->transform());
        hips.push_back(h->trLowerBody->transform());
        for (BaseBodyPartController* p : h->gameObject()->GetComponentsInChildren<BaseBodyPartController>(true))
            world.engine->Destroy(p);
        world.engine->Destroy(h);
    }
    world.Step(kBlock);
    r.plain = world.MedianFrameMicros(frames);
    for (size_t i = 0; i < heads.size(); ++i)
        if (heads[i]->position().y > hips[i]->position().y) ++r.standingPlain;
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    RegisterHumansTypes();
    const int frames = argc > 1 ? std::max(kBlock, std::atoi(argv[1])) : 1000;
    constexpr int kRounds = 5;
    std::vector<Round> rounds;
    for (int i = 0; i < kRounds; ++i) rounds.push_back(Measure(frames));
    std::sort(rounds.begin(), rounds.end(),
              [](const Round& a, const Round& b) { return a.withHumans / a.plain < b.withHumans / b.plain; });
    const Round& m = rounds[kRounds / 2];
    std::printf("%d humans, %d bodies, %d frames of 0.02 s per phase, median of %d rounds\n", kHumans, m.bodies, frames,
                kRounds);
    std::printf("standing: %d of %d with their balance, %d of %d on the frozen forces alone\n", m.standingWith, kHumans,
                m.standingPlain, kHumans);
    std::printf(
        "frame with the humans %.1f us, plain physics of the same scene %.1f us, ratio %.3f (rounds %.3f..%.3f)\n",
        m.withHumans, m.plain, m.withHumans / m.plain, rounds.front().withHumans / rounds.front().plain,
        rounds.back().withHumans / rounds.back().plain);
    return 0;
}
