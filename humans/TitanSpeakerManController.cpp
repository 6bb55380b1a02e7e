/*
 * Lets a walking titan take to the air at random while it auto-attacks, with its hand guns held
 * active throughout. AutoAttack(true) starts a repeating timer that calls either FLying or
 * StopFlying; FLying fixes a height and starts a routine whose steps turn the body upright, look
 * for a target and write the engine force. Flight and the base's own force updates take turns, one
 * being stopped when the other starts. AutoAttack(false) undoes all of it, and Dead ends through
 * it.
 */
#include "humans/TitanSpeakerManController.h"

#include <cmath>

#include "framework/GameDataMgr.h"
#include "framework/GameMgr.h"
#include "framework/LayermaskConfig.h"
#include "framework/TransformExtension.h"
#include "framework/UltilsFuntion.h"
#include "humans/BaseBodyPartController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/ConstantForce2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/routine/Routines.h"
#include "platform/tween/Tweens.h"
#include "playfield/GameplayMgr.h"
#include "playfield/IGunSeparate.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void TitanSpeakerManController::DescribeType(ComponentTypeBuilder<TitanSpeakerManController>& t) {
    t.Base<HumanController>();
    t.Field("deltaTimeFindTarget", &TitanSpeakerManController::deltaTimeFindTarget);
    t.Field("offsetHeightFlying", &TitanSpeakerManController::offsetHeightFlying);
    t.Field("forceHandup", &TitanSpeakerManController::forceHandup);
}

void TitanSpeakerManController::Awake() {
    HumanController::Awake();
    rigiBodyHeadHuman = gameObject()->GetComponent<Rigidbody2D>();
    constantForceHead = gameObject()->GetComponent<ConstantForce2D>();
    handGuns = gameObject()->GetComponentsInChildren<IGunSeparate>(true);
    if (Transform* engine = TransformExtension::FindTransformRecursive(transform(), "ParticleEngine"))
        particleEngine = engine->gameObject()->GetComponent<ParticleSystem>();
}

void TitanSpeakerManController::Start() {
    HumanController::Start();
    scaleForceWalk = kWalkFactor;
    // Stays 0 when there is no game data or the lookup throws. Both flight forces are then 0 too,
    // and a flight has only its sideways push.
    float m = 0;
    if (GameMgr* game = GameMgr::instance; game && game->gameDataMgr) try {
            m = game->gameDataMgr->GetMassCharacter(characterType);
        } catch (const std::exception& e) {
            Log::Error(std::string("TitanSpeakerManController: ") + e.what());
        }
    // Scaling by mass lets light and heavy characters share the same per-mass constants.
    forceFlyingUp = m * kUpPerMass;
    forceFlyingDown = m * kDownPerMass;
}

void TitanSpeakerManController::SetHandTorques(float torque) {
    for (bool front : {true, false})
        if (ConstantForce2D* f = GetConstantForce({BodyType::Hand, front})) f->torque = torque;
}

void TitanSpeakerManController::AutoAttack(bool isActive) {
    HumanController::AutoAttack(isActive);
    isAutoAttack = isActive;
    // The old timer goes first, so a repeated start leaves one decision loop running, not two.
    Tweens::Kill(tweenFrequeceFLy);
    tweenFrequeceFLy = {};
    if (isActive) {
        for (IGunSeparate* gun : handGuns) gun->HoldActive();
        // The first draw comes after a full period, so the titan starts on the ground. Draws
        // ignore the current state: FLying may be called in mid-flight and StopFlying on the
        // ground, and both must allow for it.
        tweenFrequeceFLy = Tweens::Delay(kDecisionPeriod,
                                         [this] {
                                             if (Random::Range(0, 100) < 50) FLying();
                                             else StopFlying();
                                         })
                               .SetLoops(-1)
                               .BindTo(this);
        SetHandTorques(transform()->localScale().x > 0 ? forceHandup : -forceHandup);
        return;
    }
    for (IGunSeparate* gun : handGuns) gun->StopHoldActive();
    // Also runs if the titan never took off; it then just leaves the base's force updates running
    // and the engine stopped.
    StopFlying();
    SetHandTorques(0);
}

void TitanSpeakerManController::FlipAllPart(bool isRight) {
    HumanController::FlipAllPart(isRight);
    // The torque has a fixed sign until rewritten, so a turn during auto attack has to renew it
    // for the new side.
    if (isAutoAttack) SetHandTorques(isRight ? forceHandup : -forceHandup);
}

void TitanSpeakerManController::Dead() {
    HumanController::Dead();
    for (IGunSeparate* gun : handGuns) gun->StopHoldActive();
    AutoAttack(false);
}

