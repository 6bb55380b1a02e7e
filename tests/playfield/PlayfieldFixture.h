#pragma once
#include <gtest/gtest.h>

#include "framework/GameMgr.h"
#include "framework/StartupStatus.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ShapeSprite.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/BaseObjectController.h"
#include "playfield/GameplayMgr.h"
#include "tests/support/FakeHuman.h"
#include "tests/support/GameFixture.h"

namespace Testing {

/// The whole game booted headless up to its managers, with helpers that place objects on the
/// play field the way spawning does.
class PlayfieldFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(BootToGameMgr());
        ASSERT_FALSE(VexaFramework::StartupStatus::failed()) << VexaFramework::StartupStatus::reason();
        ASSERT_NE(Tumbleworks::GameplayMgr::Current(), nullptr);
        // Start every case from a cleared field: the free human layers are filled by a clear.
        field().ResetGame();
    }

    Tumbleworks::GameplayMgr& field() { return *Tumbleworks::GameplayMgr::Current(); }

    /// A placeable object: a body, a box collider, a sprite and the base with its item.
    Tumbleworks::BaseObjectController* MakeObject(ObjectID id, Platform::Vector2 at = {}, bool withBody = true) {
        auto* g = Platform::GameObject::Create(VexaFramework::EnumName(id));
        g->SetActive(false);  // the base reads its item at creation
        g->transform()->SetPosition({at.x, at.y, 0});
        if (withBody) g->AddComponent<Platform::Rigidbody2D>();
        g->AddComponent<Platform::BoxCollider2D>()->SetSize({0.5f, 0.5f});
        auto* sprite = g->AddComponent<Platform::SpriteRenderer>();
        sprite->sprite =
            Platform::ShapeSprite::Create({{"shape", "box"}, {"size", {{"x", 50}, {"y", 50}}}, {"fill", "#b07a3b"}});
        auto* base = g->AddComponent<Tumbleworks::BaseObjectController>();
        base->objectID = id;
        g->SetActive(true);
        return base;
    }

    /// A human root on the play field as a tap drop places one: it takes a free human layer as
    /// its own and is registered as living.
    FakeHuman* PlaceHuman(Platform::Vector2 at = {}, ObjectID id = ObjectID::TomatoMan) {
        FakeHuman* h = MakeLiving<FakeHuman>(at);
        std::optional<int> layer = field().TakeHumanLayer();
        if (layer) {
            h->SetInitLayer(*layer);
            h->gameObject()->SetLayer(*layer);
        }
        field().livingObjects.push_back(h->gameObject());
        field().AddObjectToList(h->gameObject(), VexaFramework::PrefabKey(id), layer.value_or(-1));
        return h;
    }

    template <class T>
    T* MakeLiving(Platform::Vector2 at) {
        auto* g = Platform::GameObject::Create("Living");
        g->transform()->SetPosition({at.x, at.y, 0});
        return g->AddComponent<T>();
    }

    void Register(Platform::GameObject* g, ObjectID id) { field().AddObjectToList(g, VexaFramework::PrefabKey(id)); }
};

}  // namespace Testing
