#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "framework/FileUltil.h"
#include "framework/GameEvents.h"
#include "framework/UIMgr.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/PngCodec.h"
#include "platform/render/Texture.h"
#include "platform/storage/FileStore.h"
#include "playfield/BaseObjectController.h"
#include "playfield/IPartOfBigObject.h"
#include "playfield/SaveGroupFile.h"
#include "tests/playfield/SavedGroupFixture.h"

using namespace Tumbleworks;
using Platform::GameObject;
using Platform::Ref;
using Platform::Vector2;
using Testing::FakeRope;
using VexaFramework::FileUltil;
using VexaFramework::GameMgr;
using Result = SaveLoadMapMgr::DropResult;

namespace {

/// Where the thumbnails go: RAGDOLL_TEST_OUTPUT, else "test-output" in the working folder.
std::filesystem::path OutputFolder() {
    const char* env = std::getenv("RAGDOLL_TEST_OUTPUT");
    return std::filesystem::path(env && *env ? env : "test-output") / "groups";
}

std::vector<GameObject*> Registered(GameplayMgr& field) {
    std::vector<GameObject*> out;
    for (auto& e : field.allObjects)
        if (GameplayMgr::Exists(e.object.Get())) out.push_back(e.object.Get());
    return out;
}

GameObject* Named(GameplayMgr& field, ObjectID id) {
    for (auto& e : field.allObjects)
        if (GameplayMgr::Exists(e.object.Get()) && e.id && *e.id == VexaFramework::PrefabKey(id)) return e.object.Get();
    return nullptr;
}

class SaveLoadMapMgrTest : public Testing::SavedGroupFixture {
protected:
    /// Saves the selection and runs the frame at whose end the files are written.
    SaveLoadMapMgr::SaveResult SaveSelection(const std::string& name, std::vector<GameObject*> selection) {
        field().multilObjectSelected.clear();
        for (GameObject* g : selection) field().multilObjectSelected.push_back(g);
        auto result = groups().SaveGroupObjects(name);
        Frames(1);
        return result;
    }
    void WriteGroupFile(const std::string& id, const std::string& text) {
        ASSERT_TRUE(FileUltil::WriteFile(SaveFolder() + id + ".ragdollsav", text));
    }
    int SceneObjectsNamed(const std::string& name) {
        int n = 0;
        for (auto& root : Platform::Engine::Get().activeScene().roots())
            if (root->name == name && !root->IsDestroying()) ++n;
        return n;
    }
};

// The records of a small group as the file holds them: keys in field order, compact, vectors as
// objects, the thumbnail as numbers, states as numbers in table order (Freeze before AutoAim), no
// children for objects that save none. Read back and written again, the text does not change.
TEST_F(SaveLoadMapMgrTest, ASmallGroupMatchesTheGoldenFileAndReadsBackUnchanged) {
    GameObject* wood = Place(ObjectID::Wood, {1, 2});
    GameObject* steel = Place(ObjectID::Steel, {3, 2});
    auto* base = wood->GetComponent<BaseObjectController>();
    base->AutoAim(true, 6, 0);
    base->Pin(true);
    field().multilObjectSelected = {steel, wood};

    SaveLoadMapMgr::SavePlan plan = groups().PlanSave(field().multilObjectSelected);
    ASSERT_EQ(plan.members, (std::vector<GameObject*>{steel, wood}));
    // A box centred on (2, 2), so the offsets are round whatever the items' sprites measure.
    plan.bounds = {0.5f, 1.5f, 3, 1};
    wood->transform()->SetLocalEulerAngles({0, 0, 30});
    ModelGroupObjectData group = groups().MakeGroup("Two crates", plan);
    group.iconTextureData = {137, 80, 78, 71, 0, 255};
    const std::string golden =
        R"({"name":"Two crates","iconTextureData":[137,80,78,71,0,255],"objects":[)"
        R"({"id":"Steel","objectName":"10001","objectType":"ObjectID","pos":{"x":1.0,"y":0.0},)"
        R"("rot":{"x":0.0,"y":0.0,"z":0.0},"scale":{"x":1.0,"y":1.0,"z":1.0},"gravityScale":1.0,"mass":25.0,)"
        R"("childObjects":[],"listActiveActions":[],"paras":[]},)"
        R"({"id":"Wood","objectName":"10002","objectType":"ObjectID","pos":{"x":-1.0,"y":0.0},)"
        R"("rot":{"x":0.0,"y":0.0,"z":30.0},"scale":{"x":1.0,"y":1.0,"z":1.0},"gravityScale":1.0,"mass":4.0,)"
        R"("childObjects":[],"listActiveActions":[3,2],"paras":[]}]})";
    EXPECT_EQ(SaveGroupFile::Write(group), golden);
    // The members have their own names again.
    EXPECT_EQ(wood->name, "Wood");
    EXPECT_EQ(steel->name, "Steel");

    ModelGroupObjectData read;
    ASSERT_TRUE(SaveGroupFile::Read(golden, read));
    EXPECT_EQ(read.name, "Two crates");
    EXPECT_EQ(read.iconTextureData, group.iconTextureData);
    ASSERT_EQ(read.objects.size(), 2u);
    EXPECT_EQ(read.objects[1].listActiveActions,
              (std::vector<ActionObjectType>{ActionObjectType::Freeze, ActionObjectType::AutoAim}));
    EXPECT_EQ(SaveGroupFile::Write(read), golden);

    // Readers go by key: unknown keys are ignored, any order is read.
    ModelGroupObjectData tolerant;
    ASSERT_TRUE(SaveGroupFile::Read(
        R"({"extra":1,"objects":[{"mass":2,"id":"Wood","objectType":"ObjectID","future":[1,2]}],"name":"x"})",
        tolerant));
    ASSERT_EQ(tolerant.objects.size(), 1u);
    EXPECT_EQ(tolerant.objects[0].mass, 2);
    EXPECT_EQ(tolerant.objects[0].id, "Wood");
}

// A human selected by one limb is saved as the whole human: its root's record with one child
// record per body part, and the box covers the whole body.
TEST_F(SaveLoadMapMgrTest, AHumanSelectedByOneLimbIsSavedAsTheWholeHuman) {
    Testing::SavedFakeHuman* human = MakeLiving<Testing::SavedFakeHuman>({2, 1});
    GameObject* root = human->gameObject();
    root->name = "TomatoMan";
    std::vector<GameObject*> parts;
    for (int i = 0; i < 3; ++i) {
        GameObject* part = GameObject::Create("part" + std::to_string(i), root);
        part->transform()->SetLocalPosition({0, -0.4f * static_cast<float>(i + 1), 0});
        auto* body = part->AddComponent<Testing::FakeBodyPart>();
        body->root = root;
        body->human = human;
        parts.push_back(part);
    }
    field().livingObjects.push_back(root);
    Register(root, ObjectID::TomatoMan);

    SaveLoadMapMgr::SavePlan plan = groups().PlanSave({parts[2]});
    ASSERT_EQ(plan.members, (std::vector<GameObject*>{root}));
    EXPECT_GE(plan.bounds.Max().y, 1.0f);   // the head
    EXPECT_LE(plan.bounds.Min().y, -0.2f);  // the lowest part
    ModelGroupObjectData group = groups().MakeGroup("Tomato", plan);
    ASSERT_EQ(group.objects.size(), 1u);
    const ModelObjectData& r = group.objects[0];
    EXPECT_EQ(r.id, "TomatoMan");
    ASSERT_EQ(r.childObjects.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.childObjects[i].id, "");
        EXPECT_FLOAT_EQ(r.childObjects[i].pos.y, -0.4f * static_cast<float>(i + 1));
    }
    EXPECT_EQ(root->name, "TomatoMan");
}

