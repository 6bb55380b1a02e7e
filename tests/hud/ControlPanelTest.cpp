/*
 * Drives the human control panel through simulated presses and drags and checks what reaches the
 * selected human. Each test starts in play with a recording fake selected and the panel opened on
 * it; the last one swaps in a real ragdoll and a pistol. Input goes in through the joystick, the
 * buttons or the aim pad, and the results are read from the fake's counters, the ragdoll's state
 * or the panel's active mark. Frames must pass where the stick measures itself or the aim pad
 * repeats.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/LayermaskConfig.h"
#include "framework/PrefabsMgr.h"
#include "hud/IControllHuman.h"
#include "hud/RangeAimWeaponController.h"
#include "hud/UIControllHuman.h"
#include "hud/VirtualJoystick.h"
#include "humans/HumanController.h"
#include "platform/assets/Instantiator.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/physics/TargetJoint2D.h"
#include "platform/ui/RectTransform.h"
#include "playfield/IHumanController.h"
#include "tests/hud/GameplayScreenFixture.h"
#include "tests/support/FakeWeapons.h"

using namespace Platform;
using namespace Tumbleworks;
using namespace VexaFramework;

namespace {

/// A taken-over human that records what the panel asks of it.
class FakeControllHuman : public Behaviour, public IHumanController, public IControllHuman {
public:
    // One joystick report. Direction and magnitude are kept apart because a slight push still has
    // to give a direction to turn to.
    struct Hold {
        Vector2 dir;
        float magnitude;
    };
    std::vector<Hold> holds;
    int jumps = 0, aimStarts = 0, aimStops = 0, aims = 0;
    bool active = false, dead = false;

    int GetInitLayer() const override { return 0; }
    void BeginDrag() override {}
    bool IsHoldingWeapon() const override { return false; }
    void Jump() override { ++jumps; }
    void OnJoystickHold(Vector2 dir, float magnitude) override { holds.push_back({dir, magnitude}); }
    // Returns the new state, which the panel shows as its mark. When dead it returns false but
    // leaves active as it was, so the mark must follow the return value and not a toggle of its
    // own.
    bool DirectActive() override {
        if (dead) return false;
        active = !active;
        return active;
    }
    void StartAimTarget() override { ++aimStarts; }
    void AimTarget(Vector2) override { ++aims; }
    void StopAimTarget() override { ++aimStops; }
};

class ControlPanelTest : public Testing::GameplayScreenFixture {
protected:
    void SetUp() override {
        GameplayScreenFixture::SetUp();
        EnterPlay();
        humanObject = GameObject::Create("fakeHuman");
        human = humanObject->AddComponent<FakeControllHuman>();
        // The human is selected before the popup opens, so the panel has one from the start.
        field().humanSelected = human;
        game().popupMgr->ShowPopup(UIName::UIControllHuman, CanvasType::CanvasGameplay);
        panel = dynamic_cast<UIControllHuman*>(game().uiMgr->uiControllHuman.Get());
        ASSERT_NE(panel, nullptr);
        stick = TransformExtension::FindTransformRecursive(panel->transform(), "joystick")
                    ->gameObject()
                    ->GetComponent<VirtualJoystick>();
        ASSERT_NE(stick, nullptr);
    }
    // Pointer positions are built from the pad's world position, so an offset of {40, 0} means 40
    // units right of its centre.
    Vector2 PadCentre() {
        Vector3 p = stick->Background->transform()->position();
        return {p.x, p.y};
    }
    PointerEventData At(Vector2 offset) {
        PointerEventData e;
        e.position = PadCentre() + offset;
        return e;
    }
    Transform* Child(std::string_view name) {
        return TransformExtension::FindTransformRecursive(panel->transform(), name);
    }

    GameObject* humanObject = nullptr;
    FakeControllHuman* human = nullptr;
    UIControllHuman* panel = nullptr;
    VirtualJoystick* stick = nullptr;
};

TEST_F(ControlPanelTest, TheJoystickWalksTurnsAndStops) {
    // Before it has measured itself a press sends nothing (no division by a zero size).
    auto early = At({40, 0});
    stick->OnPointerDown(early);
    EXPECT_TRUE(human->holds.empty());
    // Gives the stick time to measure itself; the drags below depend on a size above zero.
    Frames(10);
    ASSERT_GT(stick->worldsizeJoyStick, 0);
    float half = stick->Background->size().x / 2;
    EXPECT_NEAR(stick->worldsizeJoyStick, half, 0.5);

    auto far = At({1000, 300});
    // The finger is about 1044 units from the centre, yet the magnitude stops at 1 and the knob at
    // offset times the half width.
    stick->OnDrag(far);
    ASSERT_EQ(human->holds.size(), 1u);
    EXPECT_NEAR(human->holds.back().magnitude, 1, 1e-4);
    EXPECT_NEAR(stick->Knob->anchoredPosition().Magnitude(), stick->offset * half, 0.01);

    // Within a fifth of the half width: it turns toward the finger without walking.
    auto small = At({-0.15f * stick->worldsizeJoyStick, 0});
    stick->OnDrag(small);
    EXPECT_LT(human->holds.back().dir.x, 0);
    EXPECT_LE(human->holds.back().magnitude, 0.2f);

    size_t before = human->holds.size();
    PointerEventData up;
    stick->OnPointerUp(up);
    // The exit after the release must add nothing: exactly one zero hold is expected for the pair.
    stick->OnPointerExit(up);
    ASSERT_EQ(human->holds.size(), before + 1);
    EXPECT_EQ(human->holds.back().magnitude, 0);
    EXPECT_EQ(human->holds.back().dir.x, 0);
    EXPECT_EQ(human->holds.back().dir.y, 0);
    EXPECT_EQ(stick->Knob->anchoredPosition().Magnitude(), 0);
}

TEST_F(ControlPanelTest, ButtonsActOnTheHumanAndTheMarkFollows) {
    Click(Child("bt_jump"));
    EXPECT_EQ(human->jumps, 1);
    Click(Child("bt_active"));
    EXPECT_TRUE(Shown(panel->goActive.Get()));
    Click(Child("bt_active"));
    EXPECT_FALSE(Shown(panel->goActive.Get()));
    // Turns the mark on again, so that the refused click below has something to clear.
    Click(Child("bt_active"));
    human->dead = true;
    Click(Child("bt_active"));
    EXPECT_FALSE(Shown(panel->goActive.Get()));

    // The aim pad aims every frame while held, also with a resting finger.
    auto* aim = Child("aimPad")->gameObject()->GetComponent<RangeAimWeaponController>();
    PointerEventData e;
    aim->OnPointerDown(e);
    Frames(5);
    EXPECT_EQ(human->aimStarts, 1);
    // Five frames give at least four aims, which leaves one frame of slack at the start.
    EXPECT_GE(human->aims, 4);
    aim->OnPointerUp(e);
    int aims = human->aims;
    Frames(3);
    EXPECT_EQ(human->aims, aims);
    EXPECT_EQ(human->aimStops, 1);
}

TEST_F(ControlPanelTest, WithoutAHumanOnlyCloseWorks) {
    // The mark is on before the human goes. A click that still toggled would turn it off, so its
    // staying on shows the click did nothing.
    Click(Child("bt_active"));
    Engine::Get().Destroy(humanObject);
    Frames(1);
    EXPECT_TRUE(Shown(panel->goActive.Get()));
    Click(Child("bt_jump"));
    Click(Child("bt_active"));
    EXPECT_TRUE(Shown(panel->goActive.Get()));
    // Once the stick has measured itself, the drag is no longer dropped for lack of a size and
    // really tests the absent human.
    Frames(10);
    auto drag = At({50, 0});
    stick->OnDrag(drag);
    Click(Child("bt_close"));
    Frames(1);
    EXPECT_FALSE(game().popupMgr->CheckPopupActive(UIName::UIControllHuman));
    EXPECT_TRUE(game().popupMgr->CheckPopupActive(UIName::UIGameplay));
}

TEST_F(ControlPanelTest, ARagdollPicksUpAimsAndDropsFromThePanel) {
    auto prefab = game().prefabMgr->GetPrefab(PrefabKey(ObjectID::TomatoMan));
    ASSERT_TRUE(prefab);
    GameObject* g = Instantiator::Instantiate(*prefab, Vector3{0, 1.63f, 0}, 0, field().goMap.Get());
    auto* ragdoll = g->GetComponent<HumanController>();
    ragdoll->SetInitLayer(10);
    ragdoll->EndDrag();
    // Selected after the panel opened: the clicks below must reach the ragdoll and not the fake
    // from SetUp.
    field().humanSelected = ragdoll;
    auto* pistol = Testing::MakeFakeObject<Testing::FakeHeldObject>(ObjectID::Pistol, {0.3f, 0.9f},
                                                                    Layers::NameToLayer(LayermaskConfig::Layer_Weapon));
    Frames(2);

    Click(Child("bt_active"));
    EXPECT_EQ(ragdoll->holdingWeapon.Get(), pistol->gameObject());
    EXPECT_TRUE(Shown(panel->goActive.Get()));

    auto* aim = Child("aimPad")->gameObject()->GetComponent<RangeAimWeaponController>();
    PointerEventData e;
    aim->OnPointerDown(e);
    Frames(3);
    EXPECT_NE(ragdoll->targetJointAim.Get(), nullptr);
    // Three held frames still give a single hold call on the weapon, unlike the aim calls, which
    // repeat each frame.
    EXPECT_EQ(pistol->holdActives, 1);
    aim->OnPointerUp(e);
    Frames(1);
    // The aim joint lasts only as long as the press and is gone a frame after the release.
    EXPECT_EQ(ragdoll->targetJointAim.Get(), nullptr);
    EXPECT_EQ(pistol->stopHoldActives, 1);

    // The same button drops the weapon when one is held, and the mark goes off with it.
    Click(Child("bt_active"));
    EXPECT_FALSE(ragdoll->IsHoldingWeapon());
    EXPECT_FALSE(Shown(panel->goActive.Get()));
}

}  // namespace
