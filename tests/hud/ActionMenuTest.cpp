#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/GameDataMgr.h"
#include "framework/GameEvents.h"
#include "framework/PopupMgr.h"
#include "framework/SceneMgr.h"
#include "framework/TransformExtension.h"
#include "framework/UIMgr.h"
#include "hud/UIGameplay.h"
#include "humans/BaseBodyPartController.h"
#include "humans/HumanController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/RelativeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/sdk/Sdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIAnimator.h"
#include "playfield/PivotScaleEventController.h"
#include "tests/hud/FakeActionObject.h"
#include "tests/playfield/PlayfieldFixture.h"
#include "tests/services/ServicesFixture.h"

using namespace Tumbleworks;
using Platform::GameObject;
using Platform::RectTransform;
using Platform::Transform;
using Platform::Vector2;
using Testing::FakeActionObject;
using VexaFramework::EnumName;
using A = ActionObjectType;
using C = CategoryItemType;

namespace {

/// A human whose hands record what they are given.
class HandingHuman : public HumanController {
public:
    int held = 0;
    void HoldWeapon(Platform::Rigidbody2D*) override { ++held; }
};

/// Play entered on map 1 with the real in-game screen, its action menus in the bar layout unless
/// circle() says otherwise, the main camera at the origin at size 3 (world (0, 0) is pixel
/// (550, 300), 100 pixels a unit).
class ActionMenuTest : public Testing::PlayfieldFixture {
protected:
    virtual bool circle() const { return false; }

    void SetUp() override {
        PlayfieldFixture::SetUp();
        Platform::Sdk::SetAnalytics(std::make_unique<Testing::RecordingAnalytics>(&analytics, &revenues));
        // The menus' layout is chosen when the screen is built: on entering play.
        if (circle()) Platform::Sdk::RemoteConfig().SetDefaults({{"ShowNewMenuAction", 1}});
        ASSERT_TRUE(StepUntil([] { return game().popupMgr->CheckPopupActive(UIName::UIHome); }, 600));
        game().sceneMgr->LoadGameplay();
        Tick(2);
        ASSERT_NE(ui(), nullptr);
        ASSERT_TRUE(ui()->layoutValid());
        Platform::Camera& cam = *field().mainCam;
        cam.transform()->SetPosition({0, 0, -10});
        cam.orthographicSize = 3;
    }

    static VexaFramework::GameMgr& game() { return *VexaFramework::GameMgr::instance; }
    static UIGameplay* ui() { return dynamic_cast<UIGameplay*>(game().uiMgr->uiGameplay.Get()); }

    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Platform::Input::BeginFrame();
            Step(1, 0.02f);
        }
    }

    FakeActionObject* Fake(C category = C::Explosive, Vector2 at = {}) {
        auto* g = GameObject::Create("fake");
        g->transform()->SetPosition({at.x, at.y, 0});
        auto* f = g->AddComponent<FakeActionObject>();
        f->category = category;
        Register(g, ObjectID::Wood);
        return f;
    }

    /// A character dropped as a tap drops one; its root (the head) is what a selection holds.
    GameObject* Human(Vector2 at) {
        field().ClickItem(C::Living, ObjectID::TomatoMan);
        field().SpawnItemAtPos(at);
        EXPECT_FALSE(field().livingObjects.empty());
        return field().livingObjects.empty() ? nullptr : field().livingObjects.back().Get();
    }

    /// The selection the touch routine makes, then its hand-off to the menu.
    void Select(std::vector<GameObject*> objects) {
        field().multilObjectSelected.clear();
        for (GameObject* g : objects) field().multilObjectSelected.emplace_back(g);
        field().objectSelected = objects.front();
        if (objects.size() == 1) field().ShowMenuActionSingleObject();
        else field().ShowMenuActionMultilObject();
    }

    Transform* ButtonOf(C c, A a) {
        auto it = ui()->dictButtonsActionUI.find({c, a});
        return it == ui()->dictButtonsActionUI.end() ? nullptr : it->second.Get();
    }
    void Click(C c, A a) {
        Transform* b = ButtonOf(c, a);
        ASSERT_NE(b, nullptr) << EnumName(c) << " " << EnumName(a);
        b->gameObject()->GetComponent<Platform::Button>()->onClick.Invoke();
    }
    bool MarkOn(C c, A a) {
        GameObject* m = ui()->actionMenu.Mark(c, a);
        return m && m->activeSelf();
    }
    static bool Shown(const GameObject* g) { return g && g->activeSelf(); }
    static bool Shown(const Platform::Component* c) { return c && c->gameObject()->activeSelf(); }
    bool MenuOpen() { return Shown(ui()->rectContainMenuAction.Get()); }
    int Events(const std::string& name) const {
        int n = 0;
        for (auto& e : analytics) n += e.name == name;
        return n;
    }

    std::vector<Testing::RecordingAnalytics::Event> analytics;
    std::vector<Platform::AdRevenue> revenues;
};

