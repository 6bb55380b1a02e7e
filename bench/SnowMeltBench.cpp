// What 20 snow men melting endlessly cost per 0.02 s frame, beside the same 20 standing: the
// frame (physics, routines and the melt timers that write the pixels) and the uploads of the
// textures marked that frame (to an SDL software renderer), with the pixel writes counted.
//
//   build/bin/bench_SnowMeltBench [frames]
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/HumanBenchWorld.h"
#include "framework/SimplePool.h"
#include "humans/BodyPartSnow.h"
#include "humans/HumanController.h"
#include "humans/HumansTypes.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

using namespace Platform;
using namespace Tumbleworks;
using Clock = std::chrono::steady_clock;

namespace {

using HumanBench::Micros;

constexpr int kSnowMen = 20;

struct Phase {
    double frame = 0, uploads = 0;
    long uploaded = 0;
};

/// Steps the frames and uploads what each marked, as a renderer would.
Phase Run(HumanBench::World& world, const std::vector<BodyPartSnow*>& parts, SDL_Renderer* sdl, int frames) {
    Phase p;
    for (int f = 0; f < frames; ++f) {
        auto a = Clock::now();
        world.Step(1);
        auto b = Clock::now();
        for (BodyPartSnow* part : parts)
            if (Texture* t = part->textureSprite.get(); t && t->dirty()) {
                t->Upload(sdl);
                ++p.uploaded;
            }
        auto c = Clock::now();
        p.frame += Micros(b - a);
        p.uploads += Micros(c - b);
    }
    p.frame /= frames;
    p.uploads /= frames;
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(100, std::atoi(argv[1])) : 500;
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
        auto renderer = std::make_unique<Renderer>(sdl);
        std::vector<BodyPartSnow*> parts;
        for (int i = 0; i < kSnowMen; ++i) {
            HumanController* h = world.Drop(ObjectID::SnowMan, {-19 + 2.0f * i, 0}, 9 + i % 13);
            for (auto& ref : h->bodyParts)
                if (auto* snow = dynamic_cast<BodyPartSnow*>(ref.Get())) parts.push_back(snow);
        }
        world.Step(100);  // they land and stand
        const Phase standing = Run(world, parts, sdl, frames);
        for (BodyPartSnow* p : parts) p->StartSmeltEndless();
        const Phase melting = Run(world, parts, sdl, frames);
        int cleared = 0;
        for (BodyPartSnow* p : parts) cleared += p->IsTextureCleared();
        // Every melt call dims 12 pixels of one part, every 0.06 s.
        const double writes = parts.size() * BodyPartSnow::kMeltPixels * (0.02 / BodyPartSnow::kMeltPeriod);
        std::printf("20 snow men (%zu parts), %d frames of 0.02 s each phase\n", parts.size(), frames);
        std::printf("  standing: frame %7.1f us  uploads %6.1f us (%.1f textures a frame)\n", standing.frame,
                    standing.uploads, static_cast<double>(standing.uploaded) / frames);
        std::printf("  melting:  frame %7.1f us  uploads %6.1f us (%.1f textures a frame, ~%.0f pixel writes)\n",
                    melting.frame, melting.uploads, static_cast<double>(melting.uploaded) / frames, writes);
        std::printf("  melting / standing, frame and uploads: %.2f  (%d parts melted away)\n",
                    (melting.frame + melting.uploads) / std::max(1.0, standing.frame + standing.uploads), cleared);
        renderer.reset();
        VexaFramework::SimplePool::Clear();
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    return 0;
}
