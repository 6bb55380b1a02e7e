#pragma once
// The scene of the human benchmarks: a fresh engine with the game's data and events (an app
// object never placed in a scene, so nothing else of the app starts), a flat ground whose top is
// at y = 0 and the human layers' self-collision off, as the layer settings have it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/GameDataMgr.h"
#include "framework/GameEvents.h"
#include "framework/GameMgr.h"
#include "framework/GeneralVariables.h"
#include "framework/LayermaskConfig.h"
#include "framework/PrefabsMgr.h"
#include "framework/SpriteMgr.h"
#include "humans/HumanController.h"
#include "platform/assets/Instantiator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"

namespace HumanBench {

constexpr float kDt = 0.02f;
/// Frames timed together: a single frame is below the clock's useful resolution.
constexpr int kBlock = 50;

inline double Micros(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}
/// Paired rounds: `measure(false)` then `measure(true)` each round, so a drift in the machine's
/// load hits both alike. Returns the on / off frame ratios, sorted; `off` and `on` keep the last
/// round's phases.
template <class Phase, class Measure>
std::vector<double> PairedRounds(int rounds, Measure measure, Phase& off, Phase& on) {
    std::vector<double> ratios;
    for (int i = 0; i < rounds; ++i) {
        off = measure(false);
        on = measure(true);
        ratios.push_back(on.frame / off.frame);
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios;
}

/// "Human1": a placed human's own layer.
constexpr int kHumanLayer = 10;

class World {
public:
    World() {
        Platform::Log::SetLevelSink([](Platform::LogLevel level, std::string_view line) {
            if (level != Platform::LogLevel::Info) std::fprintf(stderr, "%s\n", std::string(line).c_str());
        });
        Platform::Random::Seed(1234);
        engine = std::make_unique<Platform::Engine>();
        VexaFramework::LayermaskConfig::RegisterLayerNames();
        game = std::make_unique<VexaFramework::GameMgr>();
        game->generalVariables = std::make_unique<VexaFramework::GeneralVariables>(game.get());
        game->gameEvents = std::make_unique<VexaFramework::GameEvents>(game.get());
        game->gameDataMgr = std::make_unique<VexaFramework::GameDataMgr>(game.get());
        game->gameDataMgr->LoadData();
        game->spriteMgr = std::make_unique<VexaFramework::SpriteMgr>(game.get());
        VexaFramework::GameMgr::instance = game.get();
        for (int layer = 9; layer <= 22; ++layer) Platform::Physics2D::IgnoreLayerCollision(layer, layer);
        Box({0, -0.5f}, {200, 1}, 0);
    }
    ~World() {
        engine->Shutdown();
        VexaFramework::GameMgr::instance = nullptr;
        game.reset();
        engine.reset();
    }
    /// A static box (the ground, a slope).
    Platform::GameObject* Box(Platform::Vector2 centre, Platform::Vector2 size, float degrees) {
        Platform::GameObject* g = Platform::GameObject::Create("Ground");
        g->SetLayer(Platform::Layers::NameToLayer(VexaFramework::LayermaskConfig::Layer_Ground));
        g->transform()->SetPosition({centre.x, centre.y, 0});
        g->transform()->SetLocalRotationZ(degrees);
        g->AddComponent<Platform::BoxCollider2D>()->SetSize(size);
        return g;
    }
    /// The character's template with its soles at a point, placed as a tap drop places it.
    Tumbleworks::HumanController* Drop(ObjectID id, Platform::Vector2 soles, int layer = kHumanLayer) {
        Platform::GameObject* g = Platform::Instantiator::Instantiate(game->gameDataMgr->GetDataItem(id).prefabPath,
                                                                      Platform::Vector3{soles.x, soles.y, 0}, 0);
        if (!g) return nullptr;
        // The head is 1.63 above the soles at the template's own size.
        g->transform()->SetPosition({soles.x, soles.y + 1.63f * g->transform()->localScale().y, 0});
        auto* h = g->GetComponent<Tumbleworks::HumanController>();
        h->SetInitLayer(layer);
        h->EndDrag();
        return h;
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine->Frame(kDt);
    }
    /// Microseconds a frame over `frames` frames: the median of blocks of `block` frames, so a
    /// stall of the shared machine moves one block, not the figure.
    double MedianFrameMicros(int frames, int block = kBlock) {
        std::vector<double> blocks;
        for (int done = 0; done < frames; done += block) {
            auto a = std::chrono::steady_clock::now();
            Step(block);
            blocks.push_back(Micros(std::chrono::steady_clock::now() - a) / block);
        }
        std::sort(blocks.begin(), blocks.end());
        return blocks[blocks.size() / 2];
    }
    /// The game's template registry, for scenes that spawn effects, bullets or pooled items.
    void LoadPrefabs() {
        game->prefabMgr = std::make_unique<VexaFramework::PrefabsMgr>(game.get());
        game->prefabMgr->Init();
    }

    std::unique_ptr<Platform::Engine> engine;
    std::unique_ptr<VexaFramework::GameMgr> game;
};

}  // namespace HumanBench