// A rope with an end in the selection's box is saved with the group although nobody selected
// it; one whose ends both lie outside (with the tools' margins) is not.
TEST_F(SaveLoadMapMgrTest, ARopeInsideTheBoxIsSavedAndOneReachingOutsideIsNot) {
    GameObject* a = Place(ObjectID::Wood, {0, 0});
    GameObject* b = Place(ObjectID::Wood, {1, 0});
    GameObject* far1 = Place(ObjectID::Wood, {6, 0});
    GameObject* far2 = Place(ObjectID::Wood, {8, 0});
    FakeRope* inside = Tie(a, b);
    FakeRope* halfIn = Tie(b, far1);
    FakeRope* outside = Tie(far1, far2);
    SaveLoadMapMgr::SavePlan plan = groups().PlanSave({a, b});
    EXPECT_EQ(plan.members, (std::vector<GameObject*>{a, b, inside->gameObject(), halfIn->gameObject()}));
    EXPECT_EQ(std::count(plan.members.begin(), plan.members.end(), outside->gameObject()), 0);

    // The rope's ends are saved as the members' saved names.
    ModelGroupObjectData group = groups().MakeGroup("Tied", plan);
    EXPECT_EQ(group.objects[2].paras, (std::vector<std::string>{"10001", "10002"}));
}

