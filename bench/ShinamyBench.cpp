// The frame cost of four Shin fighters firing their taper bursts together (one bullet per
// 0.02 s of game time each, 100 a burst) beside the same scene idle, as a ratio of one run; and
// the bullets of one burst at time scale 1 and 0.2, which must be equal.
//
//   build/bin/bench_ShinamyBench [frames]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/HumanBenchWorld.h"
#include "humans/HumansTypes.h"
#include "humans/ShinamyController.h"
#include "platform/core/Time.h"
#include "weapons/WeaponsTypes.h"

using namespace Platform;
using Clock = std::chrono::steady_clock;

namespace {

double MicrosPerFrame(HumanBench::World& world, int frames, const std::vector<ShinamyController*>& burst) {
    const auto start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        // A new burst as soon as the last one is over: they keep firing all the time.
        if (i % 100 == 0)
            for (ShinamyController* s : burst) s->SpawnBullet();
        world.Step();
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / frames;
}

int BurstAt(HumanBench::World& world, ShinamyController* s, float scale) {
    Time::SetTimeScale(scale);
    s->SpawnBullet();
    world.Step(static_cast<int>(2.2f / (HumanBench::kDt * scale)));
    Time::SetTimeScale(1);
    return s->burstFired();
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(100, std::atoi(argv[1])) : 500;
    Tumbleworks::RegisterHumansTypes();
    Tumbleworks::RegisterWeaponsTypes();
    HumanBench::World world;
    std::vector<ShinamyController*> fighters;
    for (int i = 0; i < 4; ++i) {
        auto* h = dynamic_cast<ShinamyController*>(world.Drop(ObjectID::ShinNamy, {-4.5f + 3.0f * i, 0}, 10 + i));
        if (!h) {
            std::fprintf(stderr, "no ShinNamy template\n");
            return 1;
        }
        fighters.push_back(h);
    }
    world.Step(50);
    const double idle = MicrosPerFrame(world, frames, {});
    const double bursting = MicrosPerFrame(world, frames, fighters);
    std::printf("frame idle %.1f us, four bursting %.1f us: ratio %.2f\n", idle, bursting, bursting / idle);
    const int normal = BurstAt(world, fighters[0], 1), slow = BurstAt(world, fighters[0], 0.2f);
    std::printf("bullets of one burst: %d at time scale 1, %d at 0.2 (%s)\n", normal, slow,
                normal == slow ? "equal" : "DIFFERENT");
    return normal == slow ? 0 : 1;
}
