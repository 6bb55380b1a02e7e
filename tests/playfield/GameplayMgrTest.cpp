/*
 * Checks the field manager as a whole: what it sets up on creation, how it measures a map, limits
 * and moves the camera, resets a game, reacts to a pause and switches weather. The fixture's field
 * is shared by the steps of a test, and several tests write its fields directly to reach a state
 * without playing up to it. Entering a map sets the bounds and starts the touch routine, and
 * ResetGame takes all of this back in a fixed order. Camera follow and object removal take effect
 * over frames, so they are checked after stepping some.
 */
#include <gtest/gtest.h>

#include "framework/GameDataMgr.h"
#include "framework/GameEvents.h"
#include "framework/GeneralVariables.h"
#include "framework/PrefabsMgr.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/physics/RelativeJoint2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/routine/Routines.h"
#include "playfield/RectMultilSelectController.h"
#include "tests/playfield/PlayfieldFixture.h"

using namespace Tumbleworks;
using Platform::GameObject;
using Platform::Vector2;
using VexaFramework::GameMgr;

namespace {

class GameplayMgrTest : public Testing::PlayfieldFixture {
protected:
    Platform::Camera& cam() { return *field().mainCam; }
    /// Makes map 1 a template of the given colliders (JSON nodes).
    void UseTestMap(const std::string& name, const std::string& children) {
        std::string path = "Tests/" + name;
        auto t = Platform::Template::FromText(path, R"({"name": ")" + name + R"(", "children": [)" + children + "]}");
        ASSERT_TRUE(t->valid());
        Platform::Resources::Put<Platform::Template>(path, t);
        auto& prefabs = GameMgr::instance->prefabMgr->dictPrefabs;
        // Emplace leaves an existing key as it is, so the old entry has to be erased first or the
        // map would still come from its usual template.
        prefabs.erase(VexaFramework::PrefabKey(MapName::Map1));
        prefabs.emplace(VexaFramework::PrefabKey(MapName::Map1), VexaFramework::PrefabsMgr::PrefabInfo(path));
    }
};

TEST_F(GameplayMgrTest, CreationEntersTheManagerWithItsLayersFingerBodyCamerasAndRectangle) {
    // Cast to the interface first, so that both sides of the comparison are pointers of the same
    // type.
    EXPECT_EQ(GameMgr::instance->gameplayMgr.Get(), static_cast<VexaFramework::IGameplayMgr*>(&field()));
    // Thirteen layers: the plain Human and the numbered ones up to Human12. The reset test expects
    // the same number to be free again.
    ASSERT_EQ(field().configLayerHuman.size(), 13u);
    EXPECT_EQ(field().configLayerHuman.front(), Platform::Layers::NameToLayer("Human"));
    EXPECT_EQ(field().configLayerHuman.back(), Platform::Layers::NameToLayer("Human12"));
    ASSERT_TRUE(field().rigiTarget);
    EXPECT_EQ(field().rigiTarget->gameObject()->name, "target");
    EXPECT_TRUE(field().rigiTarget->isKinematic());
    // The finger's body is kinematic and without gravity, so it goes where it is put and is not
    // dragged off by what hangs on it.
    EXPECT_FLOAT_EQ(field().rigiTarget->mass(), 100000);
    EXPECT_FLOAT_EQ(field().rigiTarget->gravityScale(), 0);
    ASSERT_TRUE(field().camStatic);
    EXPECT_NE(field().camStatic.Get(), field().mainCam.Get());
    EXPECT_FALSE(field().camStatic->enabled());  // it measures, it never draws
    EXPECT_FLOAT_EQ(field().camStatic->orthographicSize, cam().orthographicSize);
    // Width over height of the test view, 1100 / 600 = 1.83. The camera limits below use it to
    // turn the half height of the view into its half width.
    EXPECT_NEAR(field().screenRatio, 1100.0f / 600.0f, 1e-5f);
    ASSERT_TRUE(field().rectangeMultilSelect);
    GameObject* rect = field().rectangeMultilSelect->gameObject();
    EXPECT_FALSE(rect->activeSelf());
    EXPECT_TRUE(rect->GetComponent<RectMultilSelectController>()->isIgnoreTrigger);
    EXPECT_TRUE(field().trContainWheather);
}

TEST_F(GameplayMgrTest, TheMapBoxGrowsFromTheOriginOverEveryCollider) {
    // The second collider sits on a child of b and takes its position from there, so a search that
    // looked only at the map's direct children would miss it.
    UseTestMap("RightOfFive",
               R"({"name": "a", "transform": {"position": {"x": 7, "y": 2}},
                   "components": [{"type": "BoxCollider2D", "size": {"x": 2, "y": 2}}]},
                  {"name": "b", "transform": {"position": {"x": 12, "y": 3}},
                   "children": [{"name": "c", "components": [{"type": "CircleCollider2D", "radius": 1}]}]})");
    field().EnterGame(0);
    // The box covers x 6 to 8 and y 1 to 3, the circle x 11 to 13 and y 2 to 4. The upper corner
    // is therefore (13, 4), but the lower one stays at the origin, since the bounds start there
    // and only grow.
    EXPECT_NEAR(field().minBoundMap.x, 0, 1e-4f);
    EXPECT_NEAR(field().minBoundMap.y, 0, 1e-4f);
    EXPECT_NEAR(field().maxBoundMap.x, 13, 1e-2f);
    EXPECT_NEAR(field().maxBoundMap.y, 4, 1e-2f);
    EXPECT_TRUE(Platform::Routines::IsRunning(field().corouInputAction));