// The player's whole road, through the calls the screens make: select a few objects, save them
// under a name, clear the field, drop the group at another point. Both files are in the save
// folder, the thumbnail is the capture camera's picture of the group, the drop keeps the
// arrangement around the new point and ties the rope to the new crates.
TEST_F(SaveLoadMapMgrTest, ASelectionSavedClearedAndDroppedElsewhereComesBackAsItWas) {
    GameObject* a = Place(ObjectID::Wood, {-1, 0}, 15);
    GameObject* b = Place(ObjectID::Steel, {0.2f, 0.6f});
    GameObject* c = Place(ObjectID::Wood, {1, -0.4f});
    Tie(a, c);
    std::vector<std::pair<std::string, std::string>> added;
    GameMgr::instance->gameEvents->onAddSaveFile.Add(
        [&](std::string id, std::string name) { added.emplace_back(id, name); });

    // Where they are when saved (the save records at once; the frame that writes moves them).
    Vector2 before[3] = {a->transform()->position(), b->transform()->position(), c->transform()->position()};
    Vector2 centre = groups().PlanSave({a, b, c}).bounds.Center();
    ASSERT_EQ(SaveSelection("My crates!", {a, b, c}), SaveLoadMapMgr::SaveResult::Saving);
    EXPECT_TRUE(field().multilObjectSelected.empty());
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0], (std::pair<std::string, std::string>{"My crates", "My crates!"}));
    EXPECT_FALSE(GameMgr::instance->captureCamera->enabled());
    auto text = FileUltil::ReadFile(SaveFolder() + "My crates.ragdollsav");
    auto png = FileUltil::ReadFileByte(SaveFolder() + "My crates.png");
    ASSERT_TRUE(text && png);
    ModelGroupObjectData saved;
    ASSERT_TRUE(SaveGroupFile::Read(*text, saved));
    EXPECT_EQ(saved.iconTextureData, *png);
    EXPECT_EQ(saved.objects.size(), 4u);

    // The thumbnail shows the group: the capture camera's own size, much of it covered by the
    // objects rather than the camera's background.
    auto thumbnail = Platform::PngCodec::Decode(png->data(), png->size());
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->width(), GameMgr::instance->captureCamera->targetTexture->width());
    const auto background = Platform::Color32::From(GameMgr::instance->captureCamera->backgroundColor);
    int covered = 0;
    for (const auto& p : thumbnail->GetPixels32())
        if (!(p.r == background.r && p.g == background.g && p.b == background.b)) ++covered;
    EXPECT_GT(covered, thumbnail->width() * thumbnail->height() / 10);
    std::filesystem::create_directories(OutputFolder());
    std::filesystem::copy_file(SaveFolder() + "My crates.png", OutputFolder() / "my-crates.png",
                               std::filesystem::copy_options::overwrite_existing);

    field().ClearEverything();
    Frames(1);
    ASSERT_TRUE(Registered(field()).empty());

    // Each member lands at the tap point plus its saved offset from the old centre.
    const Vector2 tap{6, 2};
    ASSERT_EQ(groups().SpawnGroupSaveAtPos("My crates", tap), Result::Dropped);
    std::vector<GameObject*> now = Registered(field());
    ASSERT_EQ(now.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        Vector2 expected = tap + (before[i] - centre);
        Vector2 at = now[static_cast<size_t>(i)]->transform()->position();
        EXPECT_NEAR(at.x, expected.x, 1e-4f) << i;
        EXPECT_NEAR(at.y, expected.y, 1e-4f) << i;
        EXPECT_EQ(now[static_cast<size_t>(i)]->transform()->parent(), nullptr);
    }
    EXPECT_NEAR(now[0]->transform()->localEulerAngles().z, 15, 1e-4f);
    auto* rope = now[3]->GetComponent<FakeRope>();
    ASSERT_NE(rope, nullptr);
    EXPECT_EQ(rope->end1.Get(), now[0]->transform());
    EXPECT_EQ(rope->end2.Get(), now[2]->transform());
    EXPECT_EQ(SceneObjectsNamed(SaveLoadMapMgr::kContainerName), 0);
    EXPECT_EQ(LogCount("spawn group success"), 1u);
}

