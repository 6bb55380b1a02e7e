/*
 * Keeps a jointed human upright and moves him by constant forces: the head is pulled up, the feet
 * down, and poses turn the limbs by torque. Awake builds the force tables and links the parts;
 * Health and IsOnGround set target forces, which BalanceStep eases into the live ones. Walking,
 * crawling and arm swings are cycles that start their next round themselves, so each kills its old
 * tween first. An ordinary weapon is jointed to the back hand, an accessory parented to its part.
 * Dead stops the balance loops and disables the forces, after which many commands return at once.
 */
#include "humans/HumanController.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "framework/DataMobHuman.h"
#include "framework/GameDataMgr.h"
#include "framework/GameEvents.h"
#include "framework/GameMgr.h"
#include "framework/GeneralVariables.h"
#include "framework/LayermaskConfig.h"
#include "framework/SpriteMgr.h"
#include "framework/TransformExtension.h"
#include "framework/UltilsFuntion.h"
#include "humans/BaseBodyPartController.h"
#include "humans/BodyPartTomato.h"
#include "humans/EnumField.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Invariant.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/ConstantForce2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/physics/RelativeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/TargetJoint2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/routine/Routines.h"
#include "platform/tween/Tweens.h"
#include "playfield/BaseObjectController.h"
#include "playfield/CastHit.h"
#include "playfield/GameplayMgr.h"
#include "playfield/IAccessoryObject.h"
#include "playfield/IActiveWhileAutoAttack.h"
#include "playfield/IBaseActionObject.h"
#include "playfield/IGeneralObject.h"
#include "playfield/IJetpack.h"
#include "playfield/IThrowWeapon.h"
#include "playfield/ITwoHandHoldWeapon.h"
#include "playfield/IUIGameplay.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
/// Head and foot pull per unit of weight and the walk torque factor of each body material.
struct MaterialForces {
    float scaleForceWalk, kHead, kFoot;
    bool trunkDefaults;  // the sit pose pushes the middle body up
};
std::optional<MaterialForces> ForcesOf(MaterialType m) {
    switch (m) {
        case MaterialType::Meat:
            return MaterialForces{1.1f, 1.1f, 0.6f, true};
        case MaterialType::Snow:
            // The same pulls as meat, but without trunk defaults: RunAnimSit then finds no entry
            // for the middle body and gives it no push.
            return MaterialForces{1.1f, 1.1f, 0.6f, false};
        case MaterialType::Plastic:
        case MaterialType::Metal:
            return MaterialForces{1.2f, 1.0f, 0.55f, true};
        case MaterialType::Wood:
            return MaterialForces{1.2f, 0.95f, 0.55f, true};
        case MaterialType::Concrete:
            return MaterialForces{1.4f, 0.88f, 0.3f, true};
        default:
            return std::nullopt;
    }
}
/// A human dies when its health ratio falls below this (never for the other materials).
std::optional<float> DeathRatioOf(MaterialType m) {
    switch (m) {
        case MaterialType::Wood:
        case MaterialType::Plastic:
        case MaterialType::Meat:
            // The test in Health is strict: with a maximum of 200, a meat human lives at 150 and
            // dies below it.
            return 0.75f;
        case MaterialType::Metal:
            // Metal holds out longer: with a maximum of 200 it dies below 100.
            return 0.5f;
        default:
            return std::nullopt;
    }
}
// Multiplied by the part's own mass: a trunk part of mass 3 gets a default force of 24.
constexpr float kTrunkForcePerMass = 8;
constexpr float kHeadShakeDown = -160;
// ApplyToChair gives the head this share of its default pull: 110 becomes 55.
constexpr float kChairHeadShare = 0.5f;
// Crawl forces, in world axes whatever the facing.
constexpr Vector2 kCrawlHead{100, 200};
// The upper body swings between 0 and kCrawlUpperDown; the other values are set again, unchanged,
// at each half of the cycle.
constexpr float kCrawlUpperDown = -150, kCrawlMiddleUp = 150, kCrawlArm = -50, kCrawlHand = 50;
// One half is the delay plus the swing, 1 second in all, so pressing down and letting up takes 2
// seconds.
constexpr float kCrawlDelay = 0.5f, kCrawlHalf = 0.5f;

/// The thirteen named parts and the root, in the order the force map is filled.
struct NamedPart {
    BodyPartKey key;
    const char* name;  // null for the root
};
// The head has no name because it is the human's own root object. A place that reads the root's
// position or its body part therefore reads the head's.
constexpr NamedPart kNamedParts[] = {
    {{BodyType::Foot, true}, "FootFront"},         {{BodyType::Foot, false}, "FootBack"},
    {{BodyType::LowerLeg, true}, "LowerLegFront"}, {{BodyType::LowerLeg, false}, "LowerLegBack"},
    {{BodyType::UpperLeg, true}, "UpperLegFront"}, {{BodyType::UpperLeg, false}, "UpperLegBack"},
    {{BodyType::UpperBody, true}, "UpperBody"},    {{BodyType::MiddleBody, true}, "MiddleBody"},
    {{BodyType::LowerBody, true}, "LowerBody"},    {{BodyType::Head, true}, nullptr},
    {{BodyType::Arm, true}, "ArmFront"},           {{BodyType::Arm, false}, "ArmBack"},
    {{BodyType::Hand, true}, "HandFront"},         {{BodyType::Hand, false}, "HandBack"},
};

// Null while there is no game or it holds no data; the callers test for it and go on without the
// looked-up value.
GameDataMgr* Data() {
    GameMgr* game = GameMgr::instance;
    return game ? game->gameDataMgr.get() : nullptr;
}

// Writes all three values together, so no push or torque of an earlier pose is left behind. A null
// force is passed over, which lets the poses run on a human who has lost parts.
void SetForce(ConstantForce2D* f, Vector2 force, Vector2 relative, float torque) {
    if (!f) return;
    f->force = force;
    f->relativeForce = relative;
    f->torque = torque;
}
}  // namespace

void HumanController::Kill(TweenHandle& h) {
    // The handle is emptied along with the kill, so killing again is harmless and the handle can
    // take the next tween.
    Tweens::Kill(h);
    h = {};
}

void HumanController::DescribeType(ComponentTypeBuilder<HumanController>& t) {
    DescribeEnumField(t, "characterType", &HumanController::characterType);
    t.Field("delayChangeState", &HumanController::delayChangeState);
    t.Field("immunePoisonGas", &HumanController::immunePoisonGas);
}

// ---------------------------------------------------------------------------------------------
// Creation, enabling, destruction.