class CircleMenuTest : public ActionMenuTest {
protected:
    bool circle() const override { return true; }
};

// ---------------------------------------------------------------------------------------------
// Geometry.

TEST(ActionMenuGeometryTest, CircleAndBarMeasures) {
    const float expected[][2] = {{0, 0}, {72, 0}, {144, 0}, {216, 0}, {288, 0}};
    for (int i = 0; i < 5; ++i) {
        float theta = expected[i][0] * Platform::kDegToRad;
        Vector2 at = ActionMenu::InnerRingPosition(i, 5);
        EXPECT_NEAR(at.x, 130 * std::sin(theta), 1e-3) << i;
        EXPECT_NEAR(at.y, 130 * std::cos(theta), 1e-3) << i;
    }
    // The second inner button lies right of the top one: clockwise.
    EXPECT_GT(ActionMenu::InnerRingPosition(1, 5).x, 0);
    Vector2 outer = ActionMenu::OuterRingPosition(30);
    EXPECT_NEAR(outer.x, 106.5f, 0.01f);
    EXPECT_NEAR(outer.y, 184.46f, 0.01f);
    EXPECT_FLOAT_EQ(ActionMenu::OuterRingPieceRotation(30), -120);

    EXPECT_FLOAT_EQ(ActionMenu::GroupHeight(7), 388);
    EXPECT_FLOAT_EQ(ActionMenu::GroupHeight(3), 156);
    EXPECT_FLOAT_EQ(ActionMenu::ContentHeight({388, 156}, 10), 554);
}

TEST_F(ActionMenuTest, TheBarMenusGroupTheirButtonsByCategory) {
    EXPECT_FALSE(ui()->actionMenu.isCircle());
    auto& data = *game().gameDataMgr;
    EXPECT_EQ(ui()->dictMenuActionBars.size(), data.dictActionOfCategoryItem.size());
    for (const auto& [category, list] : data.dictActionOfCategoryItem)
        for (A action : *list) EXPECT_NE(ButtonOf(category, action), nullptr) << EnumName(category) << EnumName(action);
    // Living: ten tool buttons, then the three poses.
    Transform* content = VexaFramework::TransformExtension::FindTransformRecursive(
        ui()->dictMenuActionBars.at(C::Living)->transform(), "Content");
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->childCount(), 2);
    EXPECT_EQ(content->GetChild(0)->childCount(), 10);
    EXPECT_EQ(content->GetChild(1)->childCount(), 3);
    auto height = [](Transform* t) { return Platform::RectOf(t->gameObject())->sizeDelta().y; };
    EXPECT_FLOAT_EQ(height(content->GetChild(0)), ActionMenu::GroupHeight(10));
    EXPECT_FLOAT_EQ(height(content->GetChild(1)), 156);
    float spacing = content->gameObject()->GetComponent<Platform::HorizontalOrVerticalLayoutGroup>()->spacing;
    EXPECT_FLOAT_EQ(height(content), ActionMenu::GroupHeight(10) + 156 + spacing);
}

// ---------------------------------------------------------------------------------------------
// Dispatch.

