// Frame cost of 5,000 sprites over 20 textures drawn through the engine, beside plain SDL drawing
// the same load its best way (one SDL_RenderCopyEx a sprite, in the same order), in one run:
// headless (the software renderer into a surface, as tests and scenarios draw) and, when a display
// is present, in a window (the accelerated renderer). Frames of the two alternate in rounds on one
// SDL renderer so that both see the same machine; each frame ends presented and read back (one
// pixel), so that a renderer that draws late is timed too. Prints milliseconds a frame and the
// engine's time over SDL's (the median of the rounds' ratios).
//   bench_SpriteBench [rounds]       (xvfb-run -a bench_SpriteBench gives a display)
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawQueue.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShapeSprite.h"
#include "platform/render/SpriteRenderer.h"

using namespace Platform;

namespace {

constexpr int kSprites = 5000, kTextures = 20, kWidth = 1100, kHeight = 600;
constexpr float kOrthoSize = 3;  // 100 pixels a unit
constexpr int kFramesPerTurn = 2;
const char* const kShapes[] = {"box", "circle", "capsule"};

struct Load {
    const char* name;
    bool smallSprites;  // 20 px squares, else 24 to 62 px wide
    bool grouped;       // sorted by texture (one run per texture), else textures alternate
    bool turning;       // every sprite turns a degree a frame
};

struct Target {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::string name;
    ~Target() {
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
    }
    bool Open(bool windowed) {
        if (windowed) {
            window =
                SDL_CreateWindow("SpriteBench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0);
            sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;  // no vsync
        } else {
            surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
            sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        }
        SDL_RendererInfo info;
        if (sdl && SDL_GetRendererInfo(sdl, &info) == 0) name = info.name;
        return sdl != nullptr;
    }
    /// Presents and waits for the pixels: a one-pixel read cannot finish before the frame has.
    void Finish() {
        SDL_RenderPresent(sdl);
        uint32_t pixel = 0;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    }
};

struct Placed {
    int texture;
    Vector2 position;
    float degrees;
};

std::vector<Placed> Place(const Load& load) {
    Random::Seed(7);
    std::vector<Placed> out;
    for (int n = 0; n < kSprites; ++n) {
        Vector2 p{Random::Range(-5.4f, 5.4f), Random::Range(-2.9f, 2.9f)};
        out.push_back({n % kTextures, p, Random::Range(0.0f, 360.0f)});
    }
    if (load.grouped)
        std::stable_sort(out.begin(), out.end(),
                         [](const Placed& a, const Placed& b) { return a.texture < b.texture; });
    return out;
}

std::shared_ptr<Sprite> MakeSprite(int i, bool small) {
    float side = small ? 20.0f : static_cast<float>(24 + i * 2);
    return ShapeSprite::Create({{"shape", kShapes[i % 3]},
                                {"size", {{"x", side}, {"y", small ? side : side * 0.8f}}},
                                {"fill", {{"r", i / 20.0f}, {"g", 0.5f}, {"b", 1 - i / 20.0f}}},
                                {"outline", "#202020"},
                                {"outlineWidth", 2}});
}

/// Plain SDL on the same load: its own textures with SDL's defaults, one copy a sprite.
struct PlainSdl {
    struct Item {
        SDL_Texture* texture;
        SDL_FRect dst;
        double angle;
    };
    std::vector<SDL_Texture*> textures;
    std::vector<Item> items;
    SDL_Renderer* sdl;

    PlainSdl(SDL_Renderer* r, const std::vector<std::shared_ptr<Sprite>>& sprites, const std::vector<Placed>& placed)
        : sdl(r) {
        for (auto& s : sprites) {
            Texture& t = *s->texture;
            std::vector<Color32> rows(t.raw32().size());
            for (int y = 0; y < t.height(); ++y)  // SDL rows run top-down
                std::copy_n(t.raw32().begin() + (t.height() - 1 - y) * t.width(), t.width(),
                            rows.begin() + y * t.width());
            SDL_Texture* gpu =
                SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t.width(), t.height());
            SDL_UpdateTexture(gpu, nullptr, rows.data(), t.width() * 4);
            SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);
            textures.push_back(gpu);
        }
        const float ppu = kHeight / (2 * kOrthoSize);
        for (auto& p : placed) {
            Texture& t = *sprites[static_cast<size_t>(p.texture)]->texture;
            float w = static_cast<float>(t.width()), h = static_cast<float>(t.height());
            float x = (p.position.x + kOrthoSize * kWidth / kHeight) * ppu,
                  y = kHeight - (p.position.y + kOrthoSize) * ppu;
            items.push_back({textures[static_cast<size_t>(p.texture)], {x - w / 2, y - h / 2, w, h}, -p.degrees});
        }
    }
    ~PlainSdl() {
        for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    }
    void Frame(bool turning) {
        SDL_SetRenderDrawColor(sdl, 48, 77, 120, 255);
        SDL_RenderClear(sdl);
        for (auto& i : items) {
            if (turning) i.angle -= 1;
            SDL_RenderCopyExF(sdl, i.texture, nullptr, &i.dst, i.angle, nullptr, SDL_FLIP_NONE);
        }
    }
};

