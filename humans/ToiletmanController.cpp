/*
 * Drives a rider whose body hangs on a parent carrier. Two tweens run side by side: Idle chains
 * random changes of the hover force, and AutoAttack repeats AttackStep, which either turns the
 * carrier or calls SpawnBullet. Turning and walking are passed on through ParentActions, which
 * yields null without a carrier. Dead ends both tweens; StartRevive brings back only the hover, so
 * shooting needs a new AutoAttack(true). Awake must come before OnEnable, because Idle needs the
 * force component found there.
 */
#include "humans/ToiletmanController.h"

#include <cmath>

#include "framework/AudioMgr.h"
#include "framework/GameDataMgr.h"
#include "framework/GameEvents.h"
#include "framework/GameMgr.h"
#include "framework/GeneralVariables.h"
#include "framework/PrefabsMgr.h"
#include "framework/SimplePool.h"
#include "framework/TransformExtension.h"
#include "humans/BaseBodyPartController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/ConstantForce2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "playfield/GameplayMgr.h"
#include "playfield/IBaseActionObject.h"
#include "playfield/IBullet.h"
#include "playfield/ILiveObject.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void ToiletmanController::DescribeType(ComponentTypeBuilder<ToiletmanController>& t) {
    t.Base<HumanController>();
    t.Field("minForceX", &ToiletmanController::minForceX);
    t.Field("maxForceX", &ToiletmanController::maxForceX);
    t.Field("minForceY", &ToiletmanController::minForceY);
    t.Field("maxForceY", &ToiletmanController::maxForceY);
}

// The human's own creation is not run: a rider has no walk, head or foot force tables, hold
// points or body material.
void ToiletmanController::Awake() {
    bodyParts.clear();
    for (BaseBodyPartController* part : gameObject()->GetComponentsInChildren<BaseBodyPartController>(true)) {
        bodyParts.emplace_back(part);
        part->humanController = this;
    }
    // Links neighbours both ways: if an arm's hinge is connected to the torso, each of the two
    // gets the other in its list. A part with no hinge, or hinged to a body that is no body part,
    // is skipped.
    for (auto& ref : bodyParts) {
        BaseBodyPartController* part = ref.Get();
        auto* hinge = part->gameObject()->GetComponent<HingeJoint2D>();
        Rigidbody2D* other = hinge ? hinge->connectedBody() : nullptr;
        auto* connected = other ? other->gameObject()->GetComponent<BaseBodyPartController>() : nullptr;
        if (!connected) continue;
        part->partsConnected.emplace_back(connected);
        connected->partsConnected.emplace_back(part);
    }
    // A failed mass lookup is logged and leaves massLeg as it was; the rest of the setup still
    // runs.
    if (GameMgr* game = GameMgr::instance; game && game->gameDataMgr) try {
            massLeg = game->gameDataMgr->GetTotalMassLeg(characterType);
        } catch (const std::exception& e) {
            Log::Error(std::string("ToiletmanController: ") + e.what());
        }
    if (Transform* lower = TransformExtension::FindTransformRecursive(transform(), "LowerBody"))
        trLowerBody = lower->gameObject()->GetComponent<BaseBodyPartController>();
    if (Transform* flag = TransformExtension::FindTransformRecursive(transform(), "teamFlag")) {
        spriteTeamFlag = flag->gameObject()->GetComponent<SpriteRenderer>();
        if (SpriteRenderer* r = spriteTeamFlag.Get()) r->SetEnabled(false);
    }
    currentTeam = TeamLivingType::None;
    if (Transform* circle = TransformExtension::FindTransformRecursive(transform(), "goRangeAttack"))
        goRangeAttack = circle->gameObject();
    // The token is kept because the handler captures this object and has to be removed before it
    // is gone.
    if (GameMgr* game = GameMgr::instance; game && game->gameEvents)
        hideToken_ = game->gameEvents->onHideRangeAttack.Add([this] { HideRangeAttack(); });
    currentRadiusAttack = kDefaultRadiusAttack;
    constantForceHead = gameObject()->GetComponent<ConstantForce2D>();
    trPointSpawnBullet = TransformExtension::FindTransformRecursive(transform(), "pointSpawnBullet");
}