// Every action, on one object and on several, from a menu with every mark hidden: the verbs each
// selected object receives, the button's mark afterwards and the panel it opens.
TEST_F(ActionMenuTest, EveryActionReachesTheSelection) {
    enum Panel { None, Gravity, Range, Scale, Team };
    struct Case {
        C category;
        A action;
        bool several;
        std::vector<std::string> calls;  // on each selected object
        bool mark;
        Panel panel;
    };
    const Case cases[] = {
        {C::Explosive, A::Active, false, {"Active(1)"}, true, None},
        {C::Explosive, A::Active, true, {"Active(1)"}, true, None},
        {C::Explosive, A::Freeze, false, {"Pin(1)"}, true, None},
        {C::Explosive, A::Freeze, true, {"Pin(1)"}, true, None},
        // Opening the gravity, scale and range panels never rewrites the objects.
        {C::Explosive, A::ChangeGravity, false, {"ShowChangeGravity(1)"}, true, Gravity},
        {C::Explosive, A::ChangeGravity, true, {}, true, Gravity},
        {C::Explosive, A::CameraFollow, false, {"CameraFollow(1)"}, true, None},
        {C::Explosive, A::CameraFollow, true, {}, true, None},
        {C::Explosive, A::Resize, false, {"ShowResize(1)"}, true, Scale},
        {C::Explosive, A::Resize, true, {}, true, Scale},
        {C::Explosive, A::Flip, false, {"Flip"}, false, None},
        {C::Explosive, A::Flip, true, {"Flip"}, false, None},
        {C::Explosive, A::Clean, false, {"Clear"}, false, None},
        {C::Explosive, A::Clean, true, {"Clear"}, false, None},
        {C::FireArm, A::AutoAim, false, {"AutoAim(1,6,0)"}, true, None},
        {C::FireArm, A::AutoAim, true, {"AutoAim(1,6,0)"}, true, None},
        // Without a human in the selection these take the several-objects form.
        {C::Living, A::AutoAttack, false, {"AutoAttack(1)"}, true, Range},
        {C::Living, A::AutoAttack, true, {"AutoAttack(1)"}, true, Range},
        {C::Living, A::Walk, false, {"RunAnimWalk(1)"}, true, None},
        {C::Living, A::Walk, true, {"RunAnimWalk(1)"}, true, None},
        {C::Living, A::Sit, false, {"RunAnimSit(1)"}, true, None},
        {C::Living, A::Sit, true, {"RunAnimSit(1)"}, true, None},
        {C::Living, A::CleanAnim, false, {"ClearAnim"}, false, None},
        {C::Living, A::CleanAnim, true, {"ClearAnim"}, false, None},
        {C::Living, A::SetTeam, false, {}, false, Team},
        {C::Living, A::SetTeam, true, {}, false, Team},
        {C::Living, A::Record, false, {}, false, None},
        {C::Living, A::Crawl, true, {}, false, None},
        // Control takes over a human only: none here.
        {C::Living, A::Controll, false, {}, false, None},
        {C::Living, A::Controll, true, {}, false, None},
        {C::Stabbing, A::QuickHoldWeapon, false, {}, false, None},
    };
    int clicks = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.action) + (c.several ? " on several" : " on one"));
        std::vector<FakeActionObject*> fakes{Fake(c.category, {-1, 0})};
        if (c.several) fakes.push_back(Fake(c.category, {1, 0}));
        std::vector<GameObject*> objects;
        for (auto* f : fakes) objects.push_back(f->gameObject());
        Select(objects);
        ui()->HideAllMenuControll();
        // Marks outlive a selection where the object's own states say nothing of them.
        for (auto& [key, button] : ui()->dictButtonsActionUI) UIGameplay::ActiveMark(button.Get())->SetActive(false);
        for (auto& f : fakes) f->calls.clear();
        ui()->actionMenu.OnClickAction(c.category, c.action, nullptr);
        ++clicks;
        for (auto* f : fakes) EXPECT_EQ(f->calls, c.calls);
        EXPECT_EQ(MarkOn(c.category, c.action), c.mark);
        EXPECT_EQ(Shown(ui()->panelChangeGravity.Get()), c.panel == Gravity);
        EXPECT_EQ(Shown(ui()->panelChangeRangeAttack.Get()), c.panel == Range);
        EXPECT_EQ(Shown(ui()->panelResizeObject.Get()), c.panel == Scale);
        EXPECT_EQ(Shown(ui()->panelSetTeam.Get()), c.panel == Team);
        for (auto* f : fakes) {
            EXPECT_FLOAT_EQ(f->gravity, 1);
            EXPECT_FLOAT_EQ(f->radius, 3);
        }
        // The bar layout stays open whatever the action.
        EXPECT_TRUE(MenuOpen());
        EXPECT_FALSE(Shown(ui()->rectContainMenuItem.Get()));
        for (auto* f : fakes) Platform::Engine::Get().Destroy(f->gameObject());
        field().DisableCamFollow();
        Tick();
    }
    EXPECT_EQ(Events("ClickActionSingleObject"), clicks);
}

