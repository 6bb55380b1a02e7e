// The texture work of 13 bleeding, burning humans per 0.02 s frame: the pixel steps of the burn
// routines (the routine phase, timed between two markers around it), the wounds painted (two
// a frame, with their drips and splashes) and the uploads of the textures marked that frame (to
// an SDL software renderer), beside the whole frame. Goal: uploads and pixel work together
// under 1 ms a frame.
//
//   build/bin/bench_FleshBench [frames]
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/HumanBenchWorld.h"
#include "framework/SimplePool.h"
#include "humans/BodyPartTomato.h"
#include "humans/HumanController.h"
#include "humans/HumansTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/FrameSystem.h"
#include "platform/core/Random.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

using namespace Platform;
using namespace Tumbleworks;
using Clock = std::chrono::steady_clock;

namespace {

using HumanBench::Micros;

constexpr int kHumans = 13;
constexpr int kWoundsPerFrame = 2;

/// Times the routine phase: one marker runs first in it, the other last.
class RoutinePhaseMarker : public FrameSystem {
public:
    RoutinePhaseMarker(bool first, Clock::time_point& start, double& total)
        : first_(first), start_(start), total_(total) {
        Engine::Get().AddSystem(this);
    }
    ~RoutinePhaseMarker() override {
        if (Engine::Exists()) Engine::Get().RemoveSystem(this);
    }
    int Priority() const override { return first_ ? INT_MIN : INT_MAX; }
    void OnRoutines() override {
        if (first_) start_ = Clock::now();
        else total_ += Micros(Clock::now() - start_);
    }

private:
    bool first_;
    Clock::time_point& start_;
    double& total_;
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::max(100, std::atoi(argv[1])) : 1500;
    RegisterHumansTypes();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!sdl) {
        std::fprintf(stderr, "no software renderer: %s\n", SDL_GetError());
        return 1;
    }
    {
        HumanBench::World world;
        world.LoadPrefabs();
        auto renderer = std::make_unique<Renderer>(sdl);  // the render device the uploads go to; no camera draws
        std::vector<HumanController*> humans;
        for (int i = 0; i < kHumans; ++i) humans.push_back(world.Drop(ObjectID::TomatoMan, {-9 + 1.5f * i, 0}, 9 + i));
        world.Step(100);  // they land and stand

        std::vector<BodyPartTomato*> parts;
        for (HumanController* h : humans)
            for (auto& ref : h->bodyParts)
                if (auto* meat = dynamic_cast<BodyPartTomato*>(ref.Get())) parts.push_back(meat);
        // Every human catches fire at a foot and bleeds from the start.
        for (HumanController* h : humans)
            if (auto* foot = dynamic_cast<BodyPartTomato*>(h->trFootFront.Get())) foot->StartBurn(nullptr);
        world.Step(150);  // the fire has reached every part
        int burning = 0;
        for (BodyPartTomato* p : parts) burning += p->isBurning;

        Clock::time_point phaseStart;
        double routineTotal = 0;
        RoutinePhaseMarker first(true, phaseStart, routineTotal), last(false, phaseStart, routineTotal);
        std::vector<double> routine, wounds, uploads, whole;
        long uploaded = 0;
        for (int f = 0; f < frames; ++f) {
            auto a = Clock::now();
            for (int w = 0; w < kWoundsPerFrame; ++w) {
                BodyPartTomato* p = parts[static_cast<size_t>(Random::Range(0, static_cast<int>(parts.size())))];
                p->BleedingEffect(p->GetRandomPosInTexture(), 4, 0.9f);
            }
            auto b = Clock::now();
            routineTotal = 0;
            world.Step(1);
            auto c = Clock::now();
            // What a renderer uploads this frame: the textures marked since the last upload.
            for (BodyPartTomato* p : parts) {
                Texture* t = p->textureSprite.get();
                if (t && t->dirty()) {
                    t->Upload(sdl);
                    ++uploaded;
                }
            }
            auto d = Clock::now();
            wounds.push_back(Micros(b - a));
            routine.push_back(routineTotal);
            uploads.push_back(Micros(d - c));
            whole.push_back(Micros(d - a));
        }
        auto mean = [](const std::vector<double>& v) {
            double s = 0;
            for (double x : v) s += x;
            return v.empty() ? 0 : s / static_cast<double>(v.size());
        };
        double texture = mean(routine) + mean(wounds) + mean(uploads);
        std::printf("13 bleeding, burning humans (%zu flesh parts, %d burning), %d frames of 0.02 s\n", parts.size(),
                    burning, frames);
        std::printf("  burn pixel steps (routine phase): mean %7.1f us  median %7.1f us\n", mean(routine),
                    Median(routine));
        std::printf("  wounds (%d a frame):              mean %7.1f us  median %7.1f us\n", kWoundsPerFrame,
                    mean(wounds), Median(wounds));
        std::printf("  uploads (%.1f textures a frame):   mean %7.1f us  median %7.1f us\n",
                    static_cast<double>(uploaded) / frames, mean(uploads), Median(uploads));
        std::printf("  texture work per frame:           mean %7.1f us  (goal under 1000 us: %s)\n", texture,
                    texture < 1000 ? "met" : "NOT met");
        std::printf("  whole frame:                      mean %7.1f us  texture work is %.1f%% of it\n", mean(whole),
                    100 * texture / std::max(1.0, mean(whole)));
        renderer.reset();
        VexaFramework::SimplePool::Clear();
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    return 0;
}