struct Result {
    double engineMs, plainMs, ratio;  // medians over the rounds; the ratio within each round
    int sprites, drawCalls;
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

/// The engine's frames and plain SDL's, alternating in rounds; medians of the rounds' means and
/// of their ratios within each round (which a machine busy with other work disturbs least).
/// engineSideOnly: the camera draws into a 2 x 1 target through triangles, which leaves out nearly
/// all pixel work and shows the engine's own (culling, sorting, quads, SDL's queue); no SDL frames.
Result Measure(Target& target, const Load& load, int rounds, bool pointFilter, bool engineSideOnly = false,
               bool plainLinear = false) {
    Result out{};
    Engine engine;
    {
        Renderer renderer(target.sdl);
        auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
        cam->orthographicSize = kOrthoSize;
        if (engineSideOnly) cam->targetTexture = std::make_shared<RenderTexture>(2, 1);
        std::vector<std::shared_ptr<Sprite>> sprites;
        for (int i = 0; i < kTextures; ++i) {
            sprites.push_back(MakeSprite(i, load.smallSprites));
            if (pointFilter) sprites.back()->texture->filterMode = FilterMode::Point;
        }
        std::vector<Placed> placed = Place(load);
        std::vector<Transform*> transforms;
        for (auto& p : placed) {
            GameObject* g = GameObject::Create("s");
            g->transform()->SetPosition({p.position.x, p.position.y, 0});
            g->transform()->SetRotationZ(p.degrees);
            auto* r = g->AddComponent<SpriteRenderer>();
            r->sprite = sprites[static_cast<size_t>(p.texture)];
            r->sortingOrder = load.grouped ? p.texture : 0;
            transforms.push_back(g->transform());
        }
        PlainSdl plain(target.sdl, sprites, placed);
        if (plainLinear)
            for (SDL_Texture* t : plain.textures) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        auto engineFrame = [&] {
            if (load.turning)
                for (Transform* t : transforms) t->Rotate(1);
            engine.Frame(1.0f / 60);
        };
        auto plainFrame = [&] { plain.Frame(load.turning); };
        for (int i = 0; i < 2; ++i) {  // uploads, caches, first sort
            engineFrame();
            target.Finish();
            plainFrame();
            target.Finish();
        }
        std::vector<double> engineMs, plainMs;
        auto time = [&](const std::function<void()>& frame) {
            auto start = std::chrono::steady_clock::now();
            for (int f = 0; f < kFramesPerTurn; ++f) {
                frame();
                target.Finish();
            }
            return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
                   kFramesPerTurn;
        };
        for (int r = 0; r < rounds; ++r) {
            if (engineSideOnly) {
                engineMs.push_back(time(engineFrame));
            } else if (r % 2) {
                plainMs.push_back(time(plainFrame));
                engineMs.push_back(time(engineFrame));
            } else {
                engineMs.push_back(time(engineFrame));
                plainMs.push_back(time(plainFrame));
            }
        }
        std::vector<double> ratios;
        for (size_t i = 0; i < plainMs.size(); ++i) ratios.push_back(engineMs[i] / plainMs[i]);
        out = {Median(engineMs), Median(plainMs), Median(ratios), renderer.spritesDrawn(), renderer.drawCalls()};
        engine.Shutdown();
    }
    return out;
}

void Report(const char* where, const Target& target, const Load& load, const char* variant, const Result& r,
            double goal) {
    std::printf("%-8s %-8s %-29s %-16s engine %7.2f ms  SDL %7.2f ms  ratio %5.2f", where, target.name.c_str(),
                load.name, variant, r.engineMs, r.plainMs, r.ratio);
    if (goal > 0) std::printf(" (goal <= %.1f)", goal);
    std::printf("  [%d sprites, %d draw calls]\n", r.sprites, r.drawCalls);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    // Without a display SDL's video starts only on its dummy driver, which has no window to time.
    bool display = SDL_Init(SDL_INIT_VIDEO) == 0;
    if (!display) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            std::printf("SDL start failed: %s\n", SDL_GetError());
            return 1;
        }
    }
    display = display && std::string(SDL_GetCurrentVideoDriver()) != "dummy";
    const Load loads[] = {
        {"24-62 px, grouped by texture", false, true, false},
        {"24-62 px, alternating", false, false, false},
        {"24-62 px, grouped, turning", false, true, true},
        {"20 px, grouped by texture", true, true, false},
    };
    {
        Target headless;
        if (!headless.Open(false)) {
            std::printf("no software renderer: %s\n", SDL_GetError());
            return 1;
        }
        for (const Load& load : loads)
            Report("headless", headless, load, "", Measure(headless, load, rounds, false), 1.2);
        DrawQueue::SetQuadPath(DrawQueue::QuadPath::Geometry);
        Result side = Measure(headless, loads[2], rounds, false, true);
        DrawQueue::SetQuadPath(DrawQueue::QuadPath::Auto);
        std::printf("headless engine side only (2 x 1 target, %s): %.2f ms a frame\n", loads[2].name, side.engineMs);
    }
    Target window;
    if (!display || !window.Open(true) || window.name == "software") {
        std::printf("window: skipped, no display with an accelerated renderer\n");
    } else {
        // The engine's textures filter bilinearly; plain SDL's sample the nearest pixel unless told
        // otherwise, which costs the accelerated renderer a quarter less on these sizes. The same
        // picture is the fair comparison; the others show what filtering and the quad path cost.
        Measure(window, loads[0], 1, false);
        for (const Load& load : loads)
            Report("window", window, load, "same filtering", Measure(window, load, rounds, false, false, true), 1.1);
        for (const Load& load : loads)
            Report("window", window, load, "SDL nearest", Measure(window, load, rounds, false), 0);
        for (const Load& load : loads)
            Report("window", window, load, "both nearest", Measure(window, load, rounds, true), 1.1);
        const Load& main = loads[0];
        DrawQueue::SetQuadPath(DrawQueue::QuadPath::Copy);
        Report("window", window, main, "as copies", Measure(window, main, rounds, false, false, true), 0);
        DrawQueue::SetQuadPath(DrawQueue::QuadPath::Geometry);
        Report("window", window, main, "as triangles", Measure(window, main, rounds, false, false, true), 0);
        DrawQueue::SetQuadPath(DrawQueue::QuadPath::Auto);
    }
    SDL_Quit();
    return 0;
}