TEST_F(ActionMenuTest, OneObjectFollowsItsStateSeveralFollowTheMark) {
    FakeActionObject* a = Fake();
    FakeActionObject* b = Fake();
    // One object: the second click reads the state and switches it off.
    Select({a->gameObject()});
    Click(C::Explosive, A::Active);
    Click(C::Explosive, A::Active);
    EXPECT_EQ(a->calls, (std::vector<std::string>{"Active(1)", "Deactive(0)"}));
    EXPECT_FALSE(MarkOn(C::Explosive, A::Active));
    // Several with the mark hidden: every one is switched on, the active one too.
    a->Active();
    a->calls.clear();
    Select({a->gameObject(), b->gameObject()});
    EXPECT_FALSE(MarkOn(C::Explosive, A::Active));  // a multi-selection shows no marks
    Click(C::Explosive, A::Active);
    EXPECT_EQ(a->calls, (std::vector<std::string>{"Active(1)"}));
    EXPECT_EQ(b->calls, (std::vector<std::string>{"Active(1)"}));
    // A single object's menu shows its states.
    b->Pin(true);
    Select({b->gameObject()});
    EXPECT_TRUE(MarkOn(C::Explosive, A::Freeze));
    EXPECT_TRUE(MarkOn(C::Explosive, A::Active));
    // Hold to use: press and release reach the object, the click then switches.
    b->calls.clear();
    Transform* button = ButtonOf(C::Explosive, A::Active);
    ui()->actionMenu.OnPointerDownAction(C::Explosive, A::Active, nullptr);
    ui()->actionMenu.OnPointerUpAction(C::Explosive, A::Active, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(b->calls, (std::vector<std::string>{"HoldActive", "StopHoldActive"}));
    // Nothing selected: a click does nothing, not even the event.
    field().objectSelected = nullptr;
    int before = Events("ClickActionSingleObject");
    ui()->actionMenu.OnClickAction(C::Explosive, A::Freeze, nullptr);
    EXPECT_EQ(Events("ClickActionSingleObject"), before);
}

// ---------------------------------------------------------------------------------------------
// Panels.

TEST_F(ActionMenuTest, OpeningTheSlidersChangesNothingDraggingThemChangesTheSelection) {
    FakeActionObject* a = Fake(C::Living);
    FakeActionObject* b = Fake(C::Living);
    a->gravity = b->gravity = 0.5f;
    a->radius = b->radius = 6;
    Platform::Slider& gravity = *ui()->sliderGravity;
    Platform::Slider& range = *ui()->sliderRangeAttack;
    gravity.SetValueWithoutNotify(0.3f);
    range.SetValueWithoutNotify(5);
    Select({a->gameObject(), b->gameObject()});
    Click(C::Living, A::ChangeGravity);
    Click(C::Living, A::AutoAttack);
    EXPECT_FLOAT_EQ(gravity.value(), 1);
    EXPECT_FLOAT_EQ(range.value(), 3);
    EXPECT_EQ(ui()->txt_Gravity->text(), "100%");
    EXPECT_EQ(ui()->txt_radiusAttack->text(), "3");
    for (auto* f : {a, b}) {
        EXPECT_FLOAT_EQ(f->gravity, 0.5f);
        EXPECT_FLOAT_EQ(f->radius, 6);
    }
    // One object: the gravity slider opens at the object's own gravity.
    Select({a->gameObject()});
    ui()->panels.ShowPanelChangeGravity();
    EXPECT_FLOAT_EQ(gravity.value(), 0.5f);
    EXPECT_EQ(ui()->txt_Gravity->text(), "50%");

    // The player's drags reach every selected object, and the labels follow.
    Select({a->gameObject(), b->gameObject()});
    const std::pair<float, const char*> labels[] = {{0.125f, "12%"}, {0.375f, "38%"}, {1, "100%"}};
    for (auto [value, label] : labels) {
        gravity.SetValue(value);
        EXPECT_EQ(ui()->txt_Gravity->text(), label);
        EXPECT_FLOAT_EQ(a->gravity, value);
        EXPECT_FLOAT_EQ(b->gravity, value);
    }
    range.SetValue(8);
    EXPECT_EQ(ui()->txt_radiusAttack->text(), "8");
    EXPECT_FLOAT_EQ(b->radius, 8);
    range.SetValue(0);  // clamped to the limit 3
    EXPECT_EQ(ui()->txt_radiusAttack->text(), "3");
    EXPECT_FLOAT_EQ(a->radius, 3);
    EXPECT_EQ(AdjustmentPanels::RangeLabel(4.5f), "4.5");
}

TEST_F(ActionMenuTest, TheScalePanelHandsTheSelectionToTheResizeHandle) {
    FakeActionObject* a = Fake(C::Explosive, {-1, 0});
    FakeActionObject* b = Fake(C::Explosive, {1, 0});
    Select({a->gameObject(), b->gameObject()});
    Click(C::Explosive, A::Resize);
    ASSERT_TRUE(Shown(ui()->panelResizeObject.Get()));
    auto* handle = ui()->panelResizeObject->GetComponent<PivotScaleEventController>();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->targetsScale().size(), 2u);
    Click(C::Explosive, A::Resize);
    EXPECT_FALSE(Shown(ui()->panelResizeObject.Get()));
}

