#pragma once
#include <string>
#include <vector>

#include "framework/GameEvents.h"
#include "framework/GameMgr.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "playfield/IDamage.h"
#include "playfield/IEffectHuman.h"
#include "tests/playfield/MaterialFixture.h"

namespace Testing {

/// A placed object that records what hits it: damage with its source, bleeding points, and the
/// material it reports.
class HitProbe : public Tumbleworks::BaseObjectController,
                 public Tumbleworks::IDamage,
                 public Tumbleworks::IEffectHuman {
public:
    MaterialType material = MaterialType::Concrete;
    std::vector<float> damages;
    std::vector<SourceTakeDamage> sources;
    int bleedings = 0;

    MaterialType GetMaterialObject() override { return material; }
    void TakeDamage(float d, Platform::Vector2, SourceTakeDamage s) override {
        damages.push_back(d);
        sources.push_back(s);
    }
    void BleedingEffect(Platform::Vector2, int, float) override { ++bleedings; }
    void StartBurn(Tumbleworks::BaseBodyPartController*) override {}
    void Freeze(Tumbleworks::BaseBodyPartController*) override {}
    void InjectAcid(Platform::Vector2) override {}
    void InjectDead(Platform::Vector2) override {}
    void InjectZombie(Platform::Vector2) override {}
    void InjectRevive(Platform::Vector2) override {}
    void InfectPoisonGas() override {}
    using Tumbleworks::BaseObjectController::Freeze;
    using Tumbleworks::BaseObjectController::StartBurn;
    float total() const {
        float t = 0;
        for (float d : damages) t += d;
        return t;
    }
};

/// The booted game with guns placed from their own templates high in an empty sky, targets
/// built by hand, and the pause driven through the game's own events.
class WeaponsFixture : public MaterialFixture {
protected:
    /// Runs frames of 1/60 s for that much game time.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    void Pause() { game().gameEvents->onPauseGame.Invoke(); }
    void Resume() { game().gameEvents->onResumeGame.Invoke(); }

    /// A box that records its hits, its near face at x; static unless dynamic.
    HitProbe* Probe(float x, float y, float thickness = 0.2f, float height = 4, bool dynamic = false,
                    MaterialType material = MaterialType::Concrete) {
        auto* g = Platform::GameObject::Create("Probe");
        g->SetActive(false);
        g->transform()->SetPosition({x + thickness / 2, y, 0});
        auto* body = g->AddComponent<Platform::Rigidbody2D>();
        if (!dynamic) body->SetBodyType(Platform::RigidbodyType2D::Static);
        g->AddComponent<Platform::BoxCollider2D>()->SetSize({thickness, height});
        auto* probe = g->AddComponent<HitProbe>();
        probe->objectID = ObjectID::Wood;
        probe->material = material;
        g->SetActive(true);
        return probe;
    }

    /// A gun of the item from its template that neither falls nor turns.
    template <class T>
    T* Gun(ObjectID id, Platform::Vector2 at = {0, 40}) {
        T* gun = Make<T>(id, at);
        if (gun) gun->mRigidbody2D->SetBodyType(Platform::RigidbodyType2D::Kinematic);
        return gun;
    }
};

}  // namespace Testing