void ToiletmanController::OnEnable() {
    HumanController::OnEnable();
    Idle();
}

// The handler of onHideRangeAttack stays until destruction: a rider disabled once (a saved
// group taken off the map and put back) still hides its circle.
void ToiletmanController::OnDisable() { HumanController::OnDisable(); }

// The event handler is removed so that it cannot call into a destroyed rider. The carrier is
// destroyed only if it is not already on its way out, which is the case when its own destruction
// takes the rider along.
void ToiletmanController::OnDestroy() {
    Kill(tweenAttack);
    Kill(tweenAutoAttack);
    Kill(tweenIdle);
    if (GameMgr* game = GameMgr::instance; game && game->gameEvents)
        game->gameEvents->onHideRangeAttack.Remove(hideToken_);
    // Removing the rider removes its carrier.
    if (Transform* parent = transform()->parent())
        if (!parent->gameObject()->IsDestroying()) Engine::Get().Destroy(parent->gameObject());
}

// Looked up at each call rather than cached, so callers must check for null.
IBaseActionObject* ToiletmanController::ParentActions() const {
    Transform* parent = transform()->parent();
    return parent ? parent->gameObject()->GetComponent<IBaseActionObject>() : nullptr;
}

ILiveObject* ToiletmanController::ParentLive() const {
    Transform* parent = transform()->parent();
    return parent ? parent->gameObject()->GetComponent<ILiveObject>() : nullptr;
}

void ToiletmanController::SetStatusParts(ActionObjectType type, bool isOn) {
    for (auto& part : bodyParts)
        if (BaseBodyPartController* p = part.Get()) p->SetStatusAction(type, isOn);
}

// Moves the hover force in a straight line from its present value to a random one within 0.3 to
// 0.5 s, then calls itself. From (0, 200) to (40, 160), the force halfway is (20, 180). Starting
// at the present value avoids a jump.
void ToiletmanController::Idle() {
    // Enabling and reviving both call this; without the kill, two chains could write the same
    // force.
    Kill(tweenIdle);
    ConstantForce2D* head = constantForceHead.Get();
    if (!head) return;
    Vector2 from = head->force;
    Vector2 to{Random::Range(minForceX, maxForceX), Random::Range(minForceY, maxForceY)};
    float duration = Random::Range(kMinIdleTime, kMaxIdleTime);
    // The tween holds a reference, so a force component destroyed in the meantime is skipped.
    Ref<ConstantForce2D> force = head;
    tweenIdle = Tweens::Float(0, 1, duration, [force, from, to](float t) {
                    if (ConstantForce2D* f = force.Get()) f->force = from + (to - from) * t;
                }).OnComplete([this] {
                      Idle();
                  }).BindTo(this);
}

// The old loop is killed first, so repeated calls never stack loops. The period is drawn once per
// start: if it comes out as 0.4, the steps follow at 0.4 s intervals, the first after 0.4 s and
// not at once.
void ToiletmanController::AutoAttack(bool isActive) {
    Kill(tweenAutoAttack);
    if (isActive) {
        attackPeriod_ = Random::Range(kMinAttackPeriod, kMaxAttackPeriod);
        tweenAutoAttack = Tweens::Delay(attackPeriod_, [this] { AttackStep(); }).SetLoops(-1).BindTo(this);
    }
    SetStatusParts(ActionObjectType::AutoAttack, isActive);
    // From here on only the range circle is touched, and a dead rider's circle keeps its state.
    if (isDied) return;
    if (GameObject* circle = goRangeAttack.Get()) {
        float r = currentRadiusAttack;
        circle->transform()->SetLocalScale({r, r, r});
        circle->SetActive(isActive);
    }
}

// The target is searched anew at each step, and trTarget becomes null when nothing is in range.
void ToiletmanController::AttackStep() {
    GameplayMgr* field = GameplayMgr::Current();
    Transform* parent = transform()->parent();
    Transform* target = field ? field->FindNearestLiveObject(transform(), currentRadiusAttack,
                                                             parent ? parent->gameObject() : nullptr, currentTeam, true)
                              : nullptr;
    trTarget = target;
    if (!target) return;
    // The sign of the world scale tells the facing: negative is left, otherwise right. The world
    // scale is used because it includes the carrier's mirroring. With sx = 1, x = 5 and a target
    // at 3, the carrier is flipped. A target at exactly the same x counts as behind a rider facing
    // right, but not behind one facing left.
    const float sx = transform()->lossyScale().x, tx = target->position().x, x = transform()->position().x;
    // A step that turns the carrier does not fire; the next one does.
    if ((sx < 0 && tx > x) || (sx >= 0 && tx <= x)) {
        if (IBaseActionObject* carrier = ParentActions()) carrier->Flip();
        return;
    }
    SpawnBullet();
}