TEST_F(ActionMenuTest, TheLiquidPanelSendsLevelZeroOnceWhenOpened) {
    std::vector<float> levels;
    auto token = game().gameEvents->onChangeLevelLiquid.Add([&](float v) { levels.push_back(v); });
    ui()->sliderChangeLevelLiquid->SetValue(0.6f);
    levels.clear();
    ui()->ShowPanelChangeLevelLiquid();
    ui()->ShowPanelChangeLevelLiquid();
    EXPECT_EQ(levels, std::vector<float>{0});
    game().gameEvents->onChangeLevelLiquid.Remove(token);
}

TEST_F(ActionMenuTest, TeamsToggleForOneHumanAndForSeveral) {
    GameObject* red = Human({-2, 1});
    GameObject* other = Human({0, 1});
    GameObject* green = Human({2, 1});
    ASSERT_TRUE(red && other && green && red != green);
    auto team = [](GameObject* g) { return g->GetComponent<BaseBodyPartController>()->HumanTeam(); };
    auto marked = [&] {
        std::vector<TeamLivingType> on;
        for (auto& [t, button] : ui()->dictButtonSetTeams)
            if (Shown(UIGameplay::ActiveMark(button.Get()))) on.push_back(t);
        return on;
    };
    using T = TeamLivingType;
    red->GetComponent<BaseBodyPartController>()->HumanTeam(T::Red);
    Select({red});
    Click(C::Living, A::SetTeam);
    ASSERT_TRUE(Shown(ui()->panelSetTeam.Get()));
    EXPECT_EQ(marked(), std::vector<T>{T::Red});
    ui()->panels.OnClickSetTeam(T::Red);
    EXPECT_EQ(team(red), T::None);
    EXPECT_TRUE(marked().empty());
    ui()->panels.OnClickSetTeam(T::Green);
    EXPECT_EQ(team(red), T::Green);
    EXPECT_EQ(marked(), std::vector<T>{T::Green});

    // Several: the last selected human's team decides; opening shows no mark.
    green->GetComponent<BaseBodyPartController>()->HumanTeam(T::Green);
    other->GetComponent<BaseBodyPartController>()->HumanTeam(T::Yellow);
    Select({other, red, green});
    Click(C::Living, A::SetTeam);
    EXPECT_TRUE(marked().empty());
    ui()->panels.OnClickSetTeam(T::Green);
    for (GameObject* g : {red, other, green}) EXPECT_EQ(team(g), T::None);
    EXPECT_TRUE(marked().empty());
    ui()->panels.OnClickSetTeam(T::Red);
    for (GameObject* g : {red, other, green}) EXPECT_EQ(team(g), T::Red);
    EXPECT_EQ(marked(), std::vector<T>{T::Red});

    // A selection without a body part: a team click changes nothing.
    FakeActionObject* crate = Fake(C::Living);
    Select({crate->gameObject()});
    ui()->panels.OnClickSetTeam(T::Yellow);
    EXPECT_EQ(team(red), T::Red);
}

TEST_F(ActionMenuTest, TheHumanActionsFollowTheHumanCount) {
    GameObject* human = Human({0, 1});
    FakeActionObject* crate = Fake(C::Living, {2, 0});
    ASSERT_NE(human, nullptr);
    Select({human});
    EXPECT_TRUE(Shown(ButtonOf(C::Living, A::Controll)));  // a body part can be taken over
    // One human among other objects: the human alone acts, by its own state.
    Select({crate->gameObject(), human});
    Click(C::Living, A::AutoAttack);
    auto* part = human->GetComponent<BaseBodyPartController>();
    EXPECT_EQ(MarkOn(C::Living, A::AutoAttack), part->GetStateAction(A::AutoAttack));
    EXPECT_TRUE(crate->calls.empty());
    // Several parts of one ragdoll flip it once.
    auto parts = human->GetComponentsInChildren<BaseBodyPartController>();
    ASSERT_GE(parts.size(), 2u);
    float facing = human->transform()->localScale().x;
    Select({parts[0]->gameObject(), parts[1]->gameObject()});
    Click(C::Living, A::Flip);
    EXPECT_FLOAT_EQ(human->transform()->localScale().x, -facing);
    // A multi-selection without a body part offers no control.
    FakeActionObject* other = Fake(C::Living);
    Select({crate->gameObject(), other->gameObject()});
    EXPECT_FALSE(Shown(ButtonOf(C::Living, A::Controll)));
    // Control takes the human over: its panel stands in for the screen until it is closed.
    Select({crate->gameObject(), parts[1]->gameObject()});
    Platform::LogCounter log;
    UIGameplay* screen = ui();
    Click(C::Living, A::Controll);
    EXPECT_EQ(field().humanSelected.Get(), human->GetComponent<HumanController>());
    EXPECT_FALSE(Shown(screen->gameObject()));
    EXPECT_TRUE(game().popupMgr->CheckPopupActive(UIName::UIControllHuman));
    EXPECT_TRUE(field().isCamFollowingObject);
    EXPECT_EQ(log.errors(), 0u);
    auto* close = VexaFramework::TransformExtension::FindTransformRecursive(game().uiMgr->uiControllHuman->transform(),
                                                                            "bt_close");
    ASSERT_NE(close, nullptr);
    close->gameObject()->GetComponent<Platform::Button>()->onClick.Invoke();
    EXPECT_TRUE(Shown(screen->gameObject()));
    EXPECT_FALSE(field().isCamFollowingObject);
}

