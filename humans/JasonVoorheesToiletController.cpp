/*
 * Turns commands into the state of four pieces of machinery: the constant force, the claw's
 * animator, the saws and the main gun. Awake finds them and reads the force, and the commands then
 * go through three small switches, ClawMoving, SawsOn and SetDrive. AutoAttack builds on Active
 * for the drive and claw, then adds the saws and gun. The command methods return early once IsDied
 * holds and note their state in dictStatusActions.
 */
#include "humans/JasonVoorheesToiletController.h"

#include "framework/GameDataMgr.h"
#include "framework/GameMgr.h"
#include "framework/TransformExtension.h"
#include "platform/core/GameObject.h"
#include "platform/core/Invariant.h"
#include "platform/core/Log.h"
#include "platform/physics/ConstantForce2D.h"
#include "platform/render/Animator.h"
#include "playfield/IGunSeparate.h"
#include "playfield/ISawSeparate.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void JasonVoorheesToiletController::DescribeType(ComponentTypeBuilder<JasonVoorheesToiletController>& t) {
    t.Base<BaseObjectController>();
}

void JasonVoorheesToiletController::Awake() {
    BaseToiletCarrier::Awake();
    mConstanceForce2d = gameObject()->GetComponent<ConstantForce2D>();
    if (Transform* claw = TransformExtension::FindTransformRecursive(transform(), "containClaw"))
        animatorClaw = claw->gameObject()->GetComponent<Animator>();
    GameMgr* game = GameMgr::instance;
    const GameDataMgr::DataItem* row = game && game->gameDataMgr ? game->gameDataMgr->FindDataItem(objectID) : nullptr;
    // A missing row or a para1 that is no number gives 0 after the error is logged, so Active
    // still runs the claw but puts no force on the body.
    std::optional<float> force = row ? Invariant::ParseFloat(row->para1) : std::nullopt;
    if (!force) Log::Error("JasonVoorheesToiletController: the row of " + EnumName(objectID) + " has no driving force");
    forceMove = force.value_or(0);
    chainSaws = gameObject()->GetComponentsInChildren<ISawSeparate>(true);
    if (Transform* gun = TransformExtension::FindTransformRecursive(transform(), "mainGun"))
        mainGun = gun->gameObject()->GetComponent<IGunSeparate>();
    if (!Rider() || !animatorClaw || !mainGun)
        Log::Error("JasonVoorheesToiletController: " + gameObject()->name + " lacks its rider, claw or main gun");
    dictStatusActions.Set(ActionObjectType::AutoAttack, false);
}

void JasonVoorheesToiletController::OnEnable() { ClawMoving(false); }

void JasonVoorheesToiletController::OnDisable() {
    BaseToiletCarrier::OnDisable();
    SawsOn(false);
    if (mainGun) mainGun->StopHoldActive();
}

// The state stays the same and only the playback speed changes: 0 holds the claw in its present
// pose, and 1 carries on from there.
void JasonVoorheesToiletController::ClawMoving(bool isOn) {
    if (Animator* claw = animatorClaw.Get()) claw->speed = isOn ? 1.0f : 0.0f;
}

void JasonVoorheesToiletController::SawsOn(bool isOn) {
    for (ISawSeparate* saw : chainSaws) isOn ? saw->TurnOn() : saw->TurnOff();
}

void JasonVoorheesToiletController::SetDrive(float x) {
    if (ConstantForce2D* f = mConstanceForce2d.Get()) f->force = {x, 0};
}

void JasonVoorheesToiletController::Active() {
    if (IsDied()) return;
    BaseObjectController::Active();
    dictStatusActions.Set(ActionObjectType::Active, true);
    ClawMoving(true);
    // The sign of the local x scale picks the direction: with a para1 of 30, a scale of 1 drives
    // at +30 and a scale of -1 at -30.
    SetDrive(transform()->localScale().x > 0 ? forceMove : -forceMove);
}

void JasonVoorheesToiletController::Deactive() {
    if (IsDied()) return;
    BaseObjectController::Deactive();
    dictStatusActions.Set(ActionObjectType::Active, false);
    ClawMoving(false);
    SetDrive(0);
}

// Off leaves the menu's Active state as it was: the toilet stands until the next Active.
void JasonVoorheesToiletController::AutoAttack(bool isActive) {
    if (IsDied()) return;
    BaseObjectController::AutoAttack(isActive);
    dictStatusActions.Set(ActionObjectType::AutoAttack, isActive);
    SetDrive(0);
    ClawMoving(isActive);
    // This must follow SetDrive(0), since Active sets the force again and a later reset would wipe
    // it out.
    if (isActive) Active();
    SawsOn(isActive);
    if (mainGun) isActive ? mainGun->HoldActive() : mainGun->StopHoldActive();
}

// Switches each piece off directly, because Deactive and AutoAttack return early once IsDied
// holds.
void JasonVoorheesToiletController::Dead() {
    ClawMoving(false);
    SawsOn(false);
    if (mainGun) mainGun->StopHoldActive();
    SetDrive(0);
}

void JasonVoorheesToiletController::OnCollisionEnter2D(Collision2D& collision) {
    // The blades are colliders of this body, so their contacts arrive here; each saw gets every
    // contact, unfiltered.
    for (ISawSeparate* saw : chainSaws) saw->InheritOnCollisionEnter2D(collision);
}

void JasonVoorheesToiletController::OnCollisionExit2D(Collision2D& collision) {
    for (ISawSeparate* saw : chainSaws) saw->InheritOnCollisionExit2D(collision);
}

}  // namespace Tumbleworks