// Two drops of one group are two copies; each rope joins the crates of its own copy although
// both copies use the same member names. A tap with the group chosen drops it the same way.
TEST_F(SaveLoadMapMgrTest, TwoDropsGiveIndependentCopiesWhoseLinksStayInEach) {
    GameObject* a = Place(ObjectID::Wood, {0, 0});
    GameObject* b = Place(ObjectID::Wood, {1, 0});
    Tie(a, b);
    ASSERT_EQ(SaveSelection("pair", {a, b}), SaveLoadMapMgr::SaveResult::Saving);
    field().ClearEverything();
    Frames(1);

    ASSERT_EQ(groups().SpawnGroupSaveAtPos("pair", {-4, 0}), Result::Dropped);
    // The second through the tap, with the group chosen in the menu.
    field().ClickSaveItem("pair");
    field().SpawnItemAtPos(Vector2{4, 0});
    std::vector<GameObject*> all = Registered(field());
    ASSERT_EQ(all.size(), 6u);
    for (size_t copy = 0; copy < 2; ++copy) {
        auto* rope = all[copy * 3 + 2]->GetComponent<FakeRope>();
        EXPECT_EQ(rope->end1.Get(), all[copy * 3]->transform());
        EXPECT_EQ(rope->end2.Get(), all[copy * 3 + 1]->transform());
        EXPECT_NEAR(all[copy * 3]->transform()->position().x, copy == 0 ? -4.5f : 3.5f, 1e-4f);
    }
}

// A real human selected by one limb is saved whole and comes back whole at the new point: one
// registered living thing with a human layer of its own, its parts where they were saved.
TEST_F(SaveLoadMapMgrTest, AHumanSavedByOneLimbComesBackWholeWithItsParts) {
    GameObject* human = Place(ObjectID::TomatoMan, {0, 1});
    GameObject* limb = nullptr;
    for (auto* part : human->GetComponentsInChildren<IPartOfBigObject>())
        if (auto* c = dynamic_cast<Platform::Component*>(part); c && c->gameObject() != human) limb = c->gameObject();
    ASSERT_NE(limb, nullptr);
    ASSERT_GT(human->transform()->childCount(), 1);
    human->transform()->GetChild(1)->SetLocalPosition({0.3f, -0.9f, 0});
    std::vector<Platform::Vector3> parts;
    for (int k = 0; k < human->transform()->childCount(); ++k)
        parts.push_back(human->transform()->GetChild(k)->localPosition());

    ASSERT_EQ(SaveSelection("one human", {limb}), SaveLoadMapMgr::SaveResult::Saving);
    ModelGroupObjectData saved;
    ASSERT_TRUE(SaveGroupFile::Read(*FileUltil::ReadFile(SaveFolder() + "one human.ragdollsav"), saved));
    ASSERT_EQ(saved.objects.size(), 1u);
    EXPECT_EQ(saved.objects[0].id, "TomatoMan");
    EXPECT_EQ(saved.objects[0].childObjects.size(), parts.size());
    std::filesystem::create_directories(OutputFolder());
    std::filesystem::copy_file(SaveFolder() + "one human.png", OutputFolder() / "one-human.png",
                               std::filesystem::copy_options::overwrite_existing);

    field().ClearEverything();
    Frames(1);
    size_t freeBefore = field().layerHumanAvailables.size();
    ASSERT_EQ(groups().SpawnGroupSaveAtPos("one human", {4, 1}), Result::Dropped);
    GameObject* copy = Named(field(), ObjectID::TomatoMan);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Registered(field()).size(), 1u);
    EXPECT_EQ(field().livingObjects.size(), 1u);
    EXPECT_EQ(field().layerHumanAvailables.size(), freeBefore - 1);
    ASSERT_EQ(copy->transform()->childCount(), static_cast<int>(parts.size()));
    for (size_t k = 0; k < parts.size(); ++k) {
        Platform::Vector3 at = copy->transform()->GetChild(static_cast<int>(k))->localPosition();
        EXPECT_NEAR(at.x, parts[k].x, 1e-4f) << k;
        EXPECT_NEAR(at.y, parts[k].y, 1e-4f) << k;
    }
}

