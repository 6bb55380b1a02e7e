#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "framework/GameEvents.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "playfield/IDamage.h"
#include "playfield/IEffectHuman.h"
#include "tests/playfield/MaterialFixture.h"
#include "world/GrenadeController.h"

namespace Testing {

using namespace Tumbleworks;
using Platform::GameObject;
using Platform::Vector2;

/// A damageable object that notes every hit; it also takes the burns and gas a body part takes.
class BlastProbe : public Platform::Behaviour, public IDamage, public IEffectHuman {
public:
    std::vector<float> hits;
    /// Blasts unless the case says otherwise (a laser hits as a bullet).
    SourceTakeDamage expected = SourceTakeDamage::Explosion;
    int burns = 0, gas = 0, freezes = 0;
    void TakeDamage(float d, Vector2, SourceTakeDamage source) override {
        EXPECT_EQ(source, expected);
        hits.push_back(d);
    }
    float Total() const {
        float t = 0;
        for (float h : hits) t += h;
        return t;
    }
    void BleedingEffect(Vector2, int, float) override {}
    void StartBurn(BaseBodyPartController*) override { ++burns; }
    void Freeze(BaseBodyPartController*) override { ++freezes; }
    void InjectAcid(Vector2) override {}
    void InjectDead(Vector2) override {}
    void InjectZombie(Vector2) override {}
    void InjectRevive(Vector2) override {}
    void InfectPoisonGas() override { ++gas; }
};

/// A placed object of a chosen material that notes its burns.
class MaterialProbe : public BaseObjectController {
public:
    MaterialType material = MaterialType::Plastic;
    int burns = 0;
    MaterialType GetMaterialObject() override { return material; }
    void StartBurn() override { ++burns; }
};

class ExplosivesFixture : public MaterialFixture {
protected:
    static constexpr float kDamage = 200;

    void SetUp() override {
        MaterialFixture::SetUp();
        SetParas(ObjectID::Grenade, "3", "1000", "100");
        game().gameDataMgr->dictDataWeapons.at(ObjectID::Grenade).damage = kDamage;
    }
    /// A weightless probe whose transform sits at `at`; its collider (half width hw) on the
    /// object itself, or on a child when onChild.
    BlastProbe* Probe(Vector2 at, float hw = 0.1f, bool onChild = false, int colliders = 1) {
        GameObject* g = GameObject::Create("probe");
        g->SetLayer(Platform::Layers::NameToLayer("Weapon"));
        g->transform()->SetPosition({at.x, at.y, 0});
        auto* body = g->AddComponent<Platform::Rigidbody2D>();
        body->SetGravityScale(0);
        body->SetMass(10);
        GameObject* holder = g;
        if (onChild) {
            holder = GameObject::Create("part");
            holder->SetLayer(g->layer());
            holder->transform()->SetParent(g->transform(), false);
        }
        for (int i = 0; i < colliders; ++i) holder->AddComponent<Platform::BoxCollider2D>()->SetSize({2 * hw, 0.2f});
        return holder->AddComponent<BlastProbe>();
    }
    static Platform::Rigidbody2D* Body(BlastProbe* p) {
        return p->gameObject()->GetComponentInParent<Platform::Rigidbody2D>();
    }
    GrenadeController* Grenade(Vector2 at = {0, 40}) {
        auto* g = Make<GrenadeController>(ObjectID::Grenade, at);
        if (g) g->mRigidbody2D->SetGravityScale(0);
        return g;
    }
    template <class T>
    T* Placed(ObjectID id, Vector2 at = {0, 40}) {
        auto* e = Make<T>(id, at);
        if (e) e->mRigidbody2D->SetGravityScale(0);
        return e;
    }
    /// A static slab of ground whose top is at y.
    GameObject* Ground(Vector2 centre, float top, float width = 20) {
        GameObject* g = GameObject::Create("ground");
        g->SetLayer(Platform::Layers::NameToLayer("Ground"));
        g->transform()->SetPosition({centre.x, top - 0.5f, 0});
        g->AddComponent<Platform::Rigidbody2D>()->SetBodyType(Platform::RigidbodyType2D::Static);
        g->AddComponent<Platform::BoxCollider2D>()->SetSize({width, 1});
        return g;
    }
    /// Live registry entries under the key.
    int Registered(VexaFramework::PrefabKey key) {
        int n = 0;
        for (const auto& e : field().allObjects)
            if (e.id == key && e.object && e.object->activeInHierarchy()) ++n;
        return n;
    }
    void Pause() { game().gameEvents->onPauseGame.Invoke(); }
    void Resume() { game().gameEvents->onResumeGame.Invoke(); }
};

}  // namespace Testing