    UseTestMap("NoColliders", R"({"name": "decor"})");
    // Entering again must start the bounds afresh. If they were carried over, this map without
    // colliders would keep the (13, 4) of the last one.
    field().EnterGame(0);
    EXPECT_EQ(field().minBoundMap, (Vector2{0, 0}));
    EXPECT_EQ(field().maxBoundMap, (Vector2{0, 0}));
}

// A map number outside the known ones costs one warning and leaves neither a map nor a running
// touch routine.
TEST_F(GameplayMgrTest, AnUnknownMapIsRefusedAfterTheReset) {
    Platform::LogCounter log;
    field().EnterGame(4);
    EXPECT_EQ(log.warnings(), 1u);
    EXPECT_FALSE(field().goMap);
    EXPECT_FALSE(Platform::Routines::IsRunning(field().corouInputAction));
}

// The pan limits over a sweep of wanted centres: inside the limits nothing changes, outside the
// camera sits exactly on the limit, and a view larger than the map takes the lower limit only
// when asked below it and the upper one otherwise.
TEST_F(GameplayMgrTest, PanLimitsOverASweepOfWantedCentres) {
    field().minBoundMap = {-20, -6};
    field().maxBoundMap = {24, 14};
    float ratio = field().screenRatio;
    for (float size : {0.5f, 1.3f, 5.0f, 10.0f}) {
        // The camera's centre must stay half a view inside the map. At size 5 the half width is
        // 9.17, so x runs from -10.83 to 14.83 and y from -1 to 9. At size 10 both y limits are 4,
        // which pins the centre on that axis.
        float loX = -20 + size * ratio, hiX = 24 - size * ratio, loY = -6 + size, hiY = 14 - size;
        for (float x = -40; x <= 40; x += 0.5f)
            for (float y = -20; y <= 30; y += 2.5f) {
                Vector2 got = field().ClampCameraPosition({x, y}, size);
                // The lower limit is tested first. The order has no effect while the limits are in
                // order, but it decides the outcome in the too-wide case further down.
                float ex = x < loX ? loX : (x > hiX ? hiX : x);
                float ey = y < loY ? loY : (y > hiY ? hiY : y);
                ASSERT_FLOAT_EQ(got.x, ex) << size << " " << x;
                ASSERT_FLOAT_EQ(got.y, ey) << size << " " << y;
                if (loX <= hiX) {
                    ASSERT_GE(got.x - size * ratio, -20 - 1e-4f);
                    ASSERT_LE(got.x + size * ratio, 24 + 1e-4f);
                }
            }
    }
    // Wider than the map: the lower limit only below it.
    field().minBoundMap = {-3, -3};
    field().maxBoundMap = {3, 3};
    // The half width of 9.17 is more than the map's 3, so the limits cross: lo is 6.17 and hi is
    // -6.17. A wanted centre of 0 is below lo and goes to 6.17. One just above lo is not, but it
    // exceeds hi and goes to -6.17.
    float lo = -3 + 5 * ratio, hi = 3 - 5 * ratio;
    ASSERT_GT(lo, hi);
    EXPECT_FLOAT_EQ(field().ClampCameraPosition({lo - 1, 0}, 5).x, lo);
    EXPECT_FLOAT_EQ(field().ClampCameraPosition({lo + 0.01f, 0}, 5).x, hi);
    EXPECT_FLOAT_EQ(field().ClampCameraPosition({0, 0}, 5).x, lo);
    EXPECT_FLOAT_EQ(field().ClampCameraPosition({100, 0}, 5).x, hi);
    // Zoom stays within 0.5 to 10.
    for (auto [asked, kept] : {std::pair{0.1f, 0.5f}, {0.5f, 0.5f}, {2.6f, 2.6f}, {10, 10}, {40, 10}})
        EXPECT_FLOAT_EQ(GameplayMgr::ClampCameraSize(asked), kept);
}