// A group file is outside input: whatever is wrong with it, nothing is built, nothing stays on
// the field or in the registry, the player is told and the log holds a warning.
TEST_F(SaveLoadMapMgrTest, ACorruptedFileIsRefusedWithNothingLeftBehind) {
    const std::string good =
        R"({"name":"g","iconTextureData":[],"objects":[)"
        R"({"id":"Wood","objectName":"10001","objectType":"ObjectID","pos":{"x":0,"y":0},"rot":{"x":0,"y":0,"z":0},)"
        R"("scale":{"x":1,"y":1,"z":1},"gravityScale":1,"mass":4,"childObjects":[],"listActiveActions":[],"paras":[]},)"
        R"({"id":"Wood","objectName":"10002","objectType":"ObjectID","pos":{"x":1,"y":0},"rot":{"x":0,"y":0,"z":0},)"
        R"("scale":SCALE,"gravityScale":1,"mass":4,"childObjects":CHILDREN,"listActiveActions":ACTIONS,"paras":[]}]})";
    auto make = [&](std::string scale, std::string children = "[]", std::string actions = "[]",
                    std::string id = "Wood") {
        std::string t = good;
        t.replace(t.find("SCALE"), 5, scale);
        t.replace(t.find("CHILDREN"), 8, children);
        t.replace(t.find("ACTIONS"), 7, actions);
        t.replace(t.rfind("\"Wood\""), 6, "\"" + id + "\"");
        return t;
    };
    std::string hugeList = "[";
    for (int i = 0; i < 600; ++i) hugeList += std::string(i ? "," : "") + "{}";
    hugeList += "]";
    std::string childWithChild =
        R"([{"pos":{"x":0,"y":0},"scale":{"x":1,"y":1,"z":1},"mass":1,"childObjects":[{"mass":1}]}])";
    const std::string one = R"({"x":1,"y":1,"z":1})";
    struct Case {
        const char* what;
        std::string text;
        size_t lines = 1;  // warnings the refusal writes
    } cases[] = {
        {"truncated", make(one).substr(0, 200)},
        {"NaN scale", make(R"({"x":"NaN","y":1,"z":1})")},
        {"scale beyond a float", make(R"({"x":1e39,"y":1,"z":1})")},
        {"scale beyond its range", make(R"({"x":1000,"y":1,"z":1})")},
        {"huge list", make(one, hugeList)},
        {"a child with children", make(one, childWithChild)},
        {"unknown id", make(one, "[]", "[]", "Teapot")},
        {"an id as a number", make(one, "[]", "[]", "25")},
        // The registry also says, once, that the item is not built yet.
        {"an item without a template", make(one, "[]", "[]", "Jeep"), 2},
        {"bad enum", make(one, "[]", "[3,17]")},
        {"negative mass", make(one).replace(make(one).rfind("\"mass\":4"), 8, "\"mass\":-1")},
        {"not an object", "[1,2,3]"},
    };
    ASSERT_EQ(groups().SpawnGroupSaveAtPos("x", {}), Result::NoFile);
    WriteGroupFile("good", make(one));
    ASSERT_EQ(groups().SpawnGroupSaveAtPos("good", {}), Result::Dropped);
    field().ClearEverything();
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteGroupFile("bad", c.text);
        size_t warningsBefore = warnings();
        EXPECT_EQ(groups().SpawnGroupSaveAtPos("bad", {}), Result::Refused);
        EXPECT_EQ(warnings(), warningsBefore + c.lines);
        EXPECT_TRUE(Registered(field()).empty());
        EXPECT_TRUE(field().livingObjects.empty());
        EXPECT_EQ(SceneObjectsNamed(SaveLoadMapMgr::kContainerName), 0);
        EXPECT_EQ(SceneObjectsNamed("Wood"), 0);
        EXPECT_TRUE(Toasted(SaveLoadMapMgr::kToastLoadRefused));
    }
    // An id that would reach outside the save folder is never read.
    EXPECT_EQ(groups().SpawnGroupSaveAtPos("../good", {}), Result::Refused);
}