// Takes off, or restarts a flight in progress: the old balance routine is stopped first, so only
// one writes the engine force. The ground is measured once here, so the height stays fixed until
// the next call.
void TitanSpeakerManController::FLying() {
    StopUpdateContanceForce();
    isUsingJetpack = true;
    Routines::Stop(corouAutoBalance);
    corouAutoBalance = {};
    // Kept when the ray finds no ground. Otherwise ground at y = 2 with an offset of 3 gives a
    // height of 5.
    targetHeightFlying = kNoGroundHeight;
    Vector3 p = transform()->position();
    RaycastHit2D ground = Physics2D::Raycast({p.x, p.y}, {0, -1}, kGroundRay, LayermaskConfig::maskGround);
    if (ground) targetHeightFlying = ground.point.y + offsetHeightFlying;
    if (ParticleSystem* engine = particleEngine.Get()) engine->Play();
    // Started last because its steps depend on the height set above.
    corouAutoBalance = Routines::Start(this, ieAutoBalance());
}

void TitanSpeakerManController::StopFlying() {
    isUsingJetpack = false;
    StartUpdateConstanceForce();
    Routines::Stop(corouAutoBalance);
    corouAutoBalance = {};
    if (ParticleSystem* engine = particleEngine.Get()) engine->Stop();
}

// The search counter lives in the routine, so each flight counts from zero. The target is a member
// and carries over, so a new flight may chase the former one until its first search.
Routine TitanSpeakerManController::ieAutoBalance() {
    float cntTime = 0;
    if (Rigidbody2D* head = rigiBodyHeadHuman.Get())
        head->SetRotation(UltilsFuntion::NormalizeAngle(head->rotation(), 0));
    FlightStep(cntTime, true);
    for (;;) {
        co_await WaitForSeconds(kFlightStep);
        FlightStep(cntTime, false);
    }
}

// One step of the flight: search when due, turn toward upright, then set the engine force for
// chase or cruise. The turn still happens when the engine is gone.
void TitanSpeakerManController::FlightStep(float& cntTime, bool first) {
    if (!first) {
        cntTime += kFlightStep;
        // The counter adds the nominal step, not measured time. A search that finds nothing, or
        // has no playfield, clears the target and so switches the flight to cruising.
        if (cntTime > deltaTimeFindTarget) {
            GameplayMgr* field = GameplayMgr::Current();
            trTarget = field ? field->FindNearestLiveObject(transform(), currentRadiusAttack, gameObject(), true, false)
                             : nullptr;
            cntTime = 0;
        }
    }
    Rigidbody2D* head = rigiBodyHeadHuman.Get();
    if (!head) return;
    // Leftover spin from physics would work against the rotation set below.
    head->SetAngularVelocity(0);
    float r = UltilsFuntion::NormalizeAngle(head->rotation(), -90);
    // The signed shortest turn to upright, in (-180, 180].
    float toUpright = std::remainder(-r, 360.0f);
    // Folds the one double case so that upside down has a single turning direction: r = 180 gives
    // -180, which becomes 180. For r = 350 the result is 10, the short way round.
    if (toUpright <= -180) toUpright += 360;
    // Only a fraction of the remaining angle is taken per step, so the turn slows as it nears
    // upright instead of snapping.
    head->SetRotation(r + kUpright * toUpright);

    ConstantForce2D* engine = constantForceHead.Get();
    if (!engine || engine->IsDestroying()) return;
    const Vector3 at = transform()->position();
    const float sx = transform()->localScale().x;
    if (Transform* target = trTarget.Get()) {
        const Vector3 t = target->position();
        // Negative when the target lies behind: a target 4 to the right with a scale of -1 gives
        // -4 and a flip. A target straight above gives 0 and no flip.
        if ((t.x - at.x) * sx < 0)
            if (auto* part = gameObject()->GetComponent<BaseBodyPartController>()) part->Flip();
        // Either limit is enough to choose the down force, so a high target cannot draw the titan
        // beyond its flight height, and a low one brings it down earlier.
        float up = at.y > targetHeightFlying || at.y > t.y + kAboveTarget ? forceFlyingDown : forceFlyingUp;
        // The sideways force grows with the distance and changes sign after an overshoot, pulling
        // the titan back over the target.
        engine->force = {(t.x - at.x) * kChase, up};
    } else {
        // Without a target the push is constant toward the faced side, as strong as the chase of a
        // target one unit away.
        engine->force = {transform()->localScale().x > 0 ? kChase : -kChase,
                         at.y > targetHeightFlying ? forceFlyingDown : forceFlyingUp};
    }
}

}  // namespace Tumbleworks