void HumanController::Awake() {
    // The order below matters: material and masses give the force tables, the name search fills
    // the force map, and after that the first foot pull can be written through GetConstantForce.
    GameDataMgr* data = Data();
    float totalMass = 0;
    if (data) {
        if (const GameDataMgr::DataItem* row = data->FindDataItem(characterType)) {
            if (auto m = ParseEnumIgnoreCase<MaterialType>(row->para4)) bodyMaterial = *m;
            else Log::Warning("HumanController: " + EnumName(characterType) + " names no body material");
        }
        // If the first lookup throws, totalMass stays 0 and with it the head and foot pulls; the
        // error goes to the log and creation goes on.
        try {
            totalMass = data->GetMassCharacter(characterType);
            massLeg = data->GetTotalMassLeg(characterType);
        } catch (const std::exception& e) {
            Log::Error(std::string("HumanController: ") + e.what());
        }
    } else {
        Log::Error("HumanController: no game data for " + EnumName(characterType));
    }

    // A material without force tables stands like flesh.
    std::optional<MaterialForces> forces = ForcesOf(bodyMaterial);
    if (!forces) {
        Log::Warning("HumanController: " + EnumName(characterType) + " has the body material " +
                     EnumName(bodyMaterial) + ", which has no force table; it stands like meat");
        forces = ForcesOf(MaterialType::Meat);
    }
    float sx = transform()->localScale().x;
    float g = std::fabs(Physics2D::gravity().y);
    scaleForceWalk = forces->scaleForceWalk;
    // Pull is weight times the material's factor, up for the head and down for each foot. With
    // mass 10, scale 1, gravity 10 and meat, the head gets 110 and a foot -60.
    dictDefaultForceParts[BodyType::Head] = totalMass * sx * g * forces->kHead;
    dictDefaultForceParts[BodyType::Foot] = -(totalMass * sx) * g * forces->kFoot;
    // These characters' own factors come after the material's, so that they replace it.
    if (characterType == ObjectID::MommyLongLeg) scaleForceWalk = 1.5f;
    if (characterType == ObjectID::AppleCat2 || characterType == ObjectID::BananaCat2) {
        scaleForceWalk = 3.5f;
        scaleForceHead = 1.2f;
    }
    // SetTarget writes to existing entries and adds none. Without these two lines the head and
    // foot targets would read as 0 for good.
    dictTargetForceParts[BodyType::Head] = dictDefaultForceParts[BodyType::Head];
    dictTargetForceParts[BodyType::Foot] = dictDefaultForceParts[BodyType::Foot];
    // Each trunk part has its own try, so one failed lookup costs that part alone its default.
    if (forces->trunkDefaults && data)
        for (BodyType trunk : {BodyType::UpperBody, BodyType::MiddleBody, BodyType::LowerBody}) try {
                // The right side is evaluated before the entry is made, so a throw leaves no entry
                // at all; RunAnimSit tells the two cases apart by count.
                dictDefaultForceParts[trunk] =
                    data->GetDataPartCharacter(characterType, trunk).mass * kTrunkForcePerMass;
            } catch (const std::exception& e) {
                Log::Error(std::string("HumanController: ") + e.what());
            }

    for (const NamedPart& p : kNamedParts) {
        Transform* part = p.name ? TransformExtension::FindTransformRecursive(transform(), p.name) : transform();
        if (!part) {
            Log::Error("HumanController: " + gameObject()->name + " has no part \"" + p.name + "\"");
            // An empty entry stands for the missing part; GetConstantForce answers null for it, as
            // for a key that is absent.
            dictConstantForceParts[p.key] = nullptr;
            continue;
        }
        dictConstantForceParts[p.key] = part->gameObject()->GetComponent<ConstantForce2D>();
        auto* bodyPart = part->gameObject()->GetComponent<BaseBodyPartController>();
        if (p.key == BodyPartKey{BodyType::Foot, true}) trFootFront = bodyPart;
        if (p.key == BodyPartKey{BodyType::Foot, false}) trFootBack = bodyPart;
        if (p.key == BodyPartKey{BodyType::LowerBody, true}) trLowerBody = bodyPart;
        // The back hand is the one that carries: HoldWeapon places a weapon at this hand's point
        // and uses the front hand for the second grip of a two-handed one.
        if (p.key == BodyPartKey{BodyType::Hand, false}) {
            trHandBackHoldWeapon = bodyPart;
            trPointBackHoldWeapon = part->Find("pointHoldWeapon");
        }
        if (p.key == BodyPartKey{BodyType::Hand, true}) {
            trHandFrontHoldWeapon = bodyPart;
            trPointFrontHoldWeapon = part->Find("pointHoldWeapon");
        }
    }

    bodyParts.clear();
    for (BaseBodyPartController* part : gameObject()->GetComponentsInChildren<BaseBodyPartController>(true))
        bodyParts.emplace_back(part);
    // Both feet start with the full pull, before the balance loop has run; this needs the force
    // map filled above.
    SetForce(GetConstantForce(targetPullDown1), {0, Target(BodyType::Foot)}, {0, 0}, 0);
    SetForce(GetConstantForce(targetPullDown2), {0, Target(BodyType::Foot)}, {0, 0}, 0);
    for (auto& ref : bodyParts) {
        BaseBodyPartController* part = ref.Get();
        // Tells each part whose it is; this covers inactive children too, as the search above asks
        // for them.
        part->humanController = this;
        // The part's own creation has not run yet: read its hinge from its object.
        auto* hinge = part->gameObject()->GetComponent<HingeJoint2D>();
        Rigidbody2D* parentBody = hinge ? hinge->connectedBody() : nullptr;
        auto* parent = parentBody ? parentBody->gameObject()->GetComponent<BaseBodyPartController>() : nullptr;
        // A part without a hinge, such as the end of the chain, or hinged to something that is no
        // body part, adds no link from its side.
        if (!parent) continue;
        // The link is stored at both ends, though the hinge sits on one of them, so that
        // JoinedBodies can start at the root and reach parts in either direction.
        part->partsConnected.emplace_back(parent);
        parent->partsConnected.emplace_back(part);
    }

    if (Transform* flag = TransformExtension::FindTransformRecursive(transform(), "teamFlag")) {
        spriteTeamFlag = flag->gameObject()->GetComponent<SpriteRenderer>();
        // Hidden until ChangeTeam gives him a team other than None.
        if (SpriteRenderer* r = spriteTeamFlag.Get()) r->SetEnabled(false);
    }
    currentTeam = TeamLivingType::None;
    if (Transform* circle = TransformExtension::FindTransformRecursive(transform(), "goRangeAttack"))
        goRangeAttack = circle->gameObject();
    // The callback holds a bare pointer to this human, so OnDestroy must remove it with the token
    // kept here.
    if (GameMgr* game = GameMgr::instance; game && game->gameEvents)
        hideRangeToken_ = game->gameEvents->onHideRangeAttack.Add([this] { HideRangeAttack(); });
    currentRadiusAttack = kDefaultRadiusAttack;
}

void HumanController::OnEnable() {
    // Each enabling begins a new life: full health, not dead, in control, with no attack running.
    ResetPara();
    HideRangeAttack();
}

void HumanController::OnDisable() {
    // Comes before the reset, while the weapon can still be reached and told; an ordinary weapon
    // is not touched by this.
    DropAutoActingWeapon();
    ResetPara();
}

void HumanController::OnDestroy() {
    // Done while the weapon and the accessories can still be reached, so that they are told to
    // stop before the joints go.
    if (!jointConnectWeapons.empty()) StopAutoAttack();
    // The weapon outlives its holder: it must not call back into a destroyed human.
    if (GameObject* weapon = holdingWeapon.Get())
        if (auto* events = weapon->GetComponent<BaseObjectController>())
            events->onDestroyThis.Remove(weaponDestroyToken_);
    weaponDestroyToken_ = {};
    for (auto& joint : jointConnectWeapons)
        if (Joint2D* j = joint.Get()) Engine::Get().Destroy(j);
    jointConnectWeapons.clear();
    if (GameMgr* game = GameMgr::instance; game && game->gameEvents)
        game->gameEvents->onHideRangeAttack.Remove(hideRangeToken_);
    // Accessories are destroyed along with the human who wears them, unlike the weapon, which just
    // loses its joints.
    for (auto& [part, accessory] : dictAccessoriesBody)
        if (GameObject* a = accessory.Get()) Engine::Get().Destroy(a);
    dictAccessoriesBody.clear();
    ClearAllTween();
}

void HumanController::ClearAllTween() {
    Kill(tweenAnimation);
    Kill(tweenAttack);
    Kill(tweenCheckOnGround);
    Kill(tweenScaleForceHead);
    Kill(tweenUpdateForceHead);
}

void HumanController::ResetPara() {
    Routines::StopAll(this);
    corouAutoAttack = {};
    // The loop's pending punch goes with it: an idle human never punches the air.
    Kill(tweenAttack);
    // A death that LostControll has put off belongs to the life that ends here and must not strike
    // the next one.
    Kill(tweenDelayDead);
    isDied = false;
    isLostControll = false;
    // When the lookup throws, maxHealth keeps its former value and the reset goes on with that.
    if (GameDataMgr* data = Data()) try {
            maxHealth = data->GetTotalHealthCharacter(characterType);
        } catch (const std::exception& e) {
            Log::Error(std::string("HumanController: ") + e.what());
        }
    // Comes last: the setter divides by maxHealth, may call Dead and writes the targets, so the
    // flags and the maximum must be right before it.
    Health(maxHealth);
}

void HumanController::HideRangeAttack() {
    if (GameObject* circle = goRangeAttack.Get()) circle->SetActive(false);
}

// ---------------------------------------------------------------------------------------------
// Health, ground and death.

float HumanController::HealthRatio() const {
    // Kept within 0 and 1 because it scales forces: extra health adds no pull, and health below
    // zero cannot turn a pull round. Without a maximum it is 0, so the scaled forces vanish.
    return maxHealth > 0 ? std::clamp(currentHealth / maxHealth, 0.0f, 1.0f) : 0.0f;
}

float HumanController::DefaultForce(BodyType type) const {
    // A body type without an entry reads as 0, no force, and the lookup adds nothing to the map;
    // RunAnimSit relies on entries being absent.
    auto it = dictDefaultForceParts.find(type);
    return it != dictDefaultForceParts.end() ? it->second : 0.0f;
}

float HumanController::Target(BodyType type) const {
    auto it = dictTargetForceParts.find(type);
    return it != dictTargetForceParts.end() ? it->second : 0.0f;
}

void HumanController::SetTarget(BodyType type, float value) {
    // Changes an existing target and ignores other types. Awake creates the head and foot entries,
    // so these are the two that can be set.
    if (auto it = dictTargetForceParts.find(type); it != dictTargetForceParts.end()) it->second = value;
}

void HumanController::Health(float value) {
    currentHealth = value;
    // With no maximum there is no death test, which also avoids dividing by zero. The raw ratio is
    // used here, not the clamped one.
    if (maxHealth > 0)
        if (std::optional<float> dies = DeathRatioOf(bodyMaterial); dies && currentHealth / maxHealth < *dies) Dead();
    float r = HealthRatio();
    // A wounded human is held up less firmly: with a default head pull of 110 and 90 percent
    // health, the target is 99.
    SetTarget(BodyType::Head, DefaultForce(BodyType::Head) * r);
    SetTarget(BodyType::Foot, DefaultForce(BodyType::Foot) * r);
}

void HumanController::IsOnGround(bool value) {
    // The ground timer calls this again and again; everything below is meant for the moment of
    // change.
    if (value == _isOnGround) return;
    // Stored before the parachute check, which reads the new state through the getter.
    _isOnGround = value;
    // Must come before the time is stamped: the check asks how long ago the last change was, and
    // after the stamp that would be 0, so the parachute would not open.
    CheckActiveParachute();
    lastTimeChangeState = Time::time();
    float r = HealthRatio();
    // In the air both targets go to 0, so the balance loop lets the pulls fade and he falls
    // instead of hanging by his head. On landing they return, scaled by health.
    SetTarget(BodyType::Foot, value ? DefaultForce(BodyType::Foot) * r : 0);
    SetTarget(BodyType::Head, value ? DefaultForce(BodyType::Head) * r : 0);
}

void HumanController::Dead() {
    // A Skeleton never gets past this line, whatever his health; for the others a second death
    // does nothing.
    if (characterType == ObjectID::Skeleton || isDied) return;
    // Set first, so that a call coming back during the steps below, into Dead or HoldWeapon,
    // returns at once.
    isDied = true;
    DropAutoActingWeapon();
    // A revive still running in a part would otherwise work against the death.
    StopRevive();
    StopAutoAttack();
    Kill(tweenCheckOnGround);
    Kill(tweenUpdateForceHead);
    // Disabling the forces lets the body go limp. The walk and crawl tweens are not killed here;
    // their next round tests isDied and ends the cycle. An ordinary weapon stays jointed to the
    // hand.
    for (ConstantForce2D* f : gameObject()->GetComponentsInChildren<ConstantForce2D>(true)) f->SetEnabled(false);
}