// A group saved elsewhere under a name the save popup would not make ("Château") drops like any
// other; a drop that builds nothing for any reason says so with the refusal toast.
TEST_F(SaveLoadMapMgrTest, AnyListedNameDropsAndEveryFailedDropIsTold) {
    const std::string wood = R"({"name":"c","objects":[{"id":"Wood","objectName":"10001","objectType":"ObjectID",)"
                             R"("scale":{"x":1,"y":1,"z":1},"mass":4}]})";
    WriteGroupFile("Ch\xc3\xa2teau", wood);
    EXPECT_EQ(groups().SpawnGroupSaveAtPos("Ch\xc3\xa2teau", {2, 1}), Result::Dropped);
    EXPECT_EQ(Registered(field()).size(), 1u);
    EXPECT_FALSE(Toasted(SaveLoadMapMgr::kToastLoadRefused));

    WriteGroupFile("empty", "");
    struct Case {
        const char* id;
        Result result;
    } cases[] = {
        {"gone", Result::NoFile}, {"empty", Result::NoFile}, {".hidden", Result::Refused}, {"a\nb", Result::Refused}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        GameMgr::instance->popupMgr->dictPopupTexts.clear();
        EXPECT_EQ(groups().SpawnGroupSaveAtPos(c.id, {}), c.result);
        EXPECT_TRUE(Toasted(SaveLoadMapMgr::kToastLoadRefused));
    }
}

// The thumbnail is written before the record, so the record's arrival commits the group: a save
// cut short after the thumbnail leaves no record, and the new thumbnail is taken away again.
TEST_F(SaveLoadMapMgrTest, TheThumbnailIsWrittenFirstAndTheRecordLast) {
    GameObject* a = Place(ObjectID::Wood, {0, 0});
    std::vector<std::string> order;
    Platform::FileStore::SetBeforeRenameHook([&](const std::filesystem::path& temp) {
        if (temp.filename().string().rfind("cut.", 0) != 0) return true;  // the preferences, say
        order.push_back(temp.filename().string());
        return order.size() < 2;  // the second write of the group fails
    });
    EXPECT_EQ(SaveSelection("cut", {a}), SaveLoadMapMgr::SaveResult::Saving);
    Platform::FileStore::SetBeforeRenameHook(nullptr);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_NE(order[0].find(".png"), std::string::npos) << order[0];
    EXPECT_NE(order[1].find(".ragdollsav"), std::string::npos) << order[1];
    EXPECT_FALSE(FileUltil::IsFileExists(SaveFolder() + "cut.ragdollsav"));
    EXPECT_FALSE(FileUltil::IsFileExists(SaveFolder() + "cut.png"));
    EXPECT_TRUE(Toasted(SaveLoadMapMgr::kToastSaveFailed));
}