// ---------------------------------------------------------------------------------------------
// Mini-action bars and the H key.

TEST_F(ActionMenuTest, TheMiniBarsServeTheHeldObject) {
    FakeActionObject* knife = Fake(C::Stabbing);
    knife->Pin(true);
    knife->calls.clear();
    ui()->ShowMenuMiniAction(C::Stabbing, knife, knife);
    auto bars = ui()->dictMenuMiniActions.at(C::Stabbing);
    EXPECT_TRUE(Shown(bars.first.Get()));
    EXPECT_TRUE(Shown(bars.second.Get()));
    EXPECT_FALSE(Shown(ui()->dictMenuMiniActions.at(C::FireArm).first.Get()));
    EXPECT_EQ(bars.first->transform()->childCount(), 3);
    auto buttons = [&](A a) { return ui()->dictButtonMiniActions.at({C::Stabbing, a}); };
    // No human can hold it: no hand-over button; the marks show the states.
    EXPECT_FALSE(Shown(buttons(A::QuickHoldWeapon).first.Get()));
    EXPECT_FALSE(Shown(buttons(A::QuickHoldWeapon).second.Get()));
    EXPECT_TRUE(Shown(UIGameplay::ActiveMark(buttons(A::Freeze).first.Get())));
    EXPECT_FALSE(Shown(UIGameplay::ActiveMark(buttons(A::Active).second.Get())));
    knife->canHold = true;
    ui()->ShowMenuMiniAction(C::Stabbing, knife, knife);
    EXPECT_TRUE(Shown(buttons(A::QuickHoldWeapon).first.Get()));
    // A mini button acts on the held object, not the selection, and sets both marks.
    buttons(A::Active).second->gameObject()->GetComponent<Platform::Button>()->onClick.Invoke();
    EXPECT_EQ(knife->calls, std::vector<std::string>{"Active(1)"});
    EXPECT_TRUE(Shown(UIGameplay::ActiveMark(buttons(A::Active).first.Get())));
    EXPECT_TRUE(Shown(UIGameplay::ActiveMark(buttons(A::Active).second.Get())));
    ui()->HideMenuMiniAction();
    EXPECT_EQ(ui()->objectHolding.Get(), nullptr);
    // Fading out, the bars take no touch; once hidden, another hide leaves them hidden (it used
    // to show them for a fade over the spot the finger had just left).
    GameObject* holder = ui()->animatorMiniAction->gameObject();
    EXPECT_FALSE(holder->GetComponent<Platform::CanvasGroup>()->blocksRaycasts);
    Tick(20);
    EXPECT_FALSE(holder->activeSelf());
    ui()->HideMenuMiniAction();
    Tick();
    EXPECT_FALSE(holder->activeSelf());
    ui()->ShowMenuMiniAction(C::Stabbing, knife, knife);
    EXPECT_TRUE(holder->activeSelf());
    EXPECT_TRUE(holder->GetComponent<Platform::CanvasGroup>()->blocksRaycasts);
}

TEST_F(ActionMenuTest, HHandsTheHeldItemToANearHumanOnlyWhileTheFingerHoldsIt) {
    FakeActionObject* knife = Fake(C::Stabbing, {0, 0});
    knife->gameObject()->AddComponent<Platform::Rigidbody2D>();
    auto* g = GameObject::Create("hands");
    g->transform()->SetPosition({0.5f, 0, 0});
    auto* human = g->AddComponent<HandingHuman>();
    field().livingObjects.emplace_back(g);
    field().objectSelected = knife->gameObject();
    field().holdingObject = knife->gameObject();
    auto press = [&] {
        Platform::Input::FeedKey(Platform::Key::H, true);
        Tick();
        Platform::Input::FeedKey(Platform::Key::H, false);
        Tick();
    };
    // Released: the field still names the object, but nothing holds it.
    press();
    EXPECT_EQ(human->held, 0);
    EXPECT_TRUE(field().holdingObject);
    // Held by the finger: the finger lets go and the human takes it.
    auto* joint = knife->gameObject()->AddComponent<Platform::RelativeJoint2D>();
    joint->SetConnectedBody(field().rigiTarget.Get());
    field().relativeJointHoldObject = joint;
    press();
    EXPECT_EQ(human->held, 1);
    EXPECT_FALSE(field().relativeJointHoldObject);
}