void HumanController::LostControll(float timeDelayDead) {
    // The first call decides the time of death; a repeated one does not put it off.
    if (isLostControll) return;
    isLostControll = true;
    // Ends the attack, but a throwable weapon in his hand is thrown by this call, since AutoAttack
    // looks for one before it reads its argument.
    AutoAttack(false);
    // The walk starts with isLostControll already set, which makes each step on the ground jerk
    // the head as well.
    AnimWalkDotween();
    Kill(tweenDelayDead);
    tweenDelayDead = Tweens::Delay(timeDelayDead, [this] { Dead(); }).BindTo(this);
}

// ---------------------------------------------------------------------------------------------
// Balance: the ground check and the 0.02 s loop that eases the head and foot forces.

ConstantForce2D* HumanController::GetConstantForce(BodyPartKey key) const {
    auto it = dictConstantForceParts.find(key);
    if (it == dictConstantForceParts.end()) return nullptr;
    ConstantForce2D* f = it->second.Get();
    // A force whose destruction is under way counts as gone, so the callers see one answer, null,
    // for a part that was not found, was lost or is being destroyed.
    return f && !f->IsDestroying() ? f : nullptr;
}

GameObject* HumanController::GetPart(BodyPartKey key) const {
    // Goes by the constant force: a part that exists but carries none is not found this way.
    ConstantForce2D* f = GetConstantForce(key);
    return f ? f->gameObject() : nullptr;
}

void HumanController::ResetConstanceForce(ConstantForce2D* force) { SetForce(force, {0, 0}, {0, 0}, 0); }

void HumanController::StartUpdateConstanceForce() {
    // With a jetpack, on a chair or in death something else rules the body, so the loops must not
    // start. A caller that ends one of these states has to clear its flag before calling.
    if (isUsingJetpack || isConnectedChair || isDied) return;
    // Kills the running pair first; a second balance loop would ease the forces twice as fast.
    Kill(tweenCheckOnGround);
    Kill(tweenUpdateForceHead);
    tweenCheckOnGround =
        Tweens::Delay(delayChangeState, [this] { GroundCheck(); }).SetEase(Ease::Linear).SetLoops(-1).BindTo(this);
    tweenUpdateForceHead =
        Tweens::Delay(kBalancePeriod, [this] { BalanceStep(); }).SetEase(Ease::Linear).SetLoops(-1).BindTo(this);
}

void HumanController::StopUpdateContanceForce() {
    Kill(tweenCheckOnGround);
    Kill(tweenUpdateForceHead);
    // The loop no longer runs, so the last pull would act on without end unless it is zeroed here.
    for (BodyPartKey key : {BodyPartKey{BodyType::Head, true}, targetPullDown1, targetPullDown2})
        if (ConstantForce2D* f = GetConstantForce(key)) f->force = {0, 0};
}

void HumanController::GroundCheck() {
    // With a foot gone the timer ends, but this last reading is still handed on below.
    if (!trFootFront || !trFootBack) Kill(tweenCheckOnGround);
    IsOnGround(totalFootCollision > 0);
}

void HumanController::BalanceStep() {
    ConstantForce2D* head = GetConstantForce({BodyType::Head, true});
    // Without a head there is nothing to hold upright, and the loop ends for good, feet included.
    if (!head) {
        Kill(tweenUpdateForceHead);
        return;
    }
    // While crawling, CrawlHalf writes the head force itself, and easing would pull it back to the
    // standing value.
    if (!isCrawling) {
        Vector2 goal{0, Target(BodyType::Head) * scaleForceHead};
        // Each step closes a fixed share of the gap, which gives a soft approach without a jump.
        // Were the share 0.1, a goal of 110 would be met from 0 by 11, then 20.9, and so on. The
        // sideways part fades to 0 in the same way.
        head->force = head->force + (goal - head->force) * kBalanceShare;
    }
    // AnimWalkDotween presses one foot at a time; easing both towards the target would undo that.
    if (isWalking) return;
    for (BodyPartKey key : {targetPullDown1, targetPullDown2})
        if (ConstantForce2D* foot = GetConstantForce(key)) {
            Vector2 goal{0, Target(BodyType::Foot)};
            foot->force = foot->force + (goal - foot->force) * kBalanceShare;
        }
}

void HumanController::CheckActiveParachute() {
    GameObject* parachute = WornAccessory(ObjectID::Parachute);
    auto* verbs = parachute ? parachute->GetComponent<IBaseActionObject>() : nullptr;
    if (!verbs) return;
    if (IsOnGround()) {
        verbs->Deactive();
        return;
    }
    // Called from IsOnGround, the time here is that of the last landing: one who stood longer than
    // the delay opens the parachute on leaving the ground, one who bounces off at once does not. A
    // human the player holds does not open it either.
    if (Time::time() - lastTimeChangeState > kParachuteDelay && !IsOnGround() && !isPlayerHolding) verbs->Active();
}

void HumanController::SetJetpackForward(bool isWalk) {
    GameObject* jetpack = WornAccessory(ObjectID::JetPack);
    if (auto* flying = jetpack ? jetpack->GetComponent<IJetpack>() : nullptr) flying->CommandWalk(isWalk);
}

