/*
 * Feeds mouse and finger input to the play field frame by frame and checks what the gestures do:
 * double taps, holds, drops, pinches, pans, grabs and drags out of the menu. A case feeds an
 * event, runs frames of 0.01 s so that the touch routine sees it, then reads the field's state,
 * the camera or the recording screen. World points become pixels through the main camera as it
 * stands at that moment, so an earlier pan changes the pixel a later point gives. Gestures are
 * told apart by game time and distance, which is why cases are separated by waits.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/GeneralVariables.h"
#include "framework/UltilsFuntion.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/RelativeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/ItemUIEventController.h"
#include "playfield/RectMultilSelectController.h"
#include "tests/playfield/TouchFixture.h"
#include "tests/support/FakeBodyPart.h"

using namespace Tumbleworks;
using Platform::GameObject;
using Platform::Vector2;
using R = HandPointerDownResult;

namespace {

// Adds crates, ragdoll parts and a pause switch to the fixture. The helpers leave the field ready
// for a touch: CrateAt ends with no item chosen, so a later tap on empty space does not drop one.
class TouchRoutineTest : public Testing::TouchFixture {
protected:
    /// A crate resting on the ground at x.
    GameObject* CrateAt(float x, ObjectID id = ObjectID::Wood) {
        // Spawning uses the chosen item, so the choice is made first and taken back afterwards.
        // The crate is 0.5 high, so a centre 0.26 above the ground top leaves a gap of 0.01 and it
        // starts clear of the slab.
        Choose(id);
        field().SpawnItemAtPos({x, kGroundTop + 0.26f});
        GameObject* g = LastPlaced();
        Choose(ObjectID::None);
        return g;
    }
    Vector2 At(GameObject* g) { return g->transform()->position(); }
    // The selection rectangle is one lasting object that is switched on and off, so its active
    // flag tells whether it shows.
    GameObject* Rect() { return field().rectangeMultilSelect->gameObject(); }
    /// A part of the ragdoll `root`, held still in the air at a point.
    GameObject* PartOf(GameObject* root, Vector2 at, bool brokenOff = false) {
        auto* g = GameObject::Create("part");
        // Kept inactive while it is put together, so that it becomes active only once its root and
        // its torn-off flag are set.
        g->SetActive(false);
        g->SetLayer(Platform::Layers::NameToLayer("Human1"));
        g->transform()->SetPosition({at.x, at.y, 0});
        // Kinematic, so gravity does not pull the part away from the point the test is going to
        // tap.
        g->AddComponent<Platform::Rigidbody2D>()->SetBodyType(Platform::RigidbodyType2D::Kinematic);
        g->AddComponent<Platform::BoxCollider2D>()->SetSize({0.4f, 0.4f});
        g->AddComponent<BaseObjectController>()->objectID = ObjectID::Wood;
        auto* part = g->AddComponent<Testing::FakeBodyPart>();
        part->root = root;
        part->breaked = brokenOff;
        g->SetActive(true);
        return g;
    }
    // Sets the pause flag and the time scale together. At scale 0 frames still run and input is
    // still read, but game time does not advance.
    void Pause(bool on) {
        game().generalVariables->isPauseGame = on;
        VexaFramework::UltilsFuntion::ChangeTimeScale(on ? 0.0f : 1.0f);
    }
};

// The limit lies between 0.39 s and 0.41 s of game time, counted from touch-down to touch-down. In
// slow motion at scale 0.2, 1.9 s of real time is 0.38 s of game time and opens the menu, while
// 2.1 s is 0.42 s and does not.
TEST_F(TouchRoutineTest, TwoTouchDownsOnAnObjectWithinTheGameTimeOpenItsMenu) {
    struct Case {
        const char* name;
        float timeScale;
        float realGap;
        bool opens;
    } cases[] = {
        {"0.39 s", 1, 0.39f, true},
        {"0.41 s", 1, 0.41f, false},
        {"slow motion, 1.9 s of real time", 0.2f, 1.9f, true},
        {"slow motion, 2.1 s of real time", 0.2f, 2.1f, false},
    };
    float x = -6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The crates land at x = -4, -2, 0 and 2, apart from each other and short of the pool,
        // which begins at x = 5.
        GameObject* crate = CrateAt(x += 2);
        // Lets the crate settle before its position is read, and at 0.6 s puts the previous case's
        // last touch outside the double-tap time.
        Wait(0.6f);
        VexaFramework::UltilsFuntion::ChangeTimeScale(c.timeScale);
        screen->menusShown.clear();
        Vector2 p = At(crate);
        Down(p);
        Up(p);
        // Down and Up take one frame each, so taking two frames off makes the two touch-downs
        // exactly realGap apart: 1 + 1 + 37 frames for 0.39 s.
        Wait(c.realGap - 2 * kDt);
        Down(p);
        Up(p);
        // Back to normal speed at once, so that the next case's settling wait is a full 0.6 s of
        // game time.
        VexaFramework::UltilsFuntion::ChangeTimeScale(1);
        if (c.opens) {
            ASSERT_EQ(screen->menusShown.size(), 1u);
            EXPECT_EQ(screen->menusShown[0], CategoryItemType::Material);
            EXPECT_EQ(field().objectSelected.Get(), crate);
            ASSERT_EQ(field().multilObjectSelected.size(), 1u);
            EXPECT_EQ(field().multilObjectSelected[0].Get(), crate);
        } else {
            EXPECT_TRUE(screen->menusShown.empty());
        }
        // Empties the selection so that the next case's count of one can come only from its own
        // double tap.
        field().ClearMultilSelected();
    }
    // Two taps on empty space close the panels and the action menu and show the item menu.
    Wait(0.6f);
    Tap({-4, 3});
    Wait(0.2f);
    Tap({-4, 3});
    EXPECT_EQ(screen->controlsHidden, 1);
    EXPECT_EQ(screen->menuAndItemsHidden, 1);
    EXPECT_EQ(screen->itemMenuForced, 1);
}

// The second tap always lands on an attached part of the same human; only the first part varies.
// Sharing a root makes the two taps a pair, but a torn-off first part no longer counts, even
// though its root is still that human.
TEST_F(TouchRoutineTest, TwoTapsOnDifferentPartsOfOneRagdollAreADoubleTapOnIt) {
    GameObject* human = GameObject::Create("human");
    GameObject* other = GameObject::Create("otherHuman");
    struct Case {
        const char* name;
        GameObject* firstRoot;
        bool firstBrokenOff;
        bool opens;
    } cases[] = {
        {"another part of the same ragdoll", human, false, true},
        {"a part of another ragdoll", other, false, false},
        {"a part torn off the same ragdoll", human, true, false},
    };
    float x = -5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* first = PartOf(c.firstRoot, {x += 2, 0}, c.firstBrokenOff);
        // One unit above the first part. With colliders 0.4 high the two do not overlap, so each
        // tap hits the part it is meant for.
        GameObject* second = PartOf(human, {x, 1});
        Wait(0.6f);
        screen->menusShown.clear();
        Tap(At(first));
        Wait(0.1f);
        Tap(At(second));
        if (c.opens) {
            ASSERT_EQ(screen->menusShown.size(), 1u);
            // The menu belongs to the part touched last, not to the one that began the double tap.
            EXPECT_EQ(field().objectSelected.Get(), second);
            ASSERT_EQ(field().multilObjectSelected.size(), 1u);
            EXPECT_EQ(field().multilObjectSelected[0].Get(), second);
        } else {
            EXPECT_TRUE(screen->menusShown.empty());
        }
        field().ClearMultilSelected();
    }
}

// Pins the click distance between 0.03 and 0.04 units and shows that the hold is judged when a
// move arrives. An early move of 0.04 rules out the rectangle for that touch, while an early one
// of 0.03 leaves the hold alive until the next move.
TEST_F(TouchRoutineTest, AHoldOnEmptySpaceStartsTheRectangleOnlyAfterHalfASecondWithoutMoving) {
    // A first reported move, then a second one within the click distance at 0.7 s.
    struct Case {
        const char* name;
        float firstMoveAfter;
        float moveBy;
        bool shows;
    } cases[] = {
        {"a small move 0.6 s after touch-down", 0.6f, 0.03f, true},
        {"a move of 0.04 before 0.5 s", 0.3f, 0.04f, false},
        {"a small move before 0.5 s", 0.3f, 0.03f, true},
    };
    Vector2 p{-3, 2};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Down(p);
        // With the one frame of MoveTo, the first move arrives firstMoveAfter seconds after
        // touch-down; the second wait works the same way and brings the next move to 0.7 s.
        Wait(c.firstMoveAfter - kDt);
        MoveTo(p + Vector2{c.moveBy, 0});
        Wait(0.7f - c.firstMoveAfter - kDt);
        // The extra 0.001 makes this a real change of position, since a hold is noticed only on
        // movement, and it keeps the total within the click distance for the small moves.
        MoveTo(p + Vector2{c.moveBy, 0.001f});
        EXPECT_EQ(Rect()->activeSelf(), c.shows);
        EXPECT_EQ(state() == R::MultilSelect, c.shows);
        if (c.shows) {
            // The corner stays at the touch-down point, not at the finger, which is 0.03 away by
            // now; the tolerance of 0.001 tells the two apart.
            EXPECT_NEAR(Rect()->transform()->position().x, p.x, 1e-3f);
            EXPECT_NEAR(Rect()->transform()->position().y, p.y, 1e-3f);
        }
        Up(p);
        EXPECT_FALSE(Rect()->activeSelf());
        Wait(0.5f);
    }
    // A finger that reports no movement is not seen holding until it moves.
    Down(p);
    Wait(0.8f);
    EXPECT_FALSE(Rect()->activeSelf());
    MoveTo(p + Vector2{0.01f, 0});
    EXPECT_TRUE(Rect()->activeSelf());
    Up(p);
    Wait(0.5f);
    // A hold on an object never starts it, however long.
    GameObject* crate = CrateAt(2);
    Wait(0.3f);
    Down(At(crate));
    Wait(1.5f);
    MoveTo(At(crate) + Vector2{0.01f, 0});
    EXPECT_FALSE(Rect()->activeSelf());
    EXPECT_EQ(state(), R::Object);
    Up(At(crate));
}

// The drop is decided on lifting: 0.44 s after touch-down still counts as a tap, 0.5 s no longer
// does. The item appears 0.1 below the finger.
TEST_F(TouchRoutineTest, ATapShorterThanTheSpawnTimeDropsTheChosenItemJustBelowTheFinger) {
    Choose(ObjectID::Wood);
    struct Case {
        float seconds;
        bool drops;
    } cases[] = {{0.44f, true}, {0.5f, false}};
    Vector2 p{-1, 2};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        size_t before = Placed();
        Down(p);
        // Down has used the touch-down frame and Up uses one more, so the finger is lifted exactly
        // c.seconds after it came down.
        Wait(c.seconds - kDt);
        Up(p);
        ASSERT_EQ(Placed(), before + (c.drops ? 1 : 0));
        if (c.drops) {
            EXPECT_NEAR(At(LastPlaced()).x, p.x, 1e-3f);
            EXPECT_NEAR(At(LastPlaced()).y, p.y - 0.1f, 1e-3f);
        }
        // Moves on to a fresh spot so that the next touch cannot land on the crate just dropped
        // and grab it.
        p.x += 2;
        Wait(0.5f);
    }
    // One event for the one successful tap: the touch that lasted too long logs nothing.
    EXPECT_EQ(Events("DropItem"), 1);
    // A tap that moved farther than the click distance pans instead.
    size_t before = Placed();
    Down(p);
    MoveTo(p + Vector2{0.05f, 0});
    Up(p + Vector2{0.05f, 0});
    EXPECT_EQ(Placed(), before);
}

// The 100 frames of waiting add no game time, so the touch is still 0 s old when it is lifted:
// short enough for a drop, never old enough for the rectangle.
TEST_F(TouchRoutineTest, WhilePausedTheClockStandsStillSoALongStillTouchIsATapAndNeverAHold) {
    Choose(ObjectID::Wood);
    Pause(true);
    Vector2 p{-2, 2};
    size_t before = Placed();
    Down(p);
    Wait(1.0f);
    MoveTo(p + Vector2{0.01f, 0});
    EXPECT_FALSE(Rect()->activeSelf());
    Up(p + Vector2{0.01f, 0});
    EXPECT_EQ(Placed(), before + 1);
    // A touch on an object while paused toggles it in the selection; no finger joint is made.
    GameObject* crate = LastPlaced();
    // The crate hangs where it was dropped because physics stands still too. A point 0.05 above
    // its centre is well inside its half height of 0.25.
    Tap(At(crate) + Vector2{0, 0.05f});
    EXPECT_FALSE(field().relativeJointHoldObject);
    ASSERT_EQ(field().multilObjectSelected.size(), 1u);
    EXPECT_EQ(field().objectSelected.Get(), crate);
    // No game time has passed since the first tap, yet this one must take the crate out of the
    // selection rather than act as a double tap.
    Tap(At(crate) + Vector2{0, 0.05f});
    EXPECT_TRUE(field().multilObjectSelected.empty());
    Pause(false);
}

// The size changes by two thirds of the change in spread, which starts at 1 unit. From size 2, a
// spread of 2.5 gives 2 - 1.5 * 2/3 = 1, and 0.1 gives 2 + 0.9 * 2/3 = 2.6. The last two cases
// would reach about -10.7 and 10.5 and are held at the limits 0.5 and 10.
TEST_F(TouchRoutineTest, ThePinchZoomsByTheSpreadInTheStaticCameraWithinTheLimits) {
    struct Case {
        float startSize;
        float spread;
        float size;
    } cases[] = {{2, 2.5f, 1}, {2, 0.1f, 2.6f}, {2, 20, 0.5f}, {9.9f, 0.05f, 10}};
    Choose(ObjectID::Wood);  // the first finger never moves, yet lifting it is no tap
    size_t before = Placed();
    int finger = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spread);
        cam().orthographicSize = c.startSize;
        // Half the screen height is 300 pixels, so size 2 gives 150 pixels a unit. The spreads are
        // in world units and need this factor to become finger positions.
        float ppu = 300 / c.startSize;  // the static camera takes the main camera's size at the pan
        Vector2 a{300, 300};
        Platform::Input::FeedFinger(++finger, Platform::TouchPhase::Began, a);
        Tick();
        // Each case uses two new finger ids. After this second increment `finger` is the moving
        // finger and `finger - 1` the still one.
        Platform::Input::FeedFinger(++finger, Platform::TouchPhase::Began, a + Vector2{ppu, 0});
        Tick();
        Platform::Input::FeedFinger(finger, Platform::TouchPhase::Moved, a + Vector2{c.spread * ppu, 0});
        Tick();
        EXPECT_NEAR(cam().orthographicSize, c.size, 1e-3f);
        Platform::Input::FeedFinger(finger, Platform::TouchPhase::Ended, a + Vector2{c.spread * ppu, 0});
        Platform::Input::FeedFinger(finger - 1, Platform::TouchPhase::Ended, a);
        Tick(2);
    }
    EXPECT_EQ(Placed(), before);
}

// A pinch that widens the view at the map's corner holds it inside the map as a pan would.
TEST_F(TouchRoutineTest, AZoomOutAtTheMapsCornerKeepsTheViewInsideTheMap) {
    Vector2 lo = field().minBoundMap, hi = field().maxBoundMap;
    // The widest view, half height 10, has to fit in the map's width; otherwise no camera position
    // could meet the bounds checked below.
    ASSERT_GT(hi.x - lo.x, 2 * 10 * field().screenRatio);
    cam().orthographicSize = 2;
    // At size 2 the lower edge of the view lies exactly on the map's edge. Zooming out to 10
    // without moving would show 8 units below the map, so the camera has to be pushed upwards.
    cam().transform()->SetPosition({hi.x - 4, lo.y + 2, -10});
    float ppu = 300 / 2.0f;
    Vector2 a{300, 300};
    Platform::Input::FeedFinger(50, Platform::TouchPhase::Began, a);
    Tick();
    Platform::Input::FeedFinger(51, Platform::TouchPhase::Began, a + Vector2{20 * ppu, 0});
    Tick();
    // The spread shrinks from 20 units to 0.1, far more than is needed to reach the upper limit of
    // 10 in one step.
    Platform::Input::FeedFinger(51, Platform::TouchPhase::Moved, a + Vector2{ppu * 0.1f, 0});
    Tick();
    EXPECT_NEAR(cam().orthographicSize, 10, 1e-3f);
    Vector2 at = cam().transform()->position();
    EXPECT_LE(at.x + 10 * field().screenRatio, hi.x + 1e-3f);
    EXPECT_GE(at.y - 10, lo.y - 1e-3f);
    EXPECT_NEAR(cam().transform()->position().z, -10, 1e-3f);
    Platform::Input::FeedFinger(51, Platform::TouchPhase::Ended, a);
    Platform::Input::FeedFinger(50, Platform::TouchPhase::Ended, a);
    Tick(2);
}

// A moving frame closes 0.8 of the distance left to the target. The finger goes one unit right, so
// the target is x = -1: the first step gives -0.8 and the second -0.8 - 0.2 * 0.8 = -0.96. In y
// the target is -0.5, so the second step gives -0.4.
TEST_F(TouchRoutineTest, APanFollowsTheFingerInTheStaticCameraUnlessTheCameraFollows) {
    Vector2 start{550, 300};
    Platform::Input::FeedMouseButton(true, start);
    Tick();
    Platform::Input::FeedMouseMove(start + Vector2{100, 0});  // one unit right
    Tick();
    EXPECT_NEAR(cam().transform()->position().x, -0.8f, 1e-3f);
    EXPECT_NEAR(cam().transform()->position().z, -10, 1e-3f);
    Platform::Input::FeedMouseMove(start + Vector2{100, 50});
    Tick();
    EXPECT_NEAR(cam().transform()->position().x, -0.96f, 1e-3f);
    EXPECT_NEAR(cam().transform()->position().y, -0.4f, 1e-3f);
    Platform::Input::FeedMouseButton(false, start + Vector2{100, 50});
    Tick(2);

    // With this flag set, the same kind of drag must leave the camera exactly where it was; hence
    // the comparison without a tolerance.
    field().isCamFollowingObject = true;
    Vector2 before = cam().transform()->position();
    Platform::Input::FeedMouseButton(true, start);
    Tick();
    Platform::Input::FeedMouseMove(start + Vector2{200, 0});
    Tick();
    EXPECT_EQ(Vector2(cam().transform()->position()), before);
    field().isCamFollowingObject = false;
}

// The joint sits on the crate and ties it to the field's target body, which moves with the finger.
// The crate therefore trails the finger and, when the joint goes, keeps the speed it had gathered.
TEST_F(TouchRoutineTest, AnObjectIsGrabbedByTheFingerJointAndThrownWhenLetGo) {
    GameObject* crate = CrateAt(0);
    Wait(0.3f);
    auto* base = crate->GetComponent<BaseObjectController>();
    Vector2 p = At(crate);
    Down(p);
    Platform::RelativeJoint2D* joint = field().relativeJointHoldObject.Get();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->gameObject(), crate);
    EXPECT_EQ(joint->connectedBody(), field().rigiTarget.Get());
    EXPECT_FLOAT_EQ(joint->maxForce(), 100000);
    EXPECT_FLOAT_EQ(joint->maxTorque(), 0);
    EXPECT_FLOAT_EQ(joint->correctionScale(), 0.2f);
    EXPECT_TRUE(base->isHolding);
    EXPECT_EQ(field().holdingObject.Get(), crate);
    Vector2 finger = p;
    // Forty frames of (0.05, 0.04) carry the finger (2, 1.6), about 2.56 units, at 5 units a
    // second sideways. The crate may lag by up to 0.4 of that, about 1.02, and must still be
    // moving right at more than 1 on release.
    for (int i = 0; i < 40; ++i) MoveTo(finger += Vector2{0.05f, 0.04f});
    // Carried along behind the finger.
    EXPECT_LT(Vector2::Distance(At(crate), finger), 0.4f * Vector2::Distance(p, finger));
    Up(finger);
    EXPECT_FALSE(field().relativeJointHoldObject);
    EXPECT_FALSE(base->isHolding);
    EXPECT_GT(crate->GetComponent<Platform::Rigidbody2D>()->velocity().x, 1);
    EXPECT_EQ(state(), R::None);
}

// Four ways a gesture can end without a lifted finger: a cancel while holding, a cancel during
// what would have been a drop, an ad, and a forced drop.
TEST_F(TouchRoutineTest, ACancelledTouchOrAnAdEndsTheGestureAndCreatesNothing) {
    GameObject* crate = CrateAt(0);
    Wait(0.3f);
    auto* base = crate->GetComponent<BaseObjectController>();
    Down(At(crate));
    ASSERT_TRUE(field().relativeJointHoldObject);
    Platform::Input::CancelAll();
    Tick();
    EXPECT_FALSE(field().relativeJointHoldObject);
    EXPECT_FALSE(base->isHolding);
    EXPECT_EQ(state(), R::None);
    Tick(2);

    Choose(ObjectID::Wood);
    size_t before = Placed();
    // Lifted after one frame this touch would drop a crate; the cancel must not be taken for such
    // a lift.
    Down({-3, 2});
    Platform::Input::CancelAll();
    Tick(3);
    EXPECT_EQ(Placed(), before);

    // A full-screen ad lets go of a held object as a lifted finger would.
    Choose(ObjectID::None);
    Down(At(crate));
    ASSERT_TRUE(field().relativeJointHoldObject);
    // The flag works as a request: the frame that lets go of the object also clears it, as checked
    // below.
    game().generalVariables->isAdsShowOverlay = true;
    Tick();
    EXPECT_FALSE(field().relativeJointHoldObject);
    EXPECT_FALSE(base->isHolding);
    EXPECT_FALSE(game().generalVariables->isAdsShowOverlay);
    // The mouse button is still down after the ad ended the gesture. It has to come up here, or
    // the next Down would not be a new press.
    Up(At(crate));

    // A human taking the held object ends the gesture.
    Down(At(crate));
    ASSERT_TRUE(field().relativeJointHoldObject);
    field().ForceDropObject();
    // Checked without running a frame, so the joint and the state must be cleared within the call
    // itself.
    EXPECT_FALSE(field().relativeJointHoldObject);
    EXPECT_EQ(state(), R::None);
    Up(At(crate));
}

TEST_F(TouchRoutineTest, AResetInTheMiddleOfAGestureTakesAwayWhatItMadeOrShows) {
    // A hold's rectangle.
    Vector2 p{-3, 2};
    Down(p);
    Wait(0.6f);
    MoveTo(p + Vector2{0.01f, 0});
    ASSERT_TRUE(Rect()->activeSelf());
    // The finger is still down and no frame follows before the checks, so the reset itself has to
    // hide the rectangle.
    field().ResetGame();
    EXPECT_FALSE(Rect()->activeSelf());
    EXPECT_TRUE(field().rectController()->isIgnoreTrigger);
    Up(p);

    // An item on its way out of the menu, which no clear would find.
    field().EnterGame(0);
    GameObject* button = MakeButton({100, 300}, {150, 150});
    button->AddComponent<ItemUIEventController>()->SetIdItem(ObjectID::Wood);
    Tick();
    Platform::Input::FeedMouseButton(true, {100, 300});
    Tick();
    // 60 pixels to the right begins a drag out of the menu, and 12 frames are enough for the
    // dragged item to be made.
    Platform::Input::FeedMouseMove({160, 300});
    Tick(12);
    GameObject* drag = touch().objectDrag.Get();
    ASSERT_NE(drag, nullptr);
    field().ResetGame();
    // Read before the next frame, while the object is only marked for destruction and the pointer
    // can still be used.
    EXPECT_TRUE(drag->IsDestroying());
    Platform::Input::FeedMouseButton(false, {160, 300});
    Tick();
}

// Pixel (100, 300) is the empty world point (-4.5, 0), where a short tap would drop the chosen
// crate if the button did not cover it. The move to x = 102 stays inside the button, which reaches
// from 25 to 175.
TEST_F(TouchRoutineTest, TouchesOverTheInterfaceNeverReachThePlayField) {
    GameObject* button = MakeButton({100, 300}, {150, 150});
    ASSERT_TRUE(button);
    Tick();
    Choose(ObjectID::Wood);
    size_t before = Placed();
    Platform::Input::FeedMouseButton(true, {100, 300});
    Tick();
    Platform::Input::FeedMouseButton(false, {100, 300});
    Tick();
    EXPECT_EQ(Placed(), before);
    // Nor does a hold over it start the rectangle.
    Platform::Input::FeedMouseButton(true, {100, 300});
    Tick();
    Wait(1);
    Platform::Input::FeedMouseMove({102, 300});
    Tick();
    EXPECT_FALSE(Rect()->activeSelf());
    EXPECT_EQ(state(), R::None);
    Platform::Input::FeedMouseButton(false, {102, 300});
    Tick();
    EXPECT_EQ(Placed(), before);
}

// The direction is judged from the first moves. {4, 60} does go right but is mostly vertical, so
// it makes nothing. A made item is carried as a kinematic body on a layer of its own and becomes
// an ordinary crate only on a valid release.
TEST_F(TouchRoutineTest, AnItemIsDraggedOutOfTheMenuOnlyToTheRightAndPlacedWhereItIsLetGo) {
    GameObject* button = MakeButton({100, 300}, {150, 150});
    button->AddComponent<ItemUIEventController>()->SetIdItem(ObjectID::Wood);
    Tick();
    struct Case {
        const char* name;
        Vector2 move;  // pixels within the wait
        bool made;
        bool releaseInGround;
    } cases[] = {
        {"right", {60, 2}, true, false},
        {"up", {0, 60}, false, false},
        {"left", {-60, 0}, false, false},
        {"steeply right", {4, 60}, false, false},
        {"right, let go inside the ground", {60, 0}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        size_t before = Placed();
        Platform::Input::FeedMouseButton(true, {100, 300});
        Tick();
        EXPECT_EQ(field().objectID, ObjectID::Wood);  // set by the press, wherever the finger goes
        Platform::Input::FeedMouseMove(Vector2{100, 300} + c.move);
        Tick(12);
        GameObject* drag = touch().objectDrag.Get();
        EXPECT_EQ(drag != nullptr, c.made);
        EXPECT_EQ(state(), c.made ? R::ItemUI : R::None);
        if (drag) {
            EXPECT_EQ(drag->layer(), Platform::Layers::NameToLayer("NoTriggerAll"));
            EXPECT_TRUE(drag->GetComponent<Platform::Rigidbody2D>()->isKinematic());
        }
        // (0, -3) is the middle of the ground slab, which spans y from -4 to -2; (-2, 2) is free
        // air.
        Vector2 end = c.releaseInGround ? Vector2{0, -3} : Vector2{-2, 2};
        // Three moves with a tiny shift between them keep movement coming in, giving a dragged
        // item several frames to catch up with the finger.
        for (float wiggle : {0.0f, 0.01f, 0.0f}) MoveTo(end + Vector2{wiggle, 0});
        if (drag && !c.releaseInGround) {
            EXPECT_NEAR(At(drag).x, end.x, 0.2f);  // it followed the finger
        }
        Up(end);
        bool kept = c.made && !c.releaseInGround;
        ASSERT_EQ(Placed(), before + (kept ? 1 : 0));
        if (kept) {
            // The dragged object itself is registered on the field, not a second one made at the
            // release.
            EXPECT_EQ(LastPlaced(), drag);
            ASSERT_TRUE(field().allObjects.back().id);
            EXPECT_EQ(*field().allObjects.back().id, VexaFramework::PrefabKey(ObjectID::Wood));
            EXPECT_EQ(drag->layer(), Platform::Layers::NameToLayer("Weapon"));
            EXPECT_FALSE(drag->GetComponent<Platform::Rigidbody2D>()->isKinematic());
        }
        if (c.releaseInGround && drag) {
            // The refused item is gone only after a further frame, so the handle is tested then.
            Tick();
            EXPECT_FALSE(touch().objectDrag);
        }
        Wait(0.5f);
    }
}

TEST_F(TouchRoutineTest, AFireTurnsAndAPullFollowsTheFingerAndOnlyTheFireGivesWayToTheRectangle) {
    Choose(ObjectID::Fire);
    Vector2 p{-2, 1};
    Down(p);
    GameObject* fire = field().itemPowerTemp.Get();
    ASSERT_NE(fire, nullptr);
    EXPECT_NEAR(At(fire).x, p.x, 1e-3f);
    MoveTo(p + Vector2{1, 0});  // up points at the finger: turned a quarter to the right
    // Rotation may be reported as 270 or as -90; the remainder by 360 brings both to -90.
    EXPECT_NEAR(std::remainder(fire->transform()->rotationZ(), 360.0f), -90, 0.5f);
    Up(p + Vector2{1, 0});
    EXPECT_FALSE(fire->activeSelf());  // back in its pool
    Wait(0.3f);
    Down(p);
    // Read again after the second press, as nothing here promises that the pool hands out the same
    // object.
    fire = field().itemPowerTemp.Get();
    Wait(0.6f);
    MoveTo(p + Vector2{0.01f, 0});
    EXPECT_TRUE(Rect()->activeSelf());
    EXPECT_FALSE(fire->activeSelf());
    Up(p);
    Wait(0.3f);

    Choose(ObjectID::Pull);
    Down(p);
    GameObject* pull = field().itemPowerTemp.Get();
    ASSERT_NE(pull, nullptr);
    Wait(0.6f);
    MoveTo(p + Vector2{0.01f, 0});
    // The same 0.6 s hold that replaced the fire with the rectangle leaves the pull in charge.
    EXPECT_FALSE(Rect()->activeSelf());
    MoveTo(p + Vector2{1.5f, 0.5f});
    EXPECT_NEAR(At(pull).x, p.x + 1.5f, 1e-3f);
    EXPECT_NEAR(At(pull).y, p.y + 0.5f, 1e-3f);
    Up(p + Vector2{1.5f, 0.5f});
    EXPECT_FALSE(pull->activeSelf());
    EXPECT_FALSE(field().itemPowerTemp);
}

// The order of the cases matters: the creature leaves 13 human layers free, then the human takes
// one and keeps it, leaving 12. Swapped, the expected counts would no longer hold.
TEST_F(TouchRoutineTest, ALivingThingDraggedOutOfTheMenuKeepsAHumanLayerOnlyWhenItIsAHuman) {
    GameObject* button = MakeButton({100, 300}, {150, 150});
    auto* item = button->AddComponent<ItemUIEventController>();
    Tick();
    struct Case {
        ObjectID id;
        size_t freeAfter;
    } cases[] = {{Creature(), 13}, {Human(), 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(VexaFramework::EnumName(c.id));
        item->SetIdItem(c.id);
        Platform::Input::FeedMouseButton(true, {100, 300});
        Tick();
        Platform::Input::FeedMouseMove({160, 300});
        Tick(12);
        ASSERT_TRUE(touch().objectDrag);
        // Remembered while the drag is on, to show after the release that this same object was
        // entered among the living ones.
        GameObject* made = touch().objectDrag.Get();
        MoveTo({-2, 2});
        Up({-2, 2});
        EXPECT_EQ(field().layerHumanAvailables.size(), c.freeAfter);
        EXPECT_EQ(field().livingObjects.back().Get(), made);
        ASSERT_TRUE(field().allObjects.back().id);
        EXPECT_EQ(*field().allObjects.back().id, VexaFramework::PrefabKey(c.id));
        Wait(0.5f);
    }
}

// Finger 21 comes down on the crate and owns the gesture. Finger 22 may come, move and leave
// without shifting the target body or ending the hold; lifting 21 is what lets go.
TEST_F(TouchRoutineTest, TheFingerThatOwnsTheGestureDrivesItWhileASecondFingerPinches) {
    GameObject* crate = CrateAt(0);
    Wait(0.3f);
    Vector2 a = Px(At(crate));
    Platform::Input::FeedFinger(21, Platform::TouchPhase::Began, a);
    Tick();
    ASSERT_EQ(state(), R::Object);
    Vector2 finger = field().rigiTarget->transform()->position();
    Platform::Input::FeedFinger(22, Platform::TouchPhase::Began, {900, 500});
    Tick();
    Platform::Input::FeedFinger(22, Platform::TouchPhase::Moved, {950, 450});
    Tick();
    EXPECT_EQ(Vector2(field().rigiTarget->transform()->position()), finger);  // the second finger moves nothing
    Platform::Input::FeedFinger(21, Platform::TouchPhase::Moved, a + Vector2{0, 80});
    Tick();
    // 80 pixels are 0.8 units at the starting size of 3, so asking for more than 0.5 leaves some
    // room.
    EXPECT_GT(field().rigiTarget->transform()->position().y, finger.y + 0.5f);
    Platform::Input::FeedFinger(22, Platform::TouchPhase::Ended, {950, 450});
    Tick();
    EXPECT_TRUE(field().relativeJointHoldObject);  // still held by its own finger
    Platform::Input::FeedFinger(21, Platform::TouchPhase::Ended, a + Vector2{0, 80});
    Tick();
    EXPECT_FALSE(field().relativeJointHoldObject);
    EXPECT_FALSE(crate->GetComponent<BaseObjectController>()->isHolding);
}

}  // namespace
