#pragma once
#include "framework/LayermaskConfig.h"
#include "humans/BaseBodyPartController.h"
#include "humans/HumanController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "playfield/GameplayMgr.h"
#include "tests/humans/HumanFixture.h"
#include "tests/support/FakeWeapons.h"

namespace Testing {

/// Humans on the fixed table with the counting weapons and accessories of tests/support, and a
/// play field for the searches and the saved-map look-ups when a case asks for one.
class HumanWeaponFixture : public HumanFixture {
protected:
    void SetUp() override {
        HumanFixture::SetUp();
        UseTestTable();
    }

    static int WeaponLayer() { return Platform::Layers::NameToLayer(VexaFramework::LayermaskConfig::Layer_Weapon); }

    template <class T = FakeHeldObject>
    T* Weapon(ObjectID id = ObjectID::Knife, Platform::Vector2 at = {0.5f, 1.0f}) {
        return MakeFakeObject<T>(id, at, WeaponLayer());
    }

    /// An accessory that the human's ApplyAccessories puts on at `offset`.
    FakeAccessory* Accessory(BodyType target, ObjectID id = ObjectID::RespiratorMask,
                             Platform::Vector2 at = {0.4f, 1.2f}, Platform::Vector2 offset = {0.05f, -0.03f}) {
        auto* a = MakeFakeObject<FakeAccessory>(id, at, WeaponLayer());
        a->target = target;
        a->wear = [offset](FakeAccessory* self, Platform::GameObject* bodyPart, bool menu) {
            auto* part = bodyPart->GetComponent<Tumbleworks::BaseBodyPartController>();
            if (Tumbleworks::HumanController* human = part ? part->humanController.Get() : nullptr)
                self->isHumanHolding = human->ApplyAccessories(self->gameObject(), part, offset, menu);
        };
        return a;
    }

    /// Worn at once on the part of that key.
    FakeAccessory* Wear(Tumbleworks::HumanController* human, Tumbleworks::BodyPartKey key, ObjectID id) {
        FakeAccessory* a = Accessory(key.bodyType, id);
        a->ApplyAccessoryToHuman(a->gameObject(), Part(human, key)->gameObject(), true);
        return a;
    }

    Tumbleworks::GameplayMgr* MakeField() {
        auto* g = Platform::GameObject::Create("GameplayMgr");
        return g->AddComponent<Tumbleworks::GameplayMgr>();
    }

    /// Every part's mark of one action equals `on`.
    static bool AllParts(Tumbleworks::HumanController* human, ActionObjectType type, bool on) {
        for (auto& ref : human->bodyParts)
            if (Tumbleworks::BaseBodyPartController* p = ref.Get(); p && p->GetStateAction(type) != on) return false;
        return true;
    }
};

}  // namespace Testing