TEST_F(GameplayMgrTest, FollowCentresOnWhatRemainsAndHeadsHomeWhenNothingDoes) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->transform()->SetPosition({4, 2, 0});
    b->transform()->SetPosition({8, 2, 0});
    // The camera aims at the middle of the objects still alive: (4 + 8) / 2 = 6, then 8 once a is
    // gone. With both gone it returns to the origin, and the follow stays on.
    field().MakeCameraFollow({a, b});
    Frames(6);
    EXPECT_NEAR(cam().transform()->position().x, 6, 1e-3f);
    // Following moves x and y only; the camera keeps its depth of -10.
    EXPECT_NEAR(cam().transform()->position().z, -10, 1e-3f);
    Platform::Engine::Get().Destroy(a);
    Frames(6);
    EXPECT_NEAR(cam().transform()->position().x, 8, 1e-3f);
    Platform::Engine::Get().Destroy(b);
    Frames(6);
    EXPECT_NEAR(cam().transform()->position().x, 0, 1e-3f);
    EXPECT_NEAR(cam().transform()->position().y, 0, 1e-3f);
    EXPECT_TRUE(field().isCamFollowingObject);

    // The live selection: it follows what is selected now, and an emptied one ends the follow.
    GameObject* c = GameObject::Create("c");
    c->transform()->SetPosition({-5, 1, 0});
    field().multilObjectSelected = {c};
    // Passing the field's own selection behaves differently from the separate list above: there
    // the follow outlived its objects, here it ends once the selection is empty.
    field().MakeCameraFollow(field().multilObjectSelected);
    Frames(6);
    EXPECT_NEAR(cam().transform()->position().x, -5, 1e-3f);
    field().multilObjectSelected.clear();
    Frames(2);
    EXPECT_FALSE(field().isCamFollowingObject);
}

// Brings the field into a busy state with a map, objects, a selection, a follow, a gesture and a
// pause, then looks at it twice: from inside the reset event and after ResetGame has returned. The
// first look proves the order of the steps, the second their result.
TEST_F(GameplayMgrTest, ResetGameRunsInItsOrder) {
    field().EnterGame(1);
    ASSERT_TRUE(field().goMap);
    GameObject* map = field().goMap.Get();
    PlaceHuman();
    GameObject* box = MakeObject(ObjectID::Wood)->gameObject();
    Register(box, ObjectID::Wood);
    field().multilObjectSelected = {box};
    field().objectSelected = box;
    field().itemSelected = ObjectID::Knife;
    field().resultPointerDown = HandPointerDownResult::Move;
    field().MakeCameraFollow(field().multilObjectSelected);
    auto& vars = *GameMgr::instance->generalVariables;
    GameMgr::instance->gameEvents->onPauseGame.Invoke();
    vars.isSlowMotion = true;
    // Confirms that the pause really stopped time; otherwise finding a scale of 1 during the reset
    // would prove nothing.
    ASSERT_EQ(Platform::Time::timeScale(), 0);

    // Filled in by the listener while ResetGame is still running. Time and the pause flags are
    // already back by then, but listeners can still reach the map and the registered objects.
    struct Seen {
        bool raised = false, timeScaleOne = false, notPaused = false, mapStillOut = false, touchRunning = false;
        size_t registered = 0;
    } seen;
    auto token = GameMgr::instance->gameEvents->onResetGame.Add([&] {
        seen.raised = true;
        seen.timeScaleOne = Platform::Time::timeScale() == 1;
        seen.notPaused = !vars.isPauseGame && !vars.isSlowMotion;
        seen.mapStillOut = map->activeSelf();
        seen.touchRunning = Platform::Routines::IsRunning(field().corouInputAction);
        seen.registered = field().allObjects.size();
    });
    field().ResetGame();
    // The listener refers to local variables of this test, so it must be gone before they are.
    GameMgr::instance->gameEvents->onResetGame.Remove(token);

    EXPECT_TRUE(seen.raised);
    EXPECT_TRUE(seen.timeScaleOne);
    EXPECT_TRUE(seen.notPaused);
    EXPECT_TRUE(seen.mapStillOut);   // the map goes back to its pool after the clear
    EXPECT_TRUE(seen.touchRunning);  // routines stop after the clear
    // The human and the crate: the objects are unregistered only after the event.
    EXPECT_EQ(seen.registered, 2u);
    EXPECT_EQ(field().itemSelected, ObjectID::None);
    EXPECT_FALSE(field().objectSelected);
    EXPECT_TRUE(field().allObjects.empty());
    EXPECT_TRUE(field().livingObjects.empty());
    EXPECT_TRUE(field().multilObjectSelected.empty());
    EXPECT_FALSE(field().isCamFollowingObject);
    EXPECT_FALSE(Platform::Routines::IsRunning(field().corouInputAction));
    EXPECT_EQ(field().resultPointerDown, HandPointerDownResult::None);
    EXPECT_FALSE(field().goMap);
    EXPECT_FALSE(map->activeSelf());
    // The human placed above has given its layer back, so all thirteen can be handed out again.
    EXPECT_EQ(field().layerHumanAvailables.size(), 13u);
}