// A drop that fails on the way (a rope whose end is in no member) takes back everything it
// built: registry entries, the living list, the human layer, the objects and the container.
TEST_F(SaveLoadMapMgrTest, ADropThatFailsHalfwayRollsBackEverything) {
    const std::string text =
        R"({"name":"broken","objects":[)"
        R"({"id":"TomatoMan","objectName":"10001","objectType":"ObjectID","scale":{"x":1,"y":1,"z":1},"mass":7},)"
        R"({"id":"Wood","objectName":"10002","objectType":"ObjectID","scale":{"x":1,"y":1,"z":1},"mass":4},)"
        R"({"id":"","scale":{"x":1,"y":1,"z":1},"mass":1},)"
        R"({"id":"Rope","objectName":"10003","objectType":"ObjectID","scale":{"x":1,"y":1,"z":1},"mass":1,)"
        R"("paras":["10001","10009/arm"]}]})";
    WriteGroupFile("broken", text);
    std::vector<int> freeBefore = field().layerHumanAvailables;
    size_t errorsBefore = errors();
    EXPECT_EQ(groups().SpawnGroupSaveAtPos("broken", {1, 1}), Result::Failed);
    EXPECT_EQ(errors(), errorsBefore + 1);
    EXPECT_TRUE(Registered(field()).empty());
    EXPECT_TRUE(field().livingObjects.empty());
    EXPECT_EQ(field().layerHumanAvailables, freeBefore);
    EXPECT_EQ(groups().containTemp(), nullptr);
    EXPECT_TRUE(Toasted(SaveLoadMapMgr::kToastLoadRefused));
    Frames(1);
    for (const char* name : {"10001", "10002", "10003", SaveLoadMapMgr::kContainerName})
        EXPECT_EQ(SceneObjectsNamed(name), 0) << name;
}

// A write that fails is told to the player and the log; nothing is announced, no half group is
// left, the capture camera is off and the members keep their names. The save folder sits under
// a plain file here, which no permission can get around.
TEST_F(SaveLoadMapMgrTest, AFailedWriteIsReportedAndAnnouncesNothing) {
    GameObject* a = Place(ObjectID::Wood, {0, 0});
    std::filesystem::path blocker = dataDir / "blocker";
    std::ofstream(blocker) << "not a folder";
    VexaFramework::GameConfig::PathSaveGroupFile = (blocker / "SaveFiles").string() + "/";
    int announced = 0;
    GameMgr::instance->gameEvents->onAddSaveFile.Add([&](std::string, std::string) { ++announced; });
    size_t errorsBefore = errors();
    EXPECT_EQ(SaveSelection("lost", {a}), SaveLoadMapMgr::SaveResult::Saving);
    EXPECT_GT(errors(), errorsBefore);
    EXPECT_EQ(announced, 0);
    EXPECT_TRUE(Toasted(SaveLoadMapMgr::kToastSaveFailed));
    EXPECT_FALSE(GameMgr::instance->captureCamera->enabled());
    EXPECT_EQ(a->name, "Wood");
}

// A group the reader would refuse is never written: a member scaled beyond what a file may hold
// fails the save with a message instead of leaving a file that can never be dropped.
TEST_F(SaveLoadMapMgrTest, AGroupTheReaderWouldRefuseIsNotWritten) {
    GameObject* a = Place(ObjectID::Wood, {0, 0});
    a->transform()->SetLocalScale({SaveGroupFile::kMaxScale * 2, 1, 1});
    size_t errorsBefore = errors();
    EXPECT_EQ(SaveSelection("giant", {a}), SaveLoadMapMgr::SaveResult::Saving);
    EXPECT_EQ(errors(), errorsBefore + 1);
    EXPECT_TRUE(Toasted(SaveLoadMapMgr::kToastSaveFailed));
    EXPECT_FALSE(FileUltil::IsFileExists(SaveFolder() + "giant.ragdollsav"));
    EXPECT_FALSE(FileUltil::IsFileExists(SaveFolder() + "giant.png"));
}

// A name that leaves nothing once reduced is refused with a message; nothing is selected or
// saved then, and the selection stays.
TEST_F(SaveLoadMapMgrTest, ANameWithoutLettersOrDigitsIsRefused) {
    GameObject* a = Place(ObjectID::Wood, {0, 0});
    EXPECT_EQ(SaveSelection("../..", {a}), SaveLoadMapMgr::SaveResult::NoName);
    EXPECT_TRUE(Toasted(SaveLoadMapMgr::kToastNoName));
    EXPECT_EQ(field().multilObjectSelected.size(), 1u);
    EXPECT_TRUE(FileUltil::GetAllFilesNameInDirectory(SaveFolder(), "ragdollsav").empty());
    EXPECT_EQ(SaveSelection("x", {}), SaveLoadMapMgr::SaveResult::NothingToSave);
}

}  // namespace