// ---------------------------------------------------------------------------------------------
// The circle layout.

TEST_F(CircleMenuTest, TheCirclePlacesItsRings) {
    ASSERT_TRUE(ui()->actionMenu.isCircle());
    RectTransform* container = ui()->rectContainMenuAction.Get();
    EXPECT_EQ(container->sizeDelta(), (Vector2{350, 350}));
    auto& rows = *game().gameDataMgr->dictActionOfCategoryItem.at(C::Living);
    int inner = 0, index = 0;
    for (A a : rows) inner += !game().gameDataMgr->GetDataActionItem(a).isOfRound2;
    int pieces = 0;
    Transform* circle = ui()->dictMenuActionBars.at(C::Living)->transform();
    for (int i = 0; i < circle->childCount(); ++i)
        pieces += circle->GetChild(i)->gameObject()->name == "partRound2Action";
    for (A a : rows) {
        const auto& row = game().gameDataMgr->GetDataActionItem(a);
        Vector2 want = row.isOfRound2 ? ActionMenu::OuterRingPosition(row.angleOfCircle)
                                      : ActionMenu::InnerRingPosition(index++, inner);
        Vector2 at = Platform::RectOf(ButtonOf(C::Living, a)->gameObject())->anchoredPosition();
        EXPECT_NEAR(at.x, want.x, 1e-3) << EnumName(a);
        EXPECT_NEAR(at.y, want.y, 1e-3) << EnumName(a);
    }
    EXPECT_EQ(pieces, static_cast<int>(rows.size()) - inner);
    // The ring pieces lie beneath the buttons, turned to face the centre.
    Transform* first = circle->GetChild(0);
    EXPECT_EQ(first->gameObject()->name, "partRound2Action");
}

/// Screen rectangles of a node's shown descendants: what it draws.
void DrawnRects(const Transform* node, std::vector<Platform::Rect>& out) {
    for (int i = 0; i < node->childCount(); ++i) {
        const Transform* child = node->GetChild(i);
        if (!child->gameObject()->activeSelf()) continue;
        if (RectTransform* rect = Platform::RectOf(child->gameObject())) out.push_back(rect->screenRect());
        DrawnRects(child, out);
    }
}

bool Inside(const Platform::Rect& r, const Platform::Rect& area) {
    return r.x >= area.x - 0.5f && r.y >= area.y - 0.5f && r.Max().x <= area.Max().x + 0.5f &&
           r.Max().y <= area.Max().y + 0.5f;
}

bool Apart(const Platform::Rect& a, const Platform::Rect& b) {
    const float e = 0.5f;
    return a.Max().x <= b.x + e || b.Max().x <= a.x + e || a.Max().y <= b.y + e || b.Max().y <= a.y + e;
}

