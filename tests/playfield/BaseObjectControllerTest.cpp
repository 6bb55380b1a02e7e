/*
 * Drives a controller made from the Wood item row through its public calls and checks what they
 * leave on the object: scale, mass, gravity, layers, joints, action states and highlight overlay.
 * Many checks are about two calls meeting, such as a resize while held or a second pin, because
 * mass, gravity and the aim joint are put aside by one call and brought back by another. Joints
 * and objects that are given up disappear when a frame runs, so the tests step frames before they
 * count what is left. Expected masses are multiples of the row's mass, and a held or weightless
 * object weighs in at 1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/GameConfig.h"
#include "framework/UIMgr.h"
#include "platform/core/Layers.h"
#include "platform/physics/DistanceJoint2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/tween/Tweens.h"
#include "tests/playfield/PlayfieldFixture.h"
#include "tests/support/FakeUIGameplay.h"

using namespace Tumbleworks;
using Platform::GameObject;
using Platform::Vector3;
using VexaFramework::GameConfig;

namespace {

constexpr float kWoodMass = 4;  // the item row of Wood

class BaseObjectControllerTest : public Testing::PlayfieldFixture {
protected:
    BaseObjectController* Wood() { return MakeObject(ObjectID::Wood); }
    // Compares each axis by itself, sign included, so a lost facing (x of 2 instead of -2) fails
    // even when the size is right.
    static void ExpectScale(const BaseObjectController* o, Vector3 s) {
        Vector3 got = o->transform()->localScale();
        EXPECT_NEAR(got.x, s.x, 1e-5f);
        EXPECT_NEAR(got.y, s.y, 1e-5f);
        EXPECT_NEAR(got.z, s.z, 1e-5f);
    }
    // Counts the components actually on the object, not the controller's own joint fields. The two
    // can differ within a frame: a field is emptied at once, while the given-up joint needs a
    // frame to go.
    template <class T>
    int Count(BaseObjectController* o) {
        return static_cast<int>(o->gameObject()->GetComponents<T>().size());
    }
};

TEST_F(BaseObjectControllerTest, CreationReadsTheItemRowSeedsTheStatesAndMakesAHiddenOverlay) {
    GameObject* holder = GameObject::Create("holder");
    holder->SetLayer(Platform::Layers::NameToLayer("Weapon"));
    BaseObjectController* o = Wood();
    EXPECT_FLOAT_EQ(o->initMass, kWoodMass);
    EXPECT_FLOAT_EQ(o->GetMassObject(), kWoodMass);
    EXPECT_EQ(o->GetCategoryItem(), CategoryItemType::Material);
    // The keys are compared as an ordered list, so both the set of states and the order in which
    // the table yields them are fixed here. A new state has to be added to this list at its place.
    std::vector<ActionObjectType> keys;
    for (auto& [k, v] : o->GetStateAllAction()) {
        keys.push_back(k);
        EXPECT_FALSE(v);
    }
    EXPECT_EQ(keys, (std::vector<ActionObjectType>{ActionObjectType::Active, ActionObjectType::Freeze,
                                                   ActionObjectType::Record, ActionObjectType::CameraFollow,
                                                   ActionObjectType::Resize, ActionObjectType::ChangeGravity,
                                                   ActionObjectType::AutoAim, ActionObjectType::QuickHoldWeapon}));
    EXPECT_FALSE(o->GetStateAction(ActionObjectType::Walk));  // a state the table lacks
    // Fatal on failure, because the lines below dereference the overlay.
    ASSERT_TRUE(o->goHighlight);
    EXPECT_EQ(o->goHighlight->name, "highlight");
    EXPECT_FALSE(o->goHighlight->activeSelf());
    auto* overlay = o->goHighlight->GetComponent<Platform::SpriteRenderer>();
    EXPECT_EQ(overlay->sortingLayerName, "Effect");
    EXPECT_EQ(overlay->sortingOrder, 50);
    EXPECT_EQ(o->GetMaterialObject(), MaterialType::Concrete);
}

// A highlight that is already shown ignores a new colour: yellow followed by blue stays yellow.
// Hiding it first is what lets the next colour in, so callers that want to recolour must hide and
// show again.
TEST_F(BaseObjectControllerTest, AShownOverlayKeepsItsColour) {
    BaseObjectController* o = Wood();
    o->ShowHighLight(GameConfig::ColorHighlightYellow);
    o->ShowHighLight(GameConfig::ColorHighlightBlue);
    auto* overlay = o->goHighlight->GetComponent<Platform::SpriteRenderer>();
    EXPECT_EQ(overlay->color, GameConfig::ColorHighlightYellow);
    o->HideHighLight();
    EXPECT_FALSE(o->goHighlight->activeSelf());
    o->ShowHighLight(GameConfig::ColorHighlightBlue);
    EXPECT_EQ(overlay->color, GameConfig::ColorHighlightBlue);
}

// Resize keeps the facing, and the mass follows the factor unless a human holds the object or
// its gravity is off.
TEST_F(BaseObjectControllerTest, ResizeOverFacingHolderAndGravity) {
    // The factor sets the size outright and does not multiply the current one: the last row starts
    // at 2 and ends at 0.5, not 1, with a mass of 0.5 * 4 = 2. Only the sign of x survives from
    // the start scale, so -1 with factor 2 becomes -2. While held or weightless the mass reads 1
    // whatever the factor, though the scale still changes.
    struct Case {
        float startX;
        bool humanHolds, gravityOff;
        float factor;
        Vector3 scale;
        float mass;
    };
    const Case cases[] = {
        {1, false, false, 2, {2, 2, 1}, 2 * kWoodMass},
        {-1, false, false, 2, {-2, 2, 1}, 2 * kWoodMass},
        {-1, true, false, 2, {-2, 2, 1}, 1},
        {1, false, true, 3, {3, 3, 1}, 1},
        {2, false, false, 0.5f, {0.5f, 0.5f, 1}, 0.5f * kWoodMass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startX);
        BaseObjectController* o = Wood();
        // Only x carries the facing, so y gets the absolute value and the start differs from an
        // unflipped object by nothing but the sign of x.
        o->transform()->SetLocalScale({c.startX, std::fabs(c.startX), 1});
        if (c.humanHolds) o->HumanPickup(Platform::Layers::NameToLayer("Human2"), nullptr);
        if (c.gravityOff) o->TurnOffGravityScale();
        o->Resize(c.factor);
        ExpectScale(o, c.scale);
        EXPECT_FLOAT_EQ(o->GetMassObject(), c.mass);
    }
}

// Two separate put-aside mechanisms are checked one after the other on the same object, so the
// second half starts from the size of 3 and mass of 12 left by the first.
TEST_F(BaseObjectControllerTest, HeldAndGravityToolValuesComeBack) {
    BaseObjectController* o = Wood();
    int humanLayer = Platform::Layers::NameToLayer("Human4");
    o->HumanPickup(humanLayer, nullptr);
    EXPECT_EQ(o->gameObject()->layer(), humanLayer);
    EXPECT_EQ(o->goHighlight->layer(), humanLayer);
    EXPECT_FLOAT_EQ(o->GetMassObject(), 1);
    // Resizing in the hand leaves the mass at 1, but the factor is not lost: the drop works the
    // mass out from it, giving 3 * 4 = 12 rather than the 4 from before the pickup.
    o->Resize(3);
    o->HumanDrop();
    EXPECT_FLOAT_EQ(o->GetMassObject(), 3 * kWoodMass);

    // The 0.5 is set before the switch-off, so it is the value to come back. If the second
    // switch-off stored the current gravity again, it would store 0 and the object would stay
    // weightless after being switched on.
    o->ChangeGravity(0.5f);
    o->TurnOffGravityScale();
    o->TurnOffGravityScale();  // a second switch-off must not overwrite the cache
    EXPECT_FLOAT_EQ(o->GetCurrentGravity(), 0);
    o->ChangeGravity(2);  // ignored while off
    o->Resize(2);         // mass untouched while off
    EXPECT_FLOAT_EQ(o->GetMassObject(), 1);
    o->TurnOnGravityScale();
    EXPECT_FLOAT_EQ(o->GetCurrentGravity(), 0.5f);
    // The mass from before the switch-off returns, 3 * 4 = 12. The Resize(2) made in between does
    // not turn it into 8.
    EXPECT_FLOAT_EQ(o->GetMassObject(), 3 * kWoodMass);
    // Weight is mass times gravity scale times 9.81: 12 * 0.5 * 9.81 = 58.86.
    EXPECT_NEAR(o->GetWeightObject(), 3 * kWoodMass * 0.5f * 9.81f, 1e-3f);
    o->TurnOnGravityScale();  // not off: nothing changes
    EXPECT_FLOAT_EQ(o->GetCurrentGravity(), 0.5f);
}

// Sets up a pin, a resize, a weightless state and an aim loop together, then expects one Clear to
// undo them all. Gravity goes to 1 and mass to the row's 4, yet isOffGravity stays true: the flag
// is not part of what Clear resets.
TEST_F(BaseObjectControllerTest, ClearResetsStatesScaleGravityAndMassButNotTheSwitches) {
    BaseObjectController* o = Wood();
    o->Pin(true);
    o->ShowResize(true);
    o->Resize(2.5f);
    o->TurnOffGravityScale();
    o->AutoAim(true, 6, 0);
    o->Clear();
    for (auto& [k, v] : o->GetStateAllAction()) EXPECT_FALSE(v) << VexaFramework::EnumName(k);
    ExpectScale(o, {1, 1, 1});
    EXPECT_FLOAT_EQ(o->GetCurrentGravity(), 1);
    EXPECT_FLOAT_EQ(o->GetMassObject(), kWoodMass);
    EXPECT_TRUE(o->isOffGravity);
    // The fields are empty and the tween stopped as soon as Clear returns. The joint components
    // themselves are counted only after a frame, when their removal has gone through.
    EXPECT_FALSE(o->fixedJointPin);
    EXPECT_FALSE(o->jointAutoAim);
    EXPECT_FALSE(Platform::Tweens::IsPlaying(o->tweenAim));
    Frames(1);
    EXPECT_EQ(Count<Platform::FixedJoint2D>(o), 0);
    EXPECT_EQ(Count<Platform::DistanceJoint2D>(o), 0);
}

// Pin(true) is idempotent and Pin(false) needs no earlier pin. Re-pinning in the frame of an unpin
// must make a new joint: reusing the one already given up would leave the object loose a frame
// later.
TEST_F(BaseObjectControllerTest, PinTwiceKeepsOneJointAndUnpinWithoutAPinOnlyClearsTheState) {
    BaseObjectController* o = Wood();
    o->Pin(false);
    EXPECT_FALSE(o->GetStateAction(ActionObjectType::Freeze));
    o->Pin(true);
    o->Pin(true);
    EXPECT_TRUE(o->GetStateAction(ActionObjectType::Freeze));
    EXPECT_EQ(Count<Platform::FixedJoint2D>(o), 1);
    EXPECT_TRUE(o->fixedJointPin->enableCollision());
    // With no connected body the joint ties the object to the world itself, which is what keeps it
    // in place in the frames run below.
    EXPECT_EQ(o->fixedJointPin->connectedBody(), nullptr);
    o->Pin(false);
    o->Pin(true);  // in the same frame: a fresh pin, the old one on its way out
    Frames(1);
    EXPECT_EQ(Count<Platform::FixedJoint2D>(o), 1);
    // A pinned object stays where it is.
    Vector3 at = o->transform()->position();
    Frames(30);
    EXPECT_NEAR(o->transform()->position().y, at.y, 1e-3f);
}

TEST_F(BaseObjectControllerTest, FlipForceSetScaleAndTheHandPoint) {
    // The two flags choose the sign of x and y, true for positive, and the start signs do not
    // matter. Both axes end with the same size: {2, 1} with false, true becomes {-2, 2}, so an
    // uneven scale is evened out as well.
    struct ScaleCase {
        Vector3 start;
        bool px, py;
        Vector3 expected;
    };
    for (ScaleCase c : {ScaleCase{{2, 2, 1}, false, true, {-2, 2, 1}}, ScaleCase{{2, 1, 1}, false, true, {-2, 2, 1}},
                        ScaleCase{{-1.5f, 1.5f, 1}, true, false, {1.5f, -1.5f, 1}}}) {
        BaseObjectController* o = Wood();
        o->transform()->SetLocalScale(c.start);
        o->ForceSetScale(c.px, c.py);
        ExpectScale(o, c.expected);
    }
    BaseObjectController* o = Wood();
    // Without a child named pointHandHold the offset is zero, so an object lacking one can still
    // be asked.
    EXPECT_EQ(o->GetOffsetHumanHold(), (Platform::Vector2{0, 0}));
    GameObject* hand = GameObject::Create("pointHandHold", o->gameObject());
    hand->transform()->SetLocalPosition({0.3f, 0.1f, 0});
    hand->transform()->SetLocalRotationZ(25);
    // Flipping negates x of the scale, and the offset follows it: 0.3 becomes -0.3 while y stays
    // 0.1. The angle is not mirrored and still reads 25.
    o->Flip();
    ExpectScale(o, {-1, 1, 1});
    Platform::Vector2 offset = o->GetOffsetHumanHold();
    EXPECT_NEAR(offset.x, -0.3f, 1e-6f);
    EXPECT_NEAR(offset.y, 0.1f, 1e-6f);
    EXPECT_FLOAT_EQ(o->GetAngleOffsetHumanHold(), 25);
}

// The overlay is a child with its own layer, so the drag has to move it along with the object.
// EndDrag returns the object to initLayer and makes the body dynamic again.
TEST_F(BaseObjectControllerTest, DragMovesTheTreeToNoTriggerAndBackKinematicThenDynamic) {
    BaseObjectController* o = Wood();
    int initial = o->initLayer;
    o->BeginDrag();
    EXPECT_EQ(o->gameObject()->layer(), Platform::Layers::NameToLayer("NoTriggerAll"));
    EXPECT_EQ(o->goHighlight->layer(), Platform::Layers::NameToLayer("NoTriggerAll"));
    EXPECT_TRUE(o->mRigidbody2D->isKinematic());
    o->EndDrag();
    EXPECT_EQ(o->gameObject()->layer(), initial);
    EXPECT_EQ(o->mRigidbody2D->bodyType(), Platform::RigidbodyType2D::Dynamic);
}

TEST_F(BaseObjectControllerTest, HoldAndDropTellTheScreenAndSwitchTheAimJoint) {
    auto* screenObject = GameObject::Create("UIGameplay");
    auto* screen = screenObject->AddComponent<Testing::FakeUIGameplay>();
    // The controller reaches the screen through the game manager, so the fake must be in place
    // before the first HoldObject for its counters to see the calls.
    VexaFramework::GameMgr::instance->uiMgr->uiGameplay = screen;
    BaseObjectController* o = Wood();
    o->AutoAim(true, 6, 0);
    o->HoldObject();
    EXPECT_TRUE(o->isHolding);
    // Holding disables the aim joint instead of removing it, which is why the drop can simply
    // enable the same joint again.
    EXPECT_FALSE(o->jointAutoAim->enabled());
    EXPECT_EQ(screen->miniShown, 1);
    EXPECT_EQ(screen->lastMiniCategory, CategoryItemType::Material);
    EXPECT_EQ(screen->lastMiniObject, static_cast<IGeneralObject*>(o));
    o->DropObject();
    EXPECT_TRUE(o->jointAutoAim->enabled());
    EXPECT_EQ(screen->miniHidden, 1);
    // Destroyed while held: the bars are hidden and the holders hear of it.
    o->HoldObject();
    GameObject* said = nullptr;
    o->onDestroyThis.Add([&](GameObject* g) { said = g; });
    // Fetched before the destruction, as o must not be used once the frame has run. Afterwards g
    // serves only as an address to compare with the one the listener got.
    GameObject* g = o->gameObject();
    Platform::Engine::Get().Destroy(g);
    Frames(1);
    EXPECT_EQ(screen->miniHidden, 2);
    EXPECT_EQ(said, g);
}

// Turning the aim on again while it runs changes nothing: the same tween handle and a single joint
// remain. A second loop would turn the body twice per frame, and its predecessor's handle would be
// lost to AutoAim(false).
TEST_F(BaseObjectControllerTest, AutoAimTwiceKeepsOneJointAndLoopAndOffEndsBoth) {
    BaseObjectController* o = Wood();
    o->AutoAim(true, 6, 0);
    Platform::TweenHandle first = o->tweenAim;
    o->AutoAim(true, 6, 0);
    EXPECT_EQ(Count<Platform::DistanceJoint2D>(o), 1);
    EXPECT_EQ(o->tweenAim, first);
    EXPECT_TRUE(Platform::Tweens::IsPlaying(first));
    EXPECT_TRUE(o->GetStateAction(ActionObjectType::AutoAim));
    o->AutoAim(false, 6, 0);
    EXPECT_FALSE(o->GetStateAction(ActionObjectType::AutoAim));
    EXPECT_FALSE(Platform::Tweens::IsPlaying(first));
    Frames(1);
    EXPECT_EQ(Count<Platform::DistanceJoint2D>(o), 0);
}

// Follows the loop from search to turning to loss of target. The target stands straight above,
// which gives 90 degrees, and the facing adds its own offset.
TEST_F(BaseObjectControllerTest, AutoAimTurnsTowardTheNearestLivingThingAndDropsItOutOfRange) {
    BaseObjectController* o = Wood();
    // Without gravity the object stays where it is, so the angle and distance to the target do not
    // drift during the frames.
    o->mRigidbody2D->SetGravityScale(0);
    o->transform()->SetLocalScale({-1, 1, 1});
    auto* target = MakeLiving<Testing::FakeHuman>({0, 3});
    field().livingObjects.push_back(target->gameObject());
    // The third argument is an angle offset. Facing left adds 180 to it when the loop starts, so
    // 10 becomes 190, and the Flip that follows has no effect on it.
    o->AutoAim(true, 6, 10);
    o->Flip();  // the offset was fixed when the loop started, facing left
    EXPECT_FLOAT_EQ(o->aimLoop().offsetAngle, 190);
    // A gap of 80 degrees that loses a tenth per frame is 80 * 0.9^n, below 1 after 42 frames. The
    // other frames cover the wait for the first search.
    Frames(70);  // the first search at 0.3 s, then a tenth of the way a frame
    EXPECT_EQ(o->aimLoop().target.Get(), target->transform());
    EXPECT_NEAR(o->aimLoop().targetAngle, 90, 1e-3f);
    // 90 + 190 = 280 is -80 after wrapping: the body closes in on it a tenth a frame.
    float r = o->mRigidbody2D->rotation();
    // The remainder folds the difference into -180 to 180, so a body at -80 counts as having
    // reached 280.
    EXPECT_NEAR(std::remainder(r - 280.0f, 360.0f), 0, 1.0f);

    // Ten units away is beyond the range of 6. A later search drops the target, and from then on
    // the rotation must stand still instead of closing in on the last known angle.
    target->transform()->SetPosition({0, 10, 0});
    Frames(20);
    EXPECT_FALSE(o->aimLoop().target);
    float still = o->mRigidbody2D->rotation();
    Frames(10);
    EXPECT_NEAR(o->mRigidbody2D->rotation(), still, 1e-3f);
}

// The result is the angle to the right-hand axis, negative when y is below zero. Straight left has
// y of 0 and gives 180, not -180, and the zero vector gives 0 instead of an undefined angle.
TEST_F(BaseObjectControllerTest, AngleFromRightIsSignedByY) {
    EXPECT_FLOAT_EQ(BaseObjectController::AngleFromRight({1, 0}), 0);
    EXPECT_FLOAT_EQ(BaseObjectController::AngleFromRight({0, 2}), 90);
    EXPECT_FLOAT_EQ(BaseObjectController::AngleFromRight({-1, 0}), 180);
    EXPECT_FLOAT_EQ(BaseObjectController::AngleFromRight({0, -1}), -90);
    EXPECT_FLOAT_EQ(BaseObjectController::AngleFromRight({0, 0}), 0);
}

TEST_F(BaseObjectControllerTest, DestroyingAnAimingObjectEndsItsLoop) {
    BaseObjectController* o = Wood();
    o->AutoAim(true, 6, 0);
    // A copy of the handle, because the controller that holds it is gone by the time it is
    // checked.
    Platform::TweenHandle loop = o->tweenAim;
    Platform::Engine::Get().Destroy(o->gameObject());
    Frames(1);
    EXPECT_FALSE(Platform::Tweens::IsPlaying(loop));
    Frames(30);  // nothing runs for it afterwards
}

TEST_F(BaseObjectControllerTest, TheBaseAnswersTheDefaultAttackRadiusAndSaysSoOnce) {
    BaseObjectController* o = Wood();
    // Set up before the first call so that it sees the warning. Both calls return the same radius,
    // but together they may log only one line.
    Platform::LogCounter log;
    EXPECT_FLOAT_EQ(o->GetCurrentRadiusAttack(), GameConfig::MinRangeHumanAutoAttack);
    EXPECT_FLOAT_EQ(o->GetCurrentRadiusAttack(), GameConfig::MinRangeHumanAutoAttack);
    EXPECT_EQ(log.warnings(), 1u);
}

TEST_F(BaseObjectControllerTest, CameraFollowOffStopsTheFieldsFollow) {
    BaseObjectController* o = Wood();
    field().MakeCameraFollow({o->gameObject()});
    EXPECT_TRUE(field().isCamFollowingObject);
    o->CameraFollow(true);
    EXPECT_TRUE(field().isCamFollowingObject);  // starting the follow is the screen's business
    o->CameraFollow(false);
    EXPECT_FALSE(field().isCamFollowingObject);
    EXPECT_FALSE(o->GetStateAction(ActionObjectType::CameraFollow));
}

}  // namespace