void ToiletmanController::SpawnBullet() {
    GameMgr* game = GameMgr::instance;
    if (!game || (game->generalVariables && game->generalVariables->isPauseGame)) return;
    Transform* muzzle = trPointSpawnBullet.Get();
    auto prefab = game->prefabMgr ? game->prefabMgr->GetPrefab(PrefabName::LaserBullet) : nullptr;
    if (!muzzle || !prefab) return;  // a missing template is reported by the registry
    // Mirroring shows in the scale and not in the rotation, so half a turn is added: a mirrored
    // muzzle at 10 degrees fires at 190.
    float angle = muzzle->rotationZ() + (muzzle->lossyScale().x <= 0 ? 180.0f : 0.0f);
    GameObject* bullet = SimplePool::Spawn(prefab, muzzle->position(), angle);
    if (!bullet) return;
    // The scale goes in without its sign, since the facing is already in the angle.
    if (auto* b = bullet->GetComponent<IBullet>())
        b->StartMove(kBulletDamage, std::fabs(transform()->lossyScale().x), gameObject()->layer(),
                     {Ref<GameObject>(gameObject())});
    if (game->audioMgr) game->audioMgr->PlaySound(SoundID::LaserShot, true);
    // The bullet comes from a pool, so its layer is set for each shot to match the rider's present
    // team.
    bullet->SetLayer(gameObject()->layer());
    ++shotsFired_;
}

// The death of an ordinary human is not run: the forces stay on and the circle keeps its state.
void ToiletmanController::Dead() {
    // Set before the carrier is called, so anything that call triggers already sees the rider as
    // dead.
    isDied = true;
    Kill(tweenAttack);
    Kill(tweenAutoAttack);
    Kill(tweenIdle);
    if (IBaseActionObject* carrier = ParentActions()) carrier->ClearAnim();
    // Comes after tweenIdle is killed; a running hover would overwrite the zero.
    if (ConstantForce2D* head = constantForceHead.Get()) head->force = {0, 0};
}

// The direction is ignored: each call passes on one Flip, so the caller must call only when a turn
// is wanted.
void ToiletmanController::FlipAllPart(bool) {
    if (IBaseActionObject* carrier = ParentActions()) carrier->Flip();
}

void ToiletmanController::RunAnimWalk() {
    SetStatusParts(ActionObjectType::Walk, true);
    // A dead rider's parts still take the walk state, but its carrier is not set walking.
    if (isDied) return;
    if (IBaseActionObject* carrier = ParentActions()) carrier->RunAnimWalk(true);
}

void ToiletmanController::RunAnimSit() { SetStatusParts(ActionObjectType::Sit, true); }

// Clears the movement states only; the AutoAttack state of the parts is left alone.
void ToiletmanController::CleanAnim() {
    SetStatusParts(ActionObjectType::Walk, false);
    SetStatusParts(ActionObjectType::Sit, false);
    SetStatusParts(ActionObjectType::Crawl, false);
    if (IBaseActionObject* carrier = ParentActions()) carrier->RunAnimWalk(false);
}

void ToiletmanController::ChangeTeam(TeamLivingType team) {
    // Must come first: the layer read on the next line is the one the rider has after the change.
    HumanController::ChangeTeam(team);
    if (Transform* parent = transform()->parent()) TransformExtension::ChangeLayerChilds(parent, gameObject()->layer());
}

void ToiletmanController::StartRevive() {
    isDied = false;
    // A copy, so the loop stays valid even if UnFreeze alters bodyParts.
    auto parts = bodyParts;
    for (auto& part : parts)
        if (BaseBodyPartController* p = part.Get()) p->UnFreeze();
    Idle();
}

}  // namespace Tumbleworks
