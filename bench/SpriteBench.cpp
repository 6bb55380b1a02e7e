// Frame cost of 5,000 sprites over 20 textures, headless (software renderer into a surface),
// reported against a 1/90 s frame budget.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShapeSprite.h"
#include "platform/render/SpriteRenderer.h"

using namespace Platform;

namespace {

constexpr int kSprites = 5000, kTextures = 20;
constexpr double kBudget = 1.0 / 90.0;
const char* const kShapes[] = {"box", "circle", "capsule"};

/// groupedByTexture: the sorting order follows the texture, so runs of one texture batch together;
/// otherwise textures alternate sprite by sprite (one draw call each). tinyTarget: the camera
/// draws the same view into a 2 x 1 target, which leaves out nearly all pixel filling and
/// measures the engine's side (culling, sorting, vertices, SDL's command queue).
void Frame(benchmark::State& state, bool groupedByTexture, bool moving, bool tinyTarget = false) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1100, 600, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        Engine engine;
        Renderer renderer(sdl);
        Random::Seed(7);
        auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
        cam->orthographicSize = 3;
        if (tinyTarget) cam->targetTexture = std::make_shared<RenderTexture>(2, 1);
        std::shared_ptr<Sprite> sprites[kTextures];
        for (int i = 0; i < kTextures; ++i) {
            float side = static_cast<float>(24 + i * 2);
            sprites[i] = ShapeSprite::Create({{"shape", kShapes[i % 3]},
                                              {"size", {{"x", side}, {"y", side * 0.8f}}},
                                              {"fill", {{"r", i / 20.0f}, {"g", 0.5f}, {"b", 1 - i / 20.0f}}},
                                              {"outline", "#202020"},
                                              {"outlineWidth", 2}});
        }
        std::vector<Transform*> transforms;
        for (int n = 0; n < kSprites; ++n) {
            GameObject* g = GameObject::Create("s");
            g->transform()->SetPosition({Random::Range(-5.4f, 5.4f), Random::Range(-2.9f, 2.9f), 0});
            g->transform()->SetRotationZ(Random::Range(0.0f, 360.0f));
            auto* r = g->AddComponent<SpriteRenderer>();
            r->sprite = sprites[n % kTextures];
            r->sortingOrder = groupedByTexture ? n % kTextures : 0;
            transforms.push_back(g->transform());
        }
        engine.Frame(1.0f / 60);  // first uploads
        int drawn = 0, calls = 0;
        double seconds = 0;
        for (auto _ : state) {
            auto start = std::chrono::steady_clock::now();
            if (moving)
                for (Transform* t : transforms) t->Rotate(1);
            engine.Frame(1.0f / 60);
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            drawn = renderer.spritesDrawn();
            calls = renderer.drawCalls();
        }
        state.counters["sprites"] = drawn;
        state.counters["drawCalls"] = calls;
        // Mean frame time over the 1/90 s budget: below 1 fits.
        state.counters["budgetRatio"] = seconds / static_cast<double>(state.iterations()) / kBudget;
        engine.Shutdown();
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

void BM_SpritesAlternatingTextures(benchmark::State& s) { Frame(s, false, false); }
void BM_SpritesGroupedByTexture(benchmark::State& s) { Frame(s, true, false); }
void BM_SpritesGroupedAndTurning(benchmark::State& s) { Frame(s, true, true); }
void BM_SpritesEngineSideOnly(benchmark::State& s) { Frame(s, true, true, true); }

}  // namespace

BENCHMARK(BM_SpritesAlternatingTextures)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SpritesGroupedByTexture)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SpritesGroupedAndTurning)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SpritesEngineSideOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