GameObject* HumanController::WornAccessory(ObjectID id) const {
    for (const auto& [part, accessory] : dictAccessoriesBody) {
        GameObject* a = accessory.Get();
        // An accessory being destroyed can still be reached until it goes, but no longer counts as
        // worn.
        if (!a || a->IsDestroying()) continue;
        if (auto* general = a->GetComponent<IGeneralObject>(); general && general->GetObjectId() == id) return a;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Dragging.

void HumanController::BeginDrag() {
    TransformExtension::ChangeLayerChilds(transform(), Layers::NameToLayer(LayermaskConfig::Layer_NoTrigger));
    // Kinematic bodies do not answer to forces, and with the joints off none of them pulls at
    // another, so the figure keeps its pose while it is moved.
    UltilsFuntion::SetRigibody2DTypeChilds(gameObject(), RigidbodyType2D::Kinematic);
    for (Joint2D* j : gameObject()->GetComponentsInChildren<Joint2D>(true)) j->SetEnabled(false);
}

void HumanController::EndDrag() {
    TransformExtension::ChangeLayerChilds(transform(), initLayer);
    // The joints return before the bodies turn dynamic, so no part is free to move without its
    // joint.
    for (Joint2D* j : gameObject()->GetComponentsInChildren<Joint2D>(true)) j->SetEnabled(true);
    UltilsFuntion::SetRigibody2DTypeChilds(gameObject(), RigidbodyType2D::Dynamic);
    // The head starts with the full pull, not yet eased, which catches the body at the moment of
    // release; with the target at 0 below, the pull then fades.
    if (ConstantForce2D* head = GetConstantForce({BodyType::Head, true}))
        head->force = {0, DefaultForce(BodyType::Head)};
    // Both targets are set by hand because IsOnGround(false) below does nothing when he already
    // counted as off the ground.
    SetTarget(BodyType::Head, 0);
    SetTarget(BodyType::Foot, 0);
    // For a dead or seated human, or one with a jetpack, this call does nothing, so letting go
    // does not make a dead one stand up.
    StartUpdateConstanceForce();
    IsOnGround(false);
}

// ---------------------------------------------------------------------------------------------
// Teams, saved values, mod data, the aim point.

void HumanController::MoveToLayer(int layer) {
    TransformExtension::ChangeLayerChilds(transform(), layer);
    // The held weapon hangs on joints and is no child of the human, so it has to be moved to the
    // layer separately.
    if (GameObject* weapon = holdingWeapon.Get()) TransformExtension::ChangeLayerChilds(weapon->transform(), layer);
}

void HumanController::ChangeTeam(TeamLivingType team) {
    currentTeam = team;
    SpriteRenderer* flag = spriteTeamFlag.Get();
    if (team == TeamLivingType::None) {
        if (flag) flag->SetEnabled(false);
        MoveToLayer(initLayer);
        return;
    }
    if (flag) {
        // Without a sprite manager the flag is shown with the picture it already has.
        if (GameMgr* game = GameMgr::instance; game && game->spriteMgr) flag->sprite = game->spriteMgr->GetSprite(team);
        flag->SetEnabled(true);
    }
    // Any team that is neither None, Red nor Green takes the yellow layer, so a new team needs its
    // own branch here.
    const std::string* layerName = team == TeamLivingType::Red     ? &LayermaskConfig::Layer_TeamRed
                                   : team == TeamLivingType::Green ? &LayermaskConfig::Layer_TeamGreen
                                                                   : &LayermaskConfig::Layer_TeamYellow;
    MoveToLayer(Layers::NameToLayer(*layerName));
}

std::vector<ParaValue> HumanController::GetParasObject() {
    GameObject* weapon = holdingWeapon.Get();
    // The order is a contract with SetParasObject, which reads them by position: holds a weapon,
    // the weapon's name, is dead. A weapon already destroyed gives an empty name.
    return {isHoldWeapon, weapon ? weapon->name : std::string(), isDied};
}

void HumanController::SetParasObject(const std::vector<std::string>& paras, const ModelObjectData&) {
    std::optional<bool> holds = paras.size() >= 3 ? Invariant::ParseBool(paras[0]) : std::nullopt;
    std::optional<bool> died = paras.size() >= 3 ? Invariant::ParseBool(paras[2]) : std::nullopt;
    // Both flags are read before anything is applied, so a bad record changes nothing. Further
    // values after the third are ignored.
    if (!holds || !died) {
        Log::Warning("HumanController: saved values of " + gameObject()->name + " refused: not three values");
        return;
    }
    // The weapon is looked up by its saved name among the objects of the same parent, so it has to
    // be there already. If it is missing or has no body, he stays empty-handed.
    if (*holds)
        if (GameplayMgr* field = GameplayMgr::Current()) {
            Transform* parent = transform()->parent();
            GameObject* weapon = field->GetObjectInMap(paras[1], parent);
            if (Rigidbody2D* body = weapon ? weapon->GetComponent<Rigidbody2D>() : nullptr) HoldWeapon(body);
        }
    // Death comes last: HoldWeapon refuses a dead human, so in the other order a saved corpse
    // would lose its weapon.
    if (*died) Dead();
}

void HumanController::ApplyMobData(const DataMobFile& dataMob) {
    auto* human = dynamic_cast<const DataMobHuman*>(&dataMob);
    if (!human) {
        Log::Warning("HumanController: the record of a user-made item is not a human's");
        return;
    }
    for (const DataModPart& part : human->parts) {
        // A record for a part he does not have, or has lost, is passed over and the others still
        // apply.
        GameObject* object = GetPart({part.bodyType, part.isFront});
        if (auto* bodyPart = object ? object->GetComponent<BaseBodyPartController>() : nullptr)
            bodyPart->ApplyModData(part);
    }
}

Vector3 HumanController::GetRandomPosBody() {
    Vector3 a = transform()->position();
    BaseBodyPartController* hips = trLowerBody.Get();
    Vector3 b = hips ? hips->transform()->position() : a;
    float t = Random::Range(0.0f, 1.0f);
    // A point on the straight line from head to hips: with the head at height 4, the hips at 2 and
    // t at 0.25, it lies at 3.5. Without hips it is the head's own position.
    Vector3 p = a + (b - a) * t;
    return {p.x, p.y, 0};
}

void HumanController::StopRevive() {
    for (auto& part : bodyParts)
        if (BaseBodyPartController* p = part.Get()) p->StopAllCorouRevive();
}

void HumanController::StopErode() {
    for (auto& part : bodyParts)
        if (BaseBodyPartController* p = part.Get()) p->StopAllCorouErode();
}

void HumanController::StartRevive() {
    Log::Info("human revive");
    for (BodyPartKey key :
         {BodyPartKey{BodyType::Head, true}, BodyPartKey{BodyType::Foot, true}, BodyPartKey{BodyType::Foot, false}})
        if (ConstantForce2D* f = GetConstantForce(key)) {
            // Dead disabled these forces. They are zeroed as they come back, so the balance loop
            // raises him from nothing instead of with the pull he died with.
            f->SetEnabled(true);
            ResetConstanceForce(f);
        }
    // Refuses to run while isDied is set, so the flag must be cleared before StartRevive is
    // called.
    StartUpdateConstanceForce();
    // Works on a copy, so a change to bodyParts made during UnFreeze cannot upset the loop.
    auto parts = bodyParts;
    for (auto& part : parts)
        if (BaseBodyPartController* p = part.Get()) p->UnFreeze();
}

void HumanController::InjectZombieLiquid() {
    constexpr int kShare = 80;  // of 100 parts, this many get a spot
    auto parts = bodyParts;
    for (auto& ref : parts) {
        BaseBodyPartController* part = ref.Get();
        // Rolled for each part separately, so the number of spotted parts differs from one
        // injection to the next.
        if (!part || Random::Range(0, 100) >= kShare) continue;
        // One point serves both the black spot and the blood, so the two appear together.
        Vector2 p = part->GetRandomPosInTexture();
        part->ApplyEffectToTexture(p, Color::Black(), Random::Range(3, 6), 0.6f);
        if (auto* meat = dynamic_cast<BodyPartTomato*>(part)) meat->SpawnBloodEffectAtPos(p);
    }
}

// ---------------------------------------------------------------------------------------------
// Held weapons and worn accessories.

namespace {
// Engine destruction takes effect later, so an object can be reachable and yet on its way out; the
// helpers below treat it as gone.
bool Alive(const GameObject* g) { return g && !g->IsDestroying(); }
float SignOf(float sx) { return sx < 0 ? -1.0f : 1.0f; }
// StartAimTarget switches these weapons on but gives them no aim joint, and AimTarget leaves them
// alone.
bool IsAimlessWeapon(ObjectID id) { return id == ObjectID::Magicbook || id == ObjectID::WukongStaff; }
bool IsLightSaber(ObjectID id) { return id == ObjectID::LightSaberBlue || id == ObjectID::LightSaberRed; }
Rigidbody2D* BodyOf(Component* c) { return c ? c->gameObject()->GetComponent<Rigidbody2D>() : nullptr; }
Vector2 Flat(Vector3 v) { return {v.x, v.y}; }
void DestroyJoint(Component* joint) {
    if (!joint) return;
    joint->SetEnabled(false);  // it stops acting now; the component goes at the end of the frame
    Engine::Get().Destroy(joint);
}
}  // namespace

GameObject* HumanController::HeldWeapon() const {
    GameObject* w = holdingWeapon.Get();
    // Can be null while isHoldWeapon is still true, when the weapon is being destroyed and
    // DropWeapon has not run yet; callers must test the pointer, not the flag.
    return Alive(w) ? w : nullptr;
}

IGeneralObject* HumanController::HeldGeneral() const {
    GameObject* w = HeldWeapon();
    return w ? w->GetComponent<IGeneralObject>() : nullptr;
}

std::vector<GameObject*> HumanController::LiveAccessories() const {
    // Hands out a separate list, so a caller may switch accessories on and off without walking the
    // stored one.
    std::vector<GameObject*> out;
    for (const auto& [part, accessory] : dictAccessoriesBody)
        if (GameObject* a = accessory.Get(); Alive(a)) out.push_back(a);
    return out;
}

// A part whose accessory is being destroyed counts as free again.
bool HumanController::IsPartWearing(GameObject* part) const {
    for (const auto& [p, accessory] : dictAccessoriesBody)
        if (p.Get() == part && Alive(accessory.Get())) return true;
    return false;
}

void HumanController::HoldWeapon(Rigidbody2D* body) {
    // One weapon at a time: a second is refused until DropWeapon clears isHoldWeapon, and nothing
    // is exchanged.
    if (isDied || isHoldWeapon || !body) return;
    GameObject* weapon = body->gameObject();
    auto* general = weapon->GetComponent<IGeneralObject>();
    if (!general) {
        Log::Warning("HumanController: " + weapon->name + " is no object a hand can hold");
        return;
    }
    // The weapon learns its holder and layer, then its facing, before it is placed and joined; the
    // anchors below use the sign of the same facing.
    general->HumanPickup(gameObject()->layer(), this);
    holdingWeapon = weapon;
    const float sx = transform()->localScale().x, s = SignOf(sx);
    if (general->IsVerticleObject()) general->ForceSetScale(true, sx > 0);
    else general->ForceSetScale(sx > 0, true);

    BaseBodyPartController* backHand = trHandBackHoldWeapon.Get();
    Transform* backPoint = trPointBackHoldWeapon.Get();
    Rigidbody2D* backBody = BodyOf(backHand);
    const Vector2 offset = general->GetOffsetHumanHold();
    // Puts the grip on the hand's hold point and turns the weapon to the hand. Transform and body
    // are both set so that they agree before a joint is built on them. Without a back hand or its
    // point the weapon stays where it is.
    auto place = [&] {
        if (!backPoint || !backHand) return;
        Vector3 grip = backPoint->position();
        weapon->transform()->SetPosition({grip.x + offset.x, grip.y + offset.y, 0});
        body->SetPosition({grip.x + offset.x, grip.y + offset.y});
        body->SetRotation(backHand->transform()->rotationZ() + general->GetAngleOffsetHumanHold());
    };

    // Three cases: an ordinary weapon is fixed to the back hand, with a hinge to the front hand if
    // it takes two; the staff gets a loose joint; any other weapon that acts by itself gets no
    // joint, so jointConnectWeapons stays empty.
    if (!weapon->GetComponent<IActiveWhileAutoAttack>()) {
        place();
        auto* fixed = weapon->AddComponent<FixedJoint2D>();
        fixed->SetEnableCollision(true);
        // Switched off so that the joint keeps the grip point given next instead of working one
        // out from the current pose.
        fixed->SetAutoConfigureConnectedAnchor(false);
        if (backPoint) fixed->SetConnectedAnchor(Flat(backPoint->localPosition()));
        fixed->SetAnchor({s * offset.x, s * offset.y});
        fixed->SetConnectedBody(backBody);
        jointConnectWeapons.emplace_back(fixed);
        // When the weapon is destroyed first, this callback makes the human drop it, which frees
        // the hand and removes the joints. The token lets DropWeapon and OnDestroy cancel it.
        if (auto* events = weapon->GetComponent<BaseObjectController>())
            weaponDestroyToken_ = events->onDestroyThis.Add([this](GameObject* w) { OnDestroyHoldWeapon(w); });
        if (auto* twoHand = weapon->GetComponent<ITwoHandHoldWeapon>()) {
            Vector2 p = twoHand->GetOffsetPoint2Connected();
            // A hinge rather than a second fixed joint: the front hand holds the second grip but
            // can still turn about it as the arms move.
            auto* hinge = weapon->AddComponent<HingeJoint2D>();
            hinge->SetEnableCollision(true);
            hinge->SetAutoConfigureConnectedAnchor(false);
            if (Transform* frontPoint = trPointFrontHoldWeapon.Get())
                hinge->SetConnectedAnchor(Flat(frontPoint->localPosition()));
            hinge->SetAnchor({s * p.x, s * p.y});
            hinge->SetConnectedBody(BodyOf(trHandFrontHoldWeapon.Get()));
            jointConnectWeapons.emplace_back(hinge);
        }
    } else if (general->GetObjectId() == ObjectID::WukongStaff) {
        // The staff spins by itself: a loose hold that lets it turn in the hand.
        place();
        auto* relative = weapon->AddComponent<RelativeJoint2D>();
        relative->SetEnableCollision(true);
        relative->SetAutoConfigureOffset(false);
        relative->SetLinearOffset({0, 0});
        relative->SetMaxTorque(kStaffMaxTorque);
        relative->SetMaxForce(kStaffMaxForce);
        relative->SetConnectedBody(backBody);
        jointConnectWeapons.emplace_back(relative);
    }
    SetStatusAllParts(ActionObjectType::Active, true);
    isHoldWeapon = true;
}

void HumanController::DropWeapon() {
    if (isHoldWeapon) {
        // Must come while holdingWeapon is still set: it switches the weapon off through
        // HeldWeapon.
        StopAimTarget();
        // Taken straight from the reference, since HeldWeapon hides a weapon that is being
        // destroyed and its callback still has to be removed.
        GameObject* weapon = holdingWeapon.Get();
        if (IGeneralObject* general = HeldGeneral()) {
            general->HumanDrop();
            general->StopHoldActive();
        }
        // From here the weapon is out of reach for StopAutoAttack below, which then deals with the
        // arms and accessories alone; the weapon has been told above.
        holdingWeapon = nullptr;
        // A callback left on the old weapon would later make him drop whatever he holds by then.
        if (weaponDestroyToken_)
            if (auto* events = weapon ? weapon->GetComponent<BaseObjectController>() : nullptr)
                events->onDestroyThis.Remove(weaponDestroyToken_);
        weaponDestroyToken_ = {};
        for (auto& joint : jointConnectWeapons) DestroyJoint(joint.Get());
        jointConnectWeapons.clear();
        isHoldWeapon = false;
        SetStatusAllParts(ActionObjectType::Active, false);
        StopAutoAttack();
    }
    // Runs with empty hands as well, so the same command that drops a weapon also ends a jetpack
    // flight.
    if (GameObject* jetpack = WornAccessory(ObjectID::JetPack))
        if (auto* verbs = jetpack->GetComponent<IBaseActionObject>()) verbs->Deactive();
    // Cleared before the balance loops start, as StartUpdateConstanceForce refuses while it is
    // set.
    isUsingJetpack = false;
    StartUpdateConstanceForce();
    SetStatusAllParts(ActionObjectType::Active, false);
}

void HumanController::OnDestroyHoldWeapon(GameObject*) { DropWeapon(); }

std::vector<RaycastHit2D> HumanController::CastPickBox(float radius) const {
    BaseBodyPartController* hips = trLowerBody.Get();
    Vector3 centre = hips ? hips->transform()->position() : transform()->position();
    std::vector<RaycastHit2D> hits;
    // The box is radius wide and high, lies around the hips and is cast over no distance, so it
    // reports what it overlaps.
    Physics2D::BoxCastAll({centre.x, centre.y}, {radius, radius}, 0, {0, 0}, hits, 0, LayermaskConfig::maskCanSelect);
    return hits;
}

void HumanController::PickWeaponNearest(float radius) {
    GameMgr* game = GameMgr::instance;
    bool paused = game && game->generalVariables && game->generalVariables->isPauseGame;
    // A held weapon or a pause also keeps the jetpack below from starting.
    if (isHoldWeapon || paused) return;
    const Vector2 root = Flat(transform()->position());
    Rigidbody2D* best = nullptr;
    float bestDistance = 0;
    for (const RaycastHit2D& hit : CastPickBox(radius)) {
        GameObject* object = CastHit::ObjectOf(hit.collider);
        auto* general = object ? object->GetComponent<IGeneralObject>() : nullptr;
        if (!general || !general->IsHumanCanHold()) continue;
        auto* verbs = object->GetComponent<IBaseActionObject>();
        // A frozen object stays where it is and cannot be picked up.
        if (verbs && verbs->GetStateAction(ActionObjectType::Freeze)) continue;
        auto* body = object->GetComponent<Rigidbody2D>();
        // The box lies around the hips, but nearness is measured from the root, so of two weapons
        // found the one closer to the head wins.
        float d = Vector2::Distance(hit.point, root);
        // At equal distance the first hit stays the choice.
        if (!body || (best && d >= bestDistance)) continue;
        best = body;
        bestDistance = d;
    }
    if (best) HoldWeapon(best);
    GameObject* jetpack = WornAccessory(ObjectID::JetPack);
    auto* verbs = jetpack ? jetpack->GetComponent<IBaseActionObject>() : nullptr;
    if (!verbs || isUsingJetpack) return;
    // The jetpack takes over the body: the balance loops stop and the pulls go to 0 before it
    // starts, and isUsingJetpack then keeps the loops from starting again.
    StopUpdateContanceForce();
    verbs->Active();
    verbs->HoldActive();
    isUsingJetpack = true;
    SetStatusAllParts(ActionObjectType::Active, true);
}

bool HumanController::PickAccessoryNearest(float radius) {
    const Vector2 root = Flat(transform()->position());
    GameObject* best = nullptr;
    float bestDistance = 0;
    for (const RaycastHit2D& hit : CastPickBox(radius)) {
        GameObject* object = CastHit::ObjectOf(hit.collider);
        if (!object || !object->GetComponent<IAccessoryObject>()) continue;
        float d = Vector2::Distance(hit.point, root);
        if (best && d >= bestDistance) continue;
        best = object;
        bestDistance = d;
    }
    if (!best) return false;
    auto* accessory = best->GetComponent<IAccessoryObject>();
    const BodyType target = accessory->TargetBodyPartApply();
    for (auto& ref : bodyParts) {
        BaseBodyPartController* part = ref.Get();
        // Takes the first part of the right type that is still bare, so with one foot covered the
        // next accessory for a foot goes to the other. If all are taken the answer is false.
        if (!part || part->bodyType != target || IsPartWearing(part->gameObject())) continue;
        accessory->ApplyAccessoryToHuman(best, part->gameObject(), true);
        return true;
    }
    return false;
}

bool HumanController::ApplyAccessories(GameObject* accessory, BaseBodyPartController* bodyPart, Vector2 offset,
                                       bool applyUseMenuAction) {
    if (!accessory || !bodyPart) return false;
    GameObject* partObject = bodyPart->gameObject();
    // An entry whose accessory is gone would block the part for good, so it is removed before the
    // test below, which allows one accessory per part.
    std::erase_if(dictAccessoriesBody,
                  [&](const auto& entry) { return entry.first.Get() == partObject && !Alive(entry.second.Get()); });
    for (const auto& entry : dictAccessoriesBody)
        if (entry.first.Get() == partObject) return false;
    auto* sprite = accessory->GetComponent<SpriteRenderer>();
    if (auto* partSprite = partObject->GetComponent<SpriteRenderer>(); sprite && partSprite) {
        // Drawn in the part's layer and a step above it, so the accessory shows on the body and
        // not behind it.
        sprite->sortingLayerName = partSprite->sortingLayerName;
        sprite->sortingOrder = partSprite->sortingOrder + kAccessorySortingStep;
    }
    // Any hold on an object is ended before the accessory loses its body and moves under the part.
    if (GameplayMgr* field = GameplayMgr::Current()) field->ForceDropObject();
    IUIGameplay& ui = IUIGameplay::Current();
    if (!applyUseMenuAction) ui.HideMenuAction();
    ui.HideAllMenuControll();
    accessory->SetLayer(gameObject()->layer());
    dictAccessoriesBody.emplace_back(partObject, accessory);
    if (auto* body = accessory->GetComponent<Rigidbody2D>()) {
        body->SetSimulated(false);  // it rides on the part from now on; the body goes this frame
        Engine::Get().Destroy(body);
    }
    Transform* t = accessory->transform();
    // The local pose is kept at first and then reset, so the accessory takes its scale, angle and
    // facing from the part and sits at the given offset.
    t->SetParent(bodyPart->transform(), false);
    t->SetLocalScale({1, 1, 1});
    t->SetLocalEulerAngles({0, 0, 0});
    t->SetLocalPosition({offset.x, offset.y, 0});
    return true;
}

bool HumanController::DirectActive() {
    if (isDied) return false;
    auto* root = gameObject()->GetComponent<BaseBodyPartController>();
    if (!root) return false;
    // The root part's state decides for the switch, and it is read again below, so the answer is
    // the state that really came about.
    if (root->GetStateAction(ActionObjectType::Active)) root->Deactive();
    else root->Active();
    return root->GetStateAction(ActionObjectType::Active);
}

void HumanController::StartAimTarget() {
    GameObject* weapon = HeldWeapon();
    if (isDied || !weapon) return;
    if (auto* verbs = weapon->GetComponent<IBaseActionObject>()) {
        verbs->Active();
        verbs->HoldActive();
    }
    auto* general = weapon->GetComponent<IGeneralObject>();
    // These weapons have been switched on above, which is all that aiming does for them.
    if (general && IsAimlessWeapon(general->GetObjectId())) return;
    // A second press without a release replaces the aim joint instead of leaving one behind.
    DestroyJoint(targetJointAim.Get());
    auto* aim = weapon->AddComponent<TargetJoint2D>();
    // Without this the joint would choose a target by itself before AimTarget gives it one.
    aim->SetAutoConfigureTarget(false);
    targetJointAim = aim;
}

void HumanController::AimTarget(Vector2 posTarget) {
    IGeneralObject* general = HeldGeneral();
    if (isDied || !general || IsAimlessWeapon(general->GetObjectId())) return;
    TargetJoint2D* aim = targetJointAim.Get();
    // Without a press before it, or after the release, there is no joint and the movement is
    // ignored.
    if (!aim || aim->IsDestroying()) return;
    aim->SetTarget(posTarget);
    GameObject* hips = GetPart({BodyType::LowerBody, true});
    Vector2 from = Flat(hips ? hips->transform()->position() : transform()->position());
    // The anchor lies on the weapon's long axis about as far out as the target is from the hips.
    // Were kAimOffset 1, a target 5 away would give 4. The pull at that distant point turns the
    // weapon towards the target instead of dragging its grip there.
    float along = std::fabs(Vector2::Distance(posTarget, from) - kAimOffset);
    aim->SetAnchor(general->IsVerticleObject() ? Vector2{0, along} : Vector2{along, 0});
}

void HumanController::StopAimTarget() {
    // The joint goes even if the weapon is already being destroyed; what follows needs a live
    // weapon.
    DestroyJoint(targetJointAim.Get());
    targetJointAim = nullptr;
    GameObject* weapon = HeldWeapon();
    auto* verbs = weapon ? weapon->GetComponent<IBaseActionObject>() : nullptr;
    if (!verbs) return;
    auto* general = weapon->GetComponent<IGeneralObject>();
    // A light saber stays lit when the aim ends.
    if (!general || !IsLightSaber(general->GetObjectId())) verbs->Deactive();
    verbs->StopHoldActive();
}

void HumanController::DropAutoActingWeapon() {
    GameObject* weapon = HeldWeapon();
    // An ordinary weapon gets no further than this, so death and disabling leave it in the hand.
    if (!weapon || !weapon->GetComponent<IActiveWhileAutoAttack>()) return;
    if (auto* general = weapon->GetComponent<IGeneralObject>()) general->HumanDrop();
}

// ---------------------------------------------------------------------------------------------
// Auto attack.

void HumanController::AutoAttack(bool isActive) {
    const float sx = transform()->localScale().x;
    if (GameObject* weapon = HeldWeapon())
        if (auto* thrown = weapon->GetComponent<IThrowWeapon>()) {
            thrown->Throw(sx);
            if (Rigidbody2D* hand = BodyOf(trHandBackHoldWeapon.Get()))
                hand->SetVelocity({sx > 0 ? kThrowHandSpeed : -kThrowHandSpeed, 0});
            // After the throw, so the weapon still knows its holder when it is thrown; this then
            // removes the joints that would hold it back.
            DropWeapon();
            return;
        }
    SetStatusAllParts(ActionObjectType::AutoAttack, isActive);
    if (!isActive) {
        StopAutoAttack();
        return;
    }
    if (isDied) return;
    if (GameObject* circle = goRangeAttack.Get()) {
        float r = currentRadiusAttack;
        // The scale is the attack radius itself, so the shown circle follows currentRadiusAttack.
        circle->transform()->SetLocalScale({r, r, r});
        circle->SetActive(true);
    }
    for (GameObject* accessory : LiveAccessories()) {
        auto* verbs = accessory->GetComponent<IBaseActionObject>();
        if (!verbs) continue;
        auto* general = accessory->GetComponent<IGeneralObject>();
        // The jetpack has an auto attack of its own; other accessories are switched on and held as
        // if the player pressed them.
        if (general && general->GetObjectId() == ObjectID::JetPack) {
            verbs->AutoAttack(true);
        } else {
            verbs->Active();
            verbs->HoldActive();
        }
    }
    StartAutoAttack();
}

void HumanController::StartAutoAttack() {
    // The attack makes him walk as well, unless the jetpack carries him.
    if (!isUsingJetpack) RunAnimWalk();
    if (GameObject* weapon = HeldWeapon())
        if (auto* verbs = weapon->GetComponent<IBaseActionObject>()) {
            // A weapon that acts by itself is put into its own attack mode; another is just
            // switched on and worked by the loop.
            if (weapon->GetComponent<IActiveWhileAutoAttack>()) verbs->AutoAttack(true);
            else verbs->Active();
        }
    // A second start replaces the running loop; two of them would kill and restart each other's
    // swings.
    Routines::Stop(corouAutoAttack);
    corouAutoAttack = Routines::Start(this, ieAutoAttack());
}

Routine HumanController::ieAutoAttack() {
    if (IGeneralObject* general = HeldGeneral()) general->HoldActive();
    for (;;) {
        // Field, target and weapon are looked up anew in each round, because any of them may have
        // gone during the wait.
        GameplayMgr* field = GameplayMgr::Current();
        Transform* target =
            field ? field->FindNearestLiveObject(transform(), currentRadiusAttack, gameObject(), currentTeam, true)
                  : nullptr;
        IGeneralObject* general = HeldGeneral();
        if (target) {
            const float sx = transform()->localScale().x, tx = target->position().x, x = transform()->position().x;
            // Turns him when the target is on the other side: facing right at x 3 with the target
            // at 1, he turns left. A target straight above or below one who faces right turns him
            // too.
            if ((sx < 0 && tx > x) || (sx >= 0 && tx <= x)) FlipAllPart(tx > x);
            // Asked again because turning also flips the weapon.
            if ((general = HeldGeneral())) general->HoldActive();
        } else if (general) {
            // With nobody in range the trigger is released, but the arm swings below go on.
            general->StopHoldActive();
        }
        general = HeldGeneral();
        // Empty hands count as stabbing, so an unarmed human punches.
        CategoryItemType category = general ? general->GetCategoryItem() : CategoryItemType::Stabbing;
        if (category == CategoryItemType::Stabbing) HandAttackAnim();
        else if (category == CategoryItemType::FireArm) HandHoldGunAttackAnim();
        else ResetHandAnim();
        // The round is repeated after this pause; in between, the tween in the swing method keeps
        // the arms going.
        co_await WaitForSeconds(kAutoAttackPeriod);
    }
}

float HumanController::GetTotalMassHand() const {
    if (GameDataMgr* data = Data()) try {
            return data->GetTotalMassHand(characterType);
        } catch (const std::exception& e) {
            Log::Error(std::string("HumanController: ") + e.what());
        }
    // Without data the mass is 0 and the swings have no torque, while the loop itself goes on.
    return 0;
}

float HumanController::GetTotalMassHandHoldWeapon() const {
    IGeneralObject* general = HeldGeneral();
    // The weapon's mass is added so that the back arm's torque grows with its load and a heavy
    // weapon still gets moved.
    return GetTotalMassHand() + (general ? general->GetMassObject() : 0);
}

namespace {
/// Torque factors of one swing: back hand, back arm, front hand, front arm.
struct Swing {
    float backHand, backArm, frontHand, frontArm;
};
// The two swings are the same factors with the arms exchanged; taking them in turn makes the arms
// strike alternately.
constexpr Swing kPunchBack{8, -8, 15, 40}, kPunchFront{15, 40, 8, -8};
constexpr Swing kGunBack{6, -6, 8, 8}, kGunFront{8, 8, 6, -6};
}  // namespace

void HumanController::HandAttackAnim() {
    Kill(tweenAttack);
    const bool b = isAddForceBackToHand;
    // Turned over at each swing and shared with the gun swing, so a change of weapon carries on
    // the alternation.
    isAddForceBackToHand = !b;
    const float s = SignOf(transform()->localScale().x), k = scaleForceHandAnim;
    const float mw = GetTotalMassHandHoldWeapon(), mh = GetTotalMassHand();
    const Swing& w = b ? kPunchBack : kPunchFront;
    // The back arm reckons with the weapon's mass, the front arm with the hands alone, and the
    // sign mirrors it all when he faces left. Facing right, with k at 1, mw 2, mh 1 and
    // kPunchBack, the torques are 16 and -16 for the back hand and arm, 15 and 40 for the front.
    if (ConstantForce2D* f = GetConstantForce({BodyType::Hand, false})) f->torque = s * mw * w.backHand * k;
    if (ConstantForce2D* f = GetConstantForce({BodyType::Arm, false})) f->torque = s * mw * w.backArm * k;
    if (ConstantForce2D* f = GetConstantForce({BodyType::Hand, true})) f->torque = s * mh * w.frontHand * k;
    if (ConstantForce2D* f = GetConstantForce({BodyType::Arm, true})) f->torque = s * mh * w.frontArm * k;
    // Swings again by itself until a new swing, ResetHandAnim or ResetPara kills the tween.
    tweenAttack = Tweens::Delay(kPunchRearm, [this] { HandAttackAnim(); }).BindTo(this);
}

void HumanController::HandHoldGunAttackAnim() {
    Kill(tweenAttack);
    const bool b = isAddForceBackToHand;
    isAddForceBackToHand = !b;
    const float s = SignOf(transform()->localScale().x);
    const float mw = GetTotalMassHandHoldWeapon(), mh = GetTotalMassHand();
    const Swing& w = b ? kGunBack : kGunFront;
    // The gun swing leaves out scaleForceHandAnim, which the punch applies.
    if (ConstantForce2D* f = GetConstantForce({BodyType::Hand, false})) f->torque = s * mw * w.backHand;
    if (ConstantForce2D* f = GetConstantForce({BodyType::Arm, false})) f->torque = s * mw * w.backArm;
    if (ConstantForce2D* f = GetConstantForce({BodyType::Hand, true})) f->torque = s * mh * w.frontHand;
    if (ConstantForce2D* f = GetConstantForce({BodyType::Arm, true})) f->torque = s * mh * w.frontArm;
    // The wait depends on which of the two patterns has just run. A new round of the attack loop
    // kills this tween if it comes first.
    tweenAttack = Tweens::Delay(b ? kGunRearmBack : kGunRearmFront, [this] { HandAttackAnim(); }).BindTo(this);
}

void HumanController::ResetHandAnim() {
    // The pending swing must go before the forces are zeroed, or it would put the torques back a
    // moment later.
    Kill(tweenAttack);
    for (BodyPartKey key : {BodyPartKey{BodyType::Hand, true}, BodyPartKey{BodyType::Arm, true},
                            BodyPartKey{BodyType::Hand, false}, BodyPartKey{BodyType::Arm, false}})
        ResetConstanceForce(GetConstantForce(key));
}

void HumanController::StopAutoAttack() {
    // Reaches a weapon still held; after a drop the reference is empty and this step is passed
    // over.
    if (GameObject* weapon = HeldWeapon())
        if (auto* verbs = weapon->GetComponent<IBaseActionObject>()) {
            verbs->StopHoldActive();
            if (weapon->GetComponent<IActiveWhileAutoAttack>()) verbs->AutoAttack(false);
        }
    Routines::Stop(corouAutoAttack);
    corouAutoAttack = {};
    ResetHandAnim();
    // This reaches all worn accessories, the jetpack included, and also those switched on by other
    // means than the attack.
    for (GameObject* accessory : LiveAccessories())
        if (auto* verbs = accessory->GetComponent<IBaseActionObject>()) {
            verbs->Deactive();
            verbs->StopHoldActive();
        }
}

// ---------------------------------------------------------------------------------------------
// Poison gas.

void HumanController::InfectPoisonGas() {
    // One infection at a time: a second dose neither restarts nor hastens the first.
    if (immunePoisonGas || isInfectPoisonGas || isDied) return;
    // A mask protects if it is worn now; put on later it does not stop an infection under way.
    if (WornAccessory(ObjectID::RespiratorMask)) return;
    isInfectPoisonGas = true;
    Kill(tweenScaleForceHead);
    poisonElapsed_ = 0;
    // The value falls from 1 to 0, quickly at first and then more slowly. BalanceStep multiplies
    // the head pull by it, so the human sinks down, and at the end he dies.
    tweenScaleForceHead = Tweens::Float(1, 0, kPoisonDuration, [this](float v) { PoisonUpdate(v); })
                              .SetEase(Ease::OutSine)
                              .OnComplete([this] { Dead(); })
                              .BindTo(this);
}

void HumanController::PoisonUpdate(float v) {
    scaleForceHead = v;
    poisonElapsed_ += Time::deltaTime();
    // Until a full period has gathered just the head factor changes; then the count starts again
    // from 0 and the trunk and arms get one random jolt each, in any direction.
    if (poisonElapsed_ <= kPoisonJoltPeriod) return;
    poisonElapsed_ = 0;
    for (BodyPartKey key :
         {BodyPartKey{BodyType::UpperBody, true}, BodyPartKey{BodyType::MiddleBody, true},
          BodyPartKey{BodyType::LowerBody, true}, BodyPartKey{BodyType::Arm, true}, BodyPartKey{BodyType::Arm, false}})
        if (Rigidbody2D* body = BodyOf(GetConstantForce(key)))
            body->AddForce({Random::Range(-kPoisonJolt, kPoisonJolt), Random::Range(-kPoisonJolt, kPoisonJolt)},
                           ForceMode2D::Impulse);
}

// ---------------------------------------------------------------------------------------------
// Movement.

void HumanController::SetStatusAllParts(ActionObjectType type, bool isOn) {
    for (auto& part : bodyParts)
        if (BaseBodyPartController* p = part.Get()) p->SetStatusAction(type, isOn);
}

void HumanController::RunAnimWalk() {
    if (isDied) return;
    // Must come first: it clears isWalking and the forces of the former pose, so in a later place
    // it would undo the walk set up here.
    CleanAnim();
    if (isUsingJetpack) {
        SetJetpackForward(true);
    } else {
        AnimWalkDotween();
        float r = HealthRatio();
        SetTarget(BodyType::Head, DefaultForce(BodyType::Head) * r);
        SetTarget(BodyType::Foot, DefaultForce(BodyType::Foot) * r);
    }
    // From now on BalanceStep leaves the feet to the walk cycle and goes on easing the head alone.
    isWalking = true;
    SetStatusAllParts(ActionObjectType::Walk, true);
}

void HumanController::AnimWalkDotween() {
    // Death stops the walk cycle from going on (a dead body's forces are off anyway).
    if (isConnectedChair || isDied) return;
    Kill(tweenAnimation);
    const float m = massLeg, sx = transform()->localScale().x, w = scaleForceWalk;
    // Chooses the stepping leg: when true the back thigh is lifted and turned forward while the
    // front one turns the other way. The next step exchanges them.
    const bool R = isWalkLegRight;
    // The signed scale turns the torques round when he faces left, so the same formula walks him
    // either way.
    const float thigh = m * sx * kGravity * kWalkThigh * w, shin = m * sx * kGravity * kWalkShin * w;
    // The lift raises the stepping thigh whichever way he faces; by the signed scale it pressed it
    // down when facing left, and he walked left half as far again as right.
    const float lift = w * (m * std::fabs(sx) * kGravity * kWalkLift);
    // In flight the thighs are left alone here and just the shins are set.
    if (!isUsingJetpack)
        SetForce(GetConstantForce({BodyType::UpperLeg, false}), {0, 0}, {0, R ? lift : 0}, R ? thigh : -thigh);
    SetForce(GetConstantForce({BodyType::LowerLeg, false}), {0, 0}, {0, 0}, R ? -shin : shin);
    if (!isUsingJetpack)
        SetForce(GetConstantForce({BodyType::UpperLeg, true}), {0, 0}, {0, R ? 0 : lift}, R ? -thigh : thigh);
    SetForce(GetConstantForce({BodyType::LowerLeg, true}), {0, 0}, {0, 0}, R ? shin : -shin);
    if (!isUsingJetpack) {
        // One foot is pressed down per step, and on the ground only; the other stays free to move.
        // Off the ground neither is pressed.
        SetForce(GetConstantForce(targetPullDown2), {0, (!R && IsOnGround()) ? Target(BodyType::Foot) : 0}, {0, 0}, 0);
        SetForce(GetConstantForce(targetPullDown1), {0, (R && IsOnGround()) ? Target(BodyType::Foot) : 0}, {0, 0}, 0);
    }
    // The forces set above act through the delay, then the factor runs from 1 to -1 and carries
    // the torques through zero to the opposite side. After that the legs change and the next step
    // begins.
    tweenAnimation = Tweens::Float(1, -1, kStepSwing, [this](float v) { SwingUpdate(v); })
                         .SetEase(Ease::Linear)
                         .SetDelay(kStepDelay)
                         .OnComplete([this] {
                             isWalkLegRight = !isWalkLegRight;
                             AnimWalkDotween();
                         })
                         .BindTo(this);
    if (isLostControll) {
        if (ConstantForce2D* head = GetConstantForce({BodyType::Head, true})) {
            float n = static_cast<float>(Random::Range(0, 100));
            // Jerks the head down and by a random amount towards the side he faces. It lasts until
            // the swing begins, where OnChangeLegWalk clears it; in the air it is dropped at once.
            head->relativeForce = {sx > 0 ? n : -n, kHeadShakeDown};
            if (!IsOnGround()) head->relativeForce = {0, 0};
        }
    }
}

void HumanController::SwingUpdate(float v) {
    const float m = massLeg, sx = transform()->localScale().x, w = scaleForceWalk;
    const bool R = isWalkLegRight;
    const float thigh = m * sx * kGravity * kWalkThigh * w, shin = m * sx * kGravity * kWalkShin * w;
    // Writing a zero relative force ends the lift with the first update. With thigh at 10 and R
    // true, v at 0.5 gives 5 to the back and -5 to the front; at -1 it gives -10 and 10, which is
    // where the next step starts, so the thighs change over without a jump.
    SetForce(GetConstantForce({BodyType::UpperLeg, false}), {0, 0}, {0, 0}, (R ? v : -v) * thigh);
    SetForce(GetConstantForce({BodyType::LowerLeg, false}), {0, 0}, {0, 0}, (R ? v : -v) * shin);
    SetForce(GetConstantForce({BodyType::UpperLeg, true}), {0, 0}, {0, 0}, (R ? -v : v) * thigh);
    SetForce(GetConstantForce({BodyType::LowerLeg, true}), {0, 0}, {0, 0}, (R ? -v : v) * shin);
    OnChangeLegWalk();
}

void HumanController::OnChangeLegWalk() {
    if (!isLostControll) return;
    if (ConstantForce2D* head = GetConstantForce({BodyType::Head, true})) head->relativeForce = {0, 0};
}

void HumanController::RunAnimSit() {
    if (isDied) return;
    CleanAnim();
    // In flight, sitting just ends the former pose and sets no status.
    if (isUsingJetpack) return;
    float seat = 0;
    if (GameDataMgr* data = Data()) try {
            seat = data->GetMassCharacter(characterType);
        } catch (const std::exception& e) {
            Log::Error(std::string("HumanController: ") + e.what());
        }
    for (bool front : {true, false}) {
        // The character's total mass serves as the torque that raises both thighs; if it cannot be
        // read they get none.
        if (ConstantForce2D* thigh = GetConstantForce({BodyType::UpperLeg, front})) thigh->torque = seat;
        if (ConstantForce2D* shin = GetConstantForce({BodyType::LowerLeg, front})) shin->torque = 0;
    }
    SetStatusAllParts(ActionObjectType::Sit, true);
    if (IsOnGround()) {
        // Set after CleanAnim, which leaves both targets at their standing values. The weaker head
        // pull lets the body sink into the seat while the feet stay pressed down.
        SetTarget(BodyType::Head, DefaultForce(BodyType::Head) / kSitHeadDivisor);
        if (ConstantForce2D* middle = GetConstantForce({BodyType::MiddleBody, true}))
            if (dictDefaultForceParts.count(BodyType::MiddleBody))
                middle->relativeForce = {0, DefaultForce(BodyType::MiddleBody)};
    } else {
        // In the air nothing holds him up: both pulls fade, and he falls in the sitting pose.
        SetTarget(BodyType::Head, 0);
        SetTarget(BodyType::Foot, 0);
    }
}

void HumanController::RunAnimCrawl() {
    if (isDied) return;
    CleanAnim();
    // Set after CleanAnim, which would clear it; it keeps BalanceStep away from the head force
    // that CrawlHalf writes.
    isCrawling = true;
    SetStatusAllParts(ActionObjectType::Crawl, true);
    CrawlHalf();
}

void HumanController::CrawlHalf() {
    if (isDied) return;  // the cycle does not go on after death
    if (ConstantForce2D* head = GetConstantForce({BodyType::Head, true})) head->force = kCrawlHead;
    ConstantForce2D* upper = GetConstantForce({BodyType::UpperBody, true});
    // Starts the upper body where the tween below starts, so nothing changes during its delay: at
    // -150 when isCrawlDown is false, at 0 when it is true.
    if (upper) upper->force = {0, isCrawlDown ? 0 : kCrawlUpperDown};
    for (bool front : {true, false}) {
        if (ConstantForce2D* arm = GetConstantForce({BodyType::Arm, front})) {
            arm->relativeForce = {kCrawlArm, 0};
            arm->torque = 0;
        }
        if (ConstantForce2D* hand = GetConstantForce({BodyType::Hand, front})) hand->relativeForce = {kCrawlHand, 0};
    }
    if (ConstantForce2D* middle = GetConstantForce({BodyType::MiddleBody, true})) middle->force = {0, kCrawlMiddleUp};
    Kill(tweenAnimation);
    // With isCrawlDown false the push runs from -150 to 0, then the flag turns and it runs from 0
    // to -150. Each half ends where the next one begins.
    float from = isCrawlDown ? 0 : kCrawlUpperDown, to = isCrawlDown ? kCrawlUpperDown : 0;
    tweenAnimation = Tweens::Float(from, to, kCrawlHalf,
                                   [this](float v) {
                                       if (ConstantForce2D* u = GetConstantForce({BodyType::UpperBody, true}))
                                           u->force = {0, v};
                                   })
                         .SetEase(Ease::Linear)
                         .SetDelay(kCrawlDelay)
                         .OnComplete([this] {
                             isCrawlDown = !isCrawlDown;
                             CrawlHalf();
                         })
                         .BindTo(this);
}

void HumanController::CleanAnim() {
    isWalking = isCrawling = false;
    Kill(tweenAnimation);
    if (isUsingJetpack) SetJetpackForward(false);
    SetStatusAllParts(ActionObjectType::Walk, false);
    SetStatusAllParts(ActionObjectType::Sit, false);
    SetStatusAllParts(ActionObjectType::Crawl, false);
    // The dead lose the walk, sit and crawl statuses, but no force or target is touched.
    if (isDied) return;
    float r = HealthRatio();
    SetTarget(BodyType::Foot, DefaultForce(BodyType::Foot) * r);
    if (!IsOnGround()) {
        // In the air the foot force written below becomes 0.
        SetTarget(BodyType::Foot, 0);
        SetTarget(BodyType::Head, 0);
    }
    if (!isUsingJetpack)
        for (BodyPartKey key : {targetPullDown2, targetPullDown1})
            SetForce(GetConstantForce(key), {0, Target(BodyType::Foot)}, {0, 0}, 0);
    // Written at once, not eased, so he straightens up as soon as the pose ends.
    if (ConstantForce2D* head = GetConstantForce({BodyType::Head, true}))
        head->force = {0, DefaultForce(BodyType::Head) * r};
    for (bool front : {true, false}) {
        ResetConstanceForce(GetConstantForce({BodyType::UpperLeg, front}));
        ResetConstanceForce(GetConstantForce({BodyType::LowerLeg, front}));
    }
    // Both targets are left at their health-scaled defaults; a pose that wants others, such as
    // sitting, must set them after this call.
    SetTarget(BodyType::Head, DefaultForce(BodyType::Head) * r);
    SetTarget(BodyType::Foot, DefaultForce(BodyType::Foot) * r);
}

void HumanController::FlipAllPart(bool isRight) {
    // The hinge limits are turned along with the mirrored scale; kept as they were, they would
    // bend the limbs the wrong way.
    for (auto& part : bodyParts)
        if (BaseBodyPartController* p = part.Get()) p->FlipHingeJointLimit(isRight);
    // The weapon is no child of the human, so the mirrored scale does not reach it and it has to
    // be flipped itself, by the axis it is held along.
    if (GameObject* weapon = holdingWeapon.Get())
        if (auto* general = weapon->GetComponent<IGeneralObject>()) {
            if (general->IsVerticleObject()) general->FlipVerticle();
            else if (auto* verbs = weapon->GetComponent<IBaseActionObject>()) verbs->Flip();
        }
    Vector3 s = transform()->localScale();
    // The sign is set, not toggled, so asking for the present side leaves the scale as it is.
    transform()->SetLocalScale({isRight ? std::fabs(s.x) : -std::fabs(s.x), s.y, s.z});
}

void HumanController::OnJoystickHold(Vector2 direction, float magnitude) {
    if (isDied) return;
    float sx = transform()->localScale().x;
    // The product is negative when the stick points against his facing: with sx at 1 and the stick
    // at -0.4 he turns left. A stick held straight up or down does not turn him.
    if (direction.x * sx < 0) FlipAllPart(sx < 0);
    BaseBodyPartController* root = gameObject()->GetComponent<BaseBodyPartController>();
    bool walking = root && root->GetStateAction(ActionObjectType::Walk);
    // Already walking: a new start for each stick event would reset the step and he would stay on
    // the spot.
    if (magnitude > kJoystickThreshold && walking) return;
    if (magnitude > kJoystickThreshold) RunAnimWalk();
    else CleanAnim();
}

void HumanController::Jump() {
    if (isDied || !IsOnGround()) return;
    auto* root = gameObject()->GetComponent<Rigidbody2D>();
    if (!root) return;
    // The root's push of kJumpSpeed, shared at once by every part still joined to it: the
    // momentum the joints would pass on, without the jerk on the neck that tore the head off.
    std::vector<Rigidbody2D*> bodies = JoinedBodies();
    // With a root mass of 1, a total of 10 and a kJumpSpeed of 30, all parts rise at 3. Lost parts
    // are not in the total, so a lighter body jumps faster.
    float total = 0;
    for (Rigidbody2D* b : bodies) total += b->mass();
    float speed = total > 0 ? kJumpSpeed * root->mass() / total : kJumpSpeed;
    // Replaces the whole velocity, so sideways speed ends with the jump.
    for (Rigidbody2D* b : bodies) b->SetVelocity({0, speed});
}

std::vector<Rigidbody2D*> HumanController::JoinedBodies() {
    std::vector<Rigidbody2D*> out;
    auto* rootPart = gameObject()->GetComponent<BaseBodyPartController>();
    // Without a body part on the root there are no links to follow, and the root's body, if any,
    // is the whole answer.
    if (!rootPart) {
        if (auto* root = gameObject()->GetComponent<Rigidbody2D>()) out.push_back(root);
        return out;
    }
    std::vector<BaseBodyPartController*> seen{rootPart}, open{rootPart};
    while (!open.empty()) {
        BaseBodyPartController* part = open.back();
        open.pop_back();
        if (Rigidbody2D* body = part->mRigidbody2D.Get()) out.push_back(body);
        for (auto& ref : part->partsConnected) {
            BaseBodyPartController* next = ref.Get();
            // The links run both ways, so without the list of seen parts the walk would go back
            // and forth between two neighbours forever.
            if (!next || std::find(seen.begin(), seen.end(), next) != seen.end()) continue;
            seen.push_back(next);
            open.push_back(next);
        }
    }
    return out;
}

void HumanController::ApplyToChair(Rigidbody2D* chairBody, Transform* pointSit, float scaleHuman) {
    if (isConnectedChair || !chairBody || !pointSit) return;
    // The seat carries him from here on. The loops end and the pulls are zeroed, and
    // isConnectedChair then keeps StartUpdateConstanceForce from bringing them back.
    Kill(tweenCheckOnGround);
    Kill(tweenUpdateForceHead);
    for (BodyPartKey key : {BodyPartKey{BodyType::Head, true}, targetPullDown1, targetPullDown2})
        ResetConstanceForce(GetConstantForce(key));
    isConnectedChair = true;
    Vector3 chairScale = chairBody->transform()->lossyScale();
    // Takes the chair's world scale, so he fits a larger chair and faces as it does when it is
    // mirrored.
    transform()->SetLocalScale(chairScale * scaleHuman);
    auto* root = gameObject()->GetComponent<Rigidbody2D>();
    Vector3 seat = pointSit->position();
    if (root) {
        // The root is put on the seat before the joint is made.
        root->SetRotation(chairBody->rotation());
        root->SetPosition({seat.x, seat.y});
    }
    if (GameObject* hips = GetPart({BodyType::LowerBody, true})) {
        auto* joint = hips->AddComponent<FixedJoint2D>();
        joint->SetAutoConfigureConnectedAnchor(false);
        joint->SetAnchor({0, 0});
        Vector3 local = pointSit->localPosition();
        joint->SetConnectedAnchor({local.x, local.y});
        // The limit grows with his mass: were kChairBreakPerMass 50, a human of mass 10 would be
        // torn off the seat beyond 500. If the mass cannot be read it stays 0.
        float breakLimit = 0;
        if (GameDataMgr* data = Data()) try {
                breakLimit = data->GetMassCharacter(characterType) * kChairBreakPerMass;
            } catch (const std::exception& e) {
                Log::Error(std::string("HumanController: ") + e.what());
            }
        joint->SetBreakForce(breakLimit);
        joint->SetBreakTorque(breakLimit);
        joint->SetConnectedBody(chairBody);
    }
    // Comes after the reset above. The balance loop is off, so this pull stays as it is set here
    // and keeps his trunk up in the seat.
    if (ConstantForce2D* head = GetConstantForce({BodyType::Head, true}))
        head->force = {0, DefaultForce(BodyType::Head) * kChairHeadShare};
}

}  // namespace Tumbleworks
