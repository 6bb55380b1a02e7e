#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/GameConfig.h"
#include "framework/GameMgr.h"
#include "framework/PopupMgr.h"
#include "framework/UltilsFuntion.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/ComponentRegistry.h"
#include "playfield/ISaveChildObject.h"
#include "playfield/ISaveLoadObject.h"
#include "playfield/IToolConnect.h"
#include "playfield/ModelObjectData.h"
#include "playfield/SaveLoadMapMgr.h"
#include "tests/playfield/PlayfieldFixture.h"
#include "tests/support/FakeBodyPart.h"
#include "tests/support/OffscreenPicture.h"

namespace Testing {

/// A connection tool as saving and dropping see it: it lies in a box when an end does, saves
/// its two ends as name paths and finds them again among the members of a drop.
class FakeRope : public Platform::Behaviour, public Tumbleworks::IToolConnect, public Tumbleworks::ISaveLoadObject {
public:
    Platform::Ref<Platform::Transform> end1, end2;

    void MakeConnection(Platform::Joint2D*, Platform::Transform*, Platform::Transform*, Platform::Vector2,
                        Platform::Vector2) override {}
    void MakeConnection(Platform::Joint2D*, Platform::Transform*, Platform::Vector3, Platform::Vector2) override {}
    bool IsInsideRange(const Platform::Rect& box) const override {
        using VexaFramework::UltilsFuntion;
        return (end1 && UltilsFuntion::IsPosInRange(end1->position(), box, 0.1f)) ||
               (end2 && UltilsFuntion::IsPosInRange(end2->position(), box, 0.2f));
    }
    std::vector<Tumbleworks::ParaValue> GetParasObject() override {
        using VexaFramework::UltilsFuntion;
        return {end1 ? UltilsFuntion::GetChildHierachyPath(*end1->gameObject()) : std::string(),
                end2 ? UltilsFuntion::GetChildHierachyPath(*end2->gameObject()) : std::string()};
    }
    void SetParasObject(const std::vector<std::string>& paras, const Tumbleworks::ModelObjectData&) override {
        if (paras.size() != 2) throw std::invalid_argument("a rope saves two ends");
        end1 = Find(paras[0]);
        end2 = Find(paras[1]);
    }

private:
    static Platform::Transform* Find(const std::string& path) {
        auto* found = VexaFramework::GameMgr::instance->saveLoadMapMgr->FindObjectInGroup(path);
        if (!found) throw std::runtime_error("no member at " + path);
        return found->transform();
    }
};

/// A human root whose body parts are its direct children, saved with it.
class SavedFakeHuman : public FakeHuman, public Tumbleworks::ISaveChildObject {};

/// The game booted headless with a software renderer, so the capture camera draws. Groups are
/// made of the real items; ropes are a small stand-in of the tests' own.
class SavedGroupFixture : public PlayfieldFixture {
protected:
    static constexpr const char* kRope = R"({"name":"Rope","components":[{"type":"FakeRope"}]})";

    void SetUp() override {
        Platform::RegisterComponentType<FakeRope>("FakeRope");
        PlayfieldFixture::SetUp();
        picture = std::make_unique<Testing::OffscreenPicture>(1100, 600);
        ASSERT_TRUE(picture->ok());
        Put("Tools/Rope", kRope);
    }
    void TearDown() override {
        engine->Shutdown();
        picture.reset();
        PlayfieldFixture::TearDown();
    }

    static void Put(const char* path, const char* text) {
        auto t = Platform::Template::FromText(path, text);
        ASSERT_TRUE(t && t->valid()) << path;
        Platform::Resources::Put<Platform::Template>(path, t);
    }

    Tumbleworks::SaveLoadMapMgr& groups() { return *VexaFramework::GameMgr::instance->saveLoadMapMgr; }
    std::string SaveFolder() const { return VexaFramework::GameConfig::PathSaveGroupFile; }

    /// An item placed as a drop places it: from its template, registered under its id.
    Platform::GameObject* Place(ObjectID id, Platform::Vector2 at, float rotation = 0) {
        Tumbleworks::ModelObjectData r;
        r.id = VexaFramework::EnumName(id);
        r.objectName = r.id;
        r.objectType = Tumbleworks::ModelObjectData::kTypeObjectID;
        r.rot = {0, 0, rotation};
        r.scale = {1, 1, 1};
        return field().SpawnItemAtPos(r, at);
    }

    /// A rope between two objects, registered as the Rope item.
    FakeRope* Tie(Platform::GameObject* a, Platform::GameObject* b) {
        FakeRope* rope = Place(ObjectID::Rope, {})->GetComponent<FakeRope>();
        rope->end1 = a->transform();
        rope->end2 = b->transform();
        return rope;
    }

    bool Toasted(const char* text) const {
        return VexaFramework::GameMgr::instance->popupMgr->dictPopupTexts.count(text) > 0;
    }

    std::unique_ptr<Testing::OffscreenPicture> picture;
};

}  // namespace Testing