TEST_F(CircleMenuTest, TheCircleAndItsPanelsStayOnTheScreenClearOfItsButtons) {
    const Platform::Rect screen = Platform::RectOf(ui()->gameObject())->screenRect();
    ASSERT_FLOAT_EQ(screen.width, 1100);
    // The screen's own buttons and tabs.
    std::vector<Platform::Rect> buttons;
    for (const char* name : {"left", "bt_ShowHideLeftContent", "bottomLeft", "bt_Shop", "containRightContent",
                             "bt_ShowHideTabRight", "topRight", "bt_ShowHideAll", "bottomRight"}) {
        Transform* t = VexaFramework::TransformExtension::FindTransformRecursive(ui()->transform(), name);
        ASSERT_NE(t, nullptr) << name;
        buttons.push_back(Platform::RectOf(t->gameObject())->screenRect());
    }
    Transform* panels = ui()->containPanelController();
    // Objects left, right, high and low on the field (world (0, 0) is pixel (550, 300)); a
    // material's circle has its Flip label lowest, a human's has its outer ring up and right.
    const Vector2 places[] = {{-1.5f, 0}, {-1.2f, 1}, {0, 0},        {1.3f, -2.6f}, {2.5f, 1},
                              {4, 2.7f},  {0, -2.8f}, {3.6f, -2.5f}, {-0.5f, 2.8f}};
    for (C category : {C::Material, C::Living})
        for (Vector2 at : places) {
            SCOPED_TRACE(std::string(EnumName(category)) + " at " + std::to_string(at.x) + ", " + std::to_string(at.y));
            FakeActionObject* a = Fake(category, at);
            Select({a->gameObject()});
            Click(category, A::ChangeGravity);
            if (category == C::Living) ui()->panels.ShowPanelChangeRangeAttack();
            Tick();
            ASSERT_TRUE(MenuOpen());
            // The circle's centre within its box, every button and label on the screen.
            Vector2 centre = ui()->rectContainMenuAction->anchoredPosition();
            EXPECT_GE(centre.x, ui()->minXMenuAction);
            EXPECT_LE(centre.x, ui()->maxXMenuAction);
            EXPECT_GE(centre.y, ui()->minYMenuAction);
            EXPECT_LE(centre.y, ui()->maxYMenuAction);
            std::vector<Platform::Rect> circle;
            DrawnRects(ui()->dictMenuActionBars.at(category)->transform(), circle);
            for (const auto& r : circle) EXPECT_TRUE(Inside(r, screen)) << r.x << ", " << r.y;
            // Its panels on the screen, clear of the screen's buttons and of the circle.
            int shown = 0;
            for (int i = 0; i < panels->childCount(); ++i) {
                GameObject* panel = panels->GetChild(i)->gameObject();
                if (!panel->activeSelf()) continue;
                ++shown;
                Platform::Rect r = Platform::RectOf(panel)->screenRect();
                EXPECT_TRUE(Inside(r, screen)) << panel->name << " " << r.x << ", " << r.y;
                for (const auto& b : buttons) EXPECT_TRUE(Apart(r, b)) << panel->name << " " << r.x << ", " << r.y;
                // One panel always finds room beside the circle.
                if (category == C::Material) {
                    for (const auto& c : circle) EXPECT_TRUE(Apart(r, c)) << panel->name << " " << r.x << ", " << r.y;
                }
            }
            EXPECT_EQ(shown, category == C::Living ? 2 : 1);
            ui()->HideMenuAction();
            ui()->HideAllMenuControll();
            Platform::Engine::Get().Destroy(a->gameObject());
            Tick();
        }
}

TEST_F(CircleMenuTest, TheCircleFollowsItsObjectInsideItsBoxAndGoesWithIt) {
    FakeActionObject* a = Fake(C::Explosive, {0, 0});
    Select({a->gameObject()});
    Tick();
    ASSERT_TRUE(MenuOpen());
    RectTransform* container = ui()->rectContainMenuAction.Get();
    EXPECT_NEAR(container->anchoredPosition().x, 0, 1);
    EXPECT_NEAR(container->anchoredPosition().y, 0, 1);
    // One unit right is a hundred reference units right (the canvas is the reference size).
    a->transform()->SetPosition({1, 0.5f, 0});
    Tick();
    EXPECT_NEAR(container->anchoredPosition().x, 100, 1);
    EXPECT_NEAR(container->anchoredPosition().y, 50, 1);
    // Far off: held inside the box, at its corner or just in from it where the outermost labels
    // would leave the screen.
    a->transform()->SetPosition({40, -40, 0});
    Tick();
    EXPECT_LE(container->anchoredPosition().x, ui()->maxXMenuAction);
    EXPECT_NEAR(container->anchoredPosition().x, ui()->maxXMenuAction, 10);
    EXPECT_GE(container->anchoredPosition().y, ui()->minYMenuAction);
    EXPECT_NEAR(container->anchoredPosition().y, ui()->minYMenuAction, 10);
    EXPECT_FLOAT_EQ(ui()->maxXMenuAction, 550 - 170);
    EXPECT_FLOAT_EQ(ui()->minYMenuAction, 170 - 300);
    // An action that closes the menu closes the circle.
    Click(C::Explosive, A::Freeze);
    EXPECT_FALSE(MenuOpen());
    // Open again, then the object goes: so does the menu.
    Select({a->gameObject()});
    Tick();
    ASSERT_TRUE(MenuOpen());
    Platform::Engine::Get().Destroy(a->gameObject());
    Tick(2);
    EXPECT_FALSE(MenuOpen());
}

}  // namespace

namespace {

// The alien bug is a body part that cannot be taken over: its menu offers no control.
TEST_F(ActionMenuTest, TheAlienBugOffersNoControl) {
    field().ClickItem(C::Living, ObjectID::AlienBug2);
    field().SpawnItemAtPos({0, 1});
    ASSERT_FALSE(field().livingObjects.empty());
    Select({field().livingObjects.back().Get()});
    EXPECT_TRUE(MenuOpen());
    EXPECT_FALSE(Shown(ButtonOf(C::Living, A::Controll)));
}

}  // namespace
