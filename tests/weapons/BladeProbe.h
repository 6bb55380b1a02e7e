#pragma once
#include <string>
#include <vector>

#include "platform/core/Layers.h"
#include "tests/weapons/WeaponsFixture.h"

namespace Testing {

/// A hit probe that may allow piercing and records burns, freezes and saw calls.
class BladeProbe : public HitProbe {
public:
    bool pierceable = true;
    int burns = 0, freezes = 0, sawTriggers = 0, sawExits = 0;
    bool IsCanPierce() override { return pierceable; }
    void StartBurn(Tumbleworks::BaseBodyPartController*) override { ++burns; }
    void Freeze(Tumbleworks::BaseBodyPartController*) override { ++freezes; }
    void StartBurn() override { ++burns; }
    void SawTrigger(Platform::Vector2, Platform::GameObject*) override { ++sawTriggers; }
    void SawExit(Platform::GameObject*) override { ++sawExits; }
};

/// A placed object with no IDamage that only records saw calls.
class SawOnlyProbe : public Tumbleworks::BaseObjectController {
public:
    int sawTriggers = 0, sawExits = 0;
    MaterialType GetMaterialObject() override { return MaterialType::Wood; }
    void SawTrigger(Platform::Vector2, Platform::GameObject*) override { ++sawTriggers; }
    void SawExit(Platform::GameObject*) override { ++sawExits; }
};

/// Weapons from their templates and probes, registered with the play field under unique names
/// (saved holds find their targets by name).
class BladesFixture : public WeaponsFixture {
protected:
    template <class P = BladeProbe>
    P* Target(Platform::Vector2 at, Platform::Vector2 size = {0.4f, 0.4f}, bool dynamic = true,
              MaterialType material = MaterialType::Meat) {
        auto* g = Platform::GameObject::Create("Target" + std::to_string(++targets_));
        g->SetActive(false);
        g->transform()->SetPosition({at.x, at.y, 0});
        g->SetLayer(Platform::Layers::NameToLayer("Weapon"));
        auto* body = g->AddComponent<Platform::Rigidbody2D>();
        if (!dynamic) body->SetBodyType(Platform::RigidbodyType2D::Static);
        g->AddComponent<Platform::BoxCollider2D>()->SetSize(size);
        auto* probe = g->AddComponent<P>();
        probe->objectID = ObjectID::Wood;
        if constexpr (std::is_base_of_v<HitProbe, P>) probe->material = material;
        g->SetActive(true);
        Register(g, ObjectID::Wood);
        return probe;
    }

private:
    int targets_ = 0;
};

}  // namespace Testing