TEST_F(GameplayMgrTest, APauseLetsTheHeldObjectGoButKeepsTheGesture) {
    GameObject* box = MakeObject(ObjectID::Wood)->gameObject();
    auto* joint = box->AddComponent<Platform::RelativeJoint2D>();
    joint->SetConnectedBody(field().rigiTarget.Get());
    field().relativeJointHoldObject = joint;
    field().resultPointerDown = HandPointerDownResult::Object;
    // A Ref turns false when its component is destroyed. The joint is disabled at once and so
    // stops pulling during the pause, but it exists until the next frame, which is why it can
    // still be read below.
    Platform::Ref<Platform::RelativeJoint2D> ref = joint;
    GameMgr::instance->gameEvents->onPauseGame.Invoke();
    EXPECT_FALSE(field().relativeJointHoldObject);
    EXPECT_FALSE(joint->enabled());
    // The gesture's kind survives the pause although its joint does not, so code handling the rest
    // of the touch has to cope with an Object gesture that holds nothing.
    EXPECT_EQ(field().resultPointerDown, HandPointerDownResult::Object);
    Frames(1);
    EXPECT_FALSE(ref);
    GameMgr::instance->gameEvents->onResumeGame.Invoke();
}

TEST_F(GameplayMgrTest, WeatherIsMadeOnceUnderTheCameraAndSwitchedOff) {
    Platform::Transform* container = field().trContainWheather.Get();
    ASSERT_NE(container, nullptr);
    field().ChangeWheather(WheatherType::Rain);
    // Asking for the weather that is already on must not make a second effect, so the container
    // still has one child.
    field().ChangeWheather(WheatherType::Rain);
    ASSERT_EQ(container->childCount(), 1);
    GameObject* rain = field().dictWheatherObject[WheatherType::Rain].Get();
    ASSERT_NE(rain, nullptr);
    EXPECT_TRUE(rain->activeSelf());
    EXPECT_EQ(rain->transform()->localPosition(), (Platform::Vector3{0, 0, 0}));
    auto systems = rain->GetComponentsInChildren<Platform::ParticleSystem>();
    ASSERT_FALSE(systems.empty());
    EXPECT_TRUE(systems.front()->isPlaying());
    field().ChangeWheather(WheatherType::Snow);
    // The effect of the former weather is switched off but kept, and Snow is added beside it as
    // the second child.
    EXPECT_FALSE(rain->activeSelf());
    EXPECT_EQ(container->childCount(), 2);
    field().ChangeWheather(WheatherType::None);
    for (auto& [type, effect] : field().dictWheatherObject) EXPECT_FALSE(effect->activeSelf());
    // Coming back to Rain uses the effect made earlier, so the count stays at two.
    field().ChangeWheather(WheatherType::Rain);
    EXPECT_EQ(container->childCount(), 2);
}

TEST_F(GameplayMgrTest, AWeatherRowWithoutATemplateIsSkippedWithOneLine) {
    // Points the row at a path without a template. The failure is logged once for two requests,
    // and no empty entry is left in the dictionary, where the loops over the effects would meet
    // it.
    GameMgr::instance->gameDataMgr->dictDataWheathers[WheatherType::Snow].prefabPath = "Other/NoSuchWeather";
    Platform::LogCounter log;
    field().ChangeWheather(WheatherType::Snow);
    field().ChangeWheather(WheatherType::Snow);
    EXPECT_EQ(log.errors(), 1u);
    EXPECT_EQ(field().dictWheatherObject.count(WheatherType::Snow), 0u);
    // A failed weather must not block the next one.
    field().ChangeWheather(WheatherType::Rain);
    EXPECT_TRUE(field().dictWheatherObject[WheatherType::Rain]->activeSelf());
}

}  // namespace
