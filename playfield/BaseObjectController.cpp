/*
 * Gives a placed object its shared behaviour. Awake takes mass and damage from the item row and
 * records the starting layer and scale, and later operations work from those records. The action
 * table notes which actions are on, while joints, body values and a tween carry out their effect.
 * Body mass is shared by several features: a human's grip, the gravity switch, resizing and
 * clearing all write it, so a change to one must respect the others. Auto-aim runs on a looping
 * tween that searches at intervals and turns the body on updates until it is killed.
 */
#include "playfield/BaseObjectController.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "framework/GameConfig.h"
#include "framework/GameDataMgr.h"
#include "framework/GameMgr.h"
#include "framework/LayermaskConfig.h"
#include "framework/SortingLayerConfig.h"
#include "framework/TagConfig.h"
#include "framework/TransformExtension.h"
#include "framework/UltilsFuntion.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/DistanceJoint2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "playfield/GameplayMgr.h"
#include "playfield/ILiveObject.h"
#include "playfield/IUIGameplay.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kAimSearchPeriod = 0.3f;
constexpr float kAimTurnShare = 0.1f;
constexpr int kHighlightOrder = 50;

// Accepts null, so callers can pass whatever their reference gives. They clear that reference
// themselves, which lets a new joint be added in the same frame while the old one still waits for
// removal.
void DestroyJoint(Component* joint) {
    if (!joint) return;
    joint->SetEnabled(false);  // the joint stops acting now, the component goes at the end of the frame
    Engine::Get().Destroy(joint);
}

bool IsWhite(Color c) {
    // Squared distance over all four channels, so the limit of 1e-10 means a distance of 1e-5.
    // Alpha counts too: a half-transparent white is not white here.
    float d = (c.r - 1) * (c.r - 1) + (c.g - 1) * (c.g - 1) + (c.b - 1) * (c.b - 1) + (c.a - 1) * (c.a - 1);
    return d < 1e-10f;
}
}  // namespace

void BaseObjectController::DescribeType(ComponentTypeBuilder<BaseObjectController>& t) {
    // Templates name the item ("Knife"); a number is read as the value at that place.
    t.Property<nlohmann::json>(
        "objectID", [](const BaseObjectController& c) { return nlohmann::json(EnumName(c.objectID)); },
        [](BaseObjectController& c, const nlohmann::json& j) {
            std::optional<ObjectID> id;
            if (j.is_string()) id = ParseEnumIgnoreCase<ObjectID>(j.get<std::string>());
            else if (j.is_number_integer()) id = EnumFromInt<ObjectID>(j.get<int64_t>());
            // A value that is neither a string nor an integer also leaves id empty and ends here.
            if (!id) throw std::invalid_argument("objectID: not an item: " + j.dump());
            c.objectID = *id;
        });
}

// ---------------------------------------------------------------------------------------------
// Creation and destruction.

void BaseObjectController::Awake() {
    // Comes before the highlight child is made, so only renderers already under the object are
    // recoloured.
    ChangeColorSpriteBloom();
    // Adding the keys up front fixes their order in the table; later Set calls on them write in
    // place.
    for (ActionObjectType a :
         {ActionObjectType::Active, ActionObjectType::Freeze, ActionObjectType::Record, ActionObjectType::CameraFollow,
          ActionObjectType::Resize, ActionObjectType::ChangeGravity, ActionObjectType::AutoAim,
          ActionObjectType::QuickHoldWeapon})
        dictStatusActions.Set(a, false);
    mRigidbody2D = gameObject()->GetComponent<Rigidbody2D>();
    GameMgr* game = GameMgr::instance;
    const GameDataMgr::DataItem* row = game && game->gameDataMgr ? game->gameDataMgr->FindDataItem(objectID) : nullptr;
    if (row) {
        initMass = row->mass;
        damage = row->damage;
        if (Rigidbody2D* body = mRigidbody2D.Get()) body->SetMass(initMass);
    } else {
        Log::Warning("BaseObjectController: " + gameObject()->name + " names no item row (" + EnumName(objectID) + ")");
        // Without an item row the body's own mass becomes the reference, or 1 when there is no
        // body, so later scaling still has a base value.
        initMass = mRigidbody2D ? mRigidbody2D->mass() : 1;
    }
    // EndDrag returns the object to this layer, so it is read before any drag can change it.
    initLayer = gameObject()->layer();
    CreateMainHighlightObject();
    initScale = transform()->localScale();
}

void BaseObjectController::OnDestroy() {
    // HoldObject gave the menu pointers to this object, so a held object closes the menu before it
    // goes.
    if (isHolding) IUIGameplay::Current().HideMenuMiniAction();
    // The tween's callbacks capture this and must stop before the component is gone.
    Tweens::Kill(tweenAim);
    tweenAim = {};
    onDestroyThis.Invoke(gameObject());
}

void BaseObjectController::ChangeColorSpriteBloom() {
    Color offBloom = GameConfig::ColorOffBloom.ToColor();
    for (SpriteRenderer* r : gameObject()->GetComponentsInChildren<SpriteRenderer>())
        if (r->gameObject()->CompareTag(TagConfig::Untagged) && IsWhite(r->color)) r->color = offBloom;
}

void BaseObjectController::CreateMainHighlightObject() {
    SpriteRenderer* target = gameObject()->GetComponent<SpriteRenderer>();
    if (!target)
        if (Transform* main = TransformExtension::FindTransformRecursive(transform(), "mainSprite"))
            target = main->gameObject()->GetComponent<SpriteRenderer>();
    // "mainSprite" is tried only when the root has no renderer at all; a root renderer without a
    // sprite ends here with no overlay, and goHighlight stays null.
    if (!target || !target->sprite) return;
    goHighlight = CreateHighLightSprite(target);
    if (GameObject* h = goHighlight.Get()) h->SetActive(false);
}

GameObject* BaseObjectController::CreateHighLightSprite(SpriteRenderer* targetSprite) {
    if (!targetSprite || !targetSprite->sprite) return nullptr;
    const Sprite& source = *targetSprite->sprite;
    GameObject* h = GameObject::Create("highlight", targetSprite->gameObject());
    Transform* tr = h->transform();
    tr->SetLocalEulerAngles({0, 0, 0});
    tr->SetLocalPosition({0, 0, 0});
    // The overlay sprite is made at the default pixels per unit, so the child is scaled to cover
    // the same area as the source. A source with twice the default gets s = 0.5; zero or less gets
    // 1, which avoids the division.
    float s = source.pixelsPerUnit > 0 ? Sprite::kDefaultPixelsPerUnit / source.pixelsPerUnit : 1;
    tr->SetLocalScale({s, s, s});
    auto* r = h->AddComponent<SpriteRenderer>();
    r->sprite = UltilsFuntion::CreateSpriteOverlay(source, Color::White(), Sprite::kDefaultPixelsPerUnit);
    r->color = GameConfig::ColorHighlightYellow;
    r->sortingLayerName = SortingLayerConfig::Effect;
    r->sortingOrder = kHighlightOrder;
    return h;
}

// ---------------------------------------------------------------------------------------------
// Holding, dragging and the overlay.

void BaseObjectController::HoldObject() {
    isHolding = true;
    // Only the joint pauses while the object is held, so its anchor does not pull against the
    // hold; the aim tween keeps running.
    if (DistanceJoint2D* aim = jointAutoAim.Get()) aim->SetEnabled(false);
    IUIGameplay::Current().ShowMenuMiniAction(GetCategoryItem(), this, this);
}

void BaseObjectController::DropObject() {
    isHolding = false;
    if (DistanceJoint2D* aim = jointAutoAim.Get()) aim->SetEnabled(true);
    IUIGameplay::Current().HideMenuMiniAction();
}

void BaseObjectController::BeginDrag() {
    TransformExtension::ChangeLayerChilds(transform(), Layers::NameToLayer(LayermaskConfig::Layer_NoTrigger));
    // Kinematic bodies do not answer to gravity or forces, so the object stays where the drag puts
    // it.
    UltilsFuntion::SetRigibody2DTypeChilds(gameObject(), RigidbodyType2D::Kinematic);
}

void BaseObjectController::EndDrag() {
    TransformExtension::ChangeLayerChilds(transform(), initLayer);
    UltilsFuntion::SetRigibody2DTypeChilds(gameObject(), RigidbodyType2D::Dynamic);
}

CategoryItemType BaseObjectController::GetCategoryItem() {
    GameMgr* game = GameMgr::instance;
    // Without game data the answer falls back to FireArm.
    return game && game->gameDataMgr ? game->gameDataMgr->GetCategoryWeapon(objectID) : CategoryItemType::FireArm;
}

void BaseObjectController::ShowHighLight(Color colorOverlay) {
    GameObject* h = goHighlight.Get();
    if (!h || h->activeSelf()) return;  // a shown overlay keeps its colour
    h->SetActive(true);
    if (auto* r = h->GetComponent<SpriteRenderer>()) r->color = colorOverlay;
}

void BaseObjectController::HideHighLight() {
    if (GameObject* h = goHighlight.Get(); h && h->activeSelf()) h->SetActive(false);
}

// ---------------------------------------------------------------------------------------------
// Body values.

float BaseObjectController::GetCurrentGravity() {
    Rigidbody2D* body = mRigidbody2D.Get();
    return body ? body->gravityScale() : 1;
}

float BaseObjectController::GetMassObject() {
    Rigidbody2D* body = mRigidbody2D.Get();
    return body ? body->mass() : 0;
}

// A mass of 2 at gravity scale 0.5 weighs 2 * 0.5 * 9.81 = 9.81. The result is 0 without a body
// and also while the gravity switch is off, since the scale is then 0.
float BaseObjectController::GetWeightObject() { return GetMassObject() * GetCurrentGravity() * kGravity; }

float BaseObjectController::GetCurrentRadiusAttack() {
    if (!radiusReported_) {
        radiusReported_ = true;
        Log::Warning("BaseObjectController: " + gameObject()->name + " has no attack radius; the default one answers");
    }
    return GameConfig::MinRangeHumanAutoAttack;
}

Vector2 BaseObjectController::GetOffsetHumanHold() {
    Transform* point = TransformExtension::FindTransformRecursive(transform(), "pointHandHold");
    if (!point) return {0, 0};
    Vector3 local = point->localPosition();
    Vector3 scale = transform()->localScale();
    // Only the sign of the scale is applied, not its size: a point at (0.3, 0.1) on an object with
    // scale (-2, 2) gives (-0.3, 0.1).
    return {scale.x > 0 ? local.x : -local.x, scale.y > 0 ? local.y : -local.y};
}

float BaseObjectController::GetAngleOffsetHumanHold() {
    Transform* point = TransformExtension::FindTransformRecursive(transform(), "pointHandHold");
    return point ? point->localRotationZ() : 0;
}

void BaseObjectController::HumanPickup(int layerHuman, IHumanController*) {
    TransformExtension::ChangeLayerChilds(transform(), layerHuman);
    isHumanHolding = true;
    if (Rigidbody2D* body = mRigidbody2D.Get()) body->SetMass(1);
}

void BaseObjectController::HumanDrop() {
    isHumanHolding = false;
    // The mass is worked out anew from initMass and the present scale, which picks up a Resize
    // made while in the hand. A flipped object has a negative x, hence the absolute value:
    // initMass 4 at x = -1.5 gives 6.
    if (Rigidbody2D* body = mRigidbody2D.Get()) body->SetMass(initMass * std::fabs(transform()->localScale().x));
}

void BaseObjectController::TurnOffGravityScale() {
    if (isOffGravity) return;
    isOffGravity = true;
    Rigidbody2D* body = mRigidbody2D.Get();
    if (!body) return;
    // Both values must be read before the writes below replace them. ChangeGravity and Resize
    // leave the body alone while isOffGravity is set, so neither disturbs the temporary values.
    cacheGravity = body->gravityScale();
    cacheMass = body->mass();
    body->SetGravityScale(0);
    body->SetMass(1);
}

void BaseObjectController::TurnOnGravityScale() {
    if (!isOffGravity) return;
    isOffGravity = false;
    Rigidbody2D* body = mRigidbody2D.Get();
    if (!body) return;
    body->SetGravityScale(cacheGravity);
    body->SetMass(cacheMass);
}

// ---------------------------------------------------------------------------------------------
// Action verbs.

void BaseObjectController::Pin(bool isPin) {
    // The state is recorded even when no joint can be made for lack of a body.
    dictStatusActions.Set(ActionObjectType::Freeze, isPin);
    if (!isPin) {
        DestroyPin();
        return;
    }
    // A pin already in place is kept, so repeated calls do not stack joints.
    if (fixedJointPin || !mRigidbody2D) return;
    auto* pin = gameObject()->AddComponent<FixedJoint2D>();
    pin->SetEnableCollision(true);
    fixedJointPin = pin;
}

void BaseObjectController::DestroyPin() {
    DestroyJoint(fixedJointPin.Get());
    fixedJointPin = nullptr;
}

void BaseObjectController::ChangeGravity(float gravityScale) {
    // Dropped while gravity is off, because TurnOnGravityScale would put the cached scale back
    // over it.
    if (isOffGravity) return;
    if (Rigidbody2D* body = mRigidbody2D.Get()) body->SetGravityScale(gravityScale);
}

void BaseObjectController::ShowChangeGravity(bool isShow) {
    // Only marks the state; the scale itself is set by ChangeGravity.
    dictStatusActions.Set(ActionObjectType::ChangeGravity, isShow);
}

void BaseObjectController::ShowResize(bool isShow) { dictStatusActions.Set(ActionObjectType::Resize, isShow); }

void BaseObjectController::Resize(float _scale) {
    // Keeps the object facing the way it did: x = -1 resized to 2 becomes -2.
    float x = transform()->localScale().x > 0 ? _scale : -_scale;
    transform()->SetLocalScale({x, _scale, 1});
    // In both states the body has a temporary mass of 1, which a resize must not replace.
    if (isHumanHolding || isOffGravity) return;
    // Starts from initMass, not the current mass, so resizes do not compound: with initMass 4, a
    // resize to 2 gives 8 and a following one to 3 gives 12.
    if (Rigidbody2D* body = mRigidbody2D.Get()) body->SetMass(initMass * _scale);
}

void BaseObjectController::Flip() {
    Vector3 s = transform()->localScale();
    transform()->SetLocalScale({-s.x, s.y, s.z});
}

void BaseObjectController::ForceSetScale(bool pivotXGreaterZero, bool pivotYGreaterZero) {
    // The size of x serves both axes and the arguments choose only the signs: scale (-1.5, 1.5)
    // with true, false becomes (1.5, -1.5, 1).
    float m = std::fabs(transform()->localScale().x);
    transform()->SetLocalScale({pivotXGreaterZero ? m : -m, pivotYGreaterZero ? m : -m, 1});
}

void BaseObjectController::Clear() {
    dictStatusActions.SetAllFalse();
    transform()->SetLocalScale(initScale);
    if (Rigidbody2D* body = mRigidbody2D.Get()) {
        body->SetGravityScale(1);
        body->SetMass(initMass);
    }
    // Clearing the table changes only the flags, so the pin and the aim loop behind them have to
    // be ended too. Both calls do nothing harmful when there is none.
    DestroyPin();
    EndAutoAim();
}

void BaseObjectController::CameraFollow(bool isFollow) {
    dictStatusActions.Set(ActionObjectType::CameraFollow, isFollow);
    // Only switching off touches the camera here; switching on just records the state.
    if (!isFollow)
        if (GameplayMgr* field = GameplayMgr::Current()) field->DisableCamFollow();
}

bool BaseObjectController::GetStateAction(ActionObjectType actionType) { return dictStatusActions.Get(actionType); }

// ---------------------------------------------------------------------------------------------
// Auto-aim: a distance joint holds the anchor while a 0.3 s loop picks the nearest living
// target and every frame turns the body a tenth of the way toward it.

void BaseObjectController::AutoAim(bool isActive, float rangeAttack, float offsetAngleAim) {
    dictStatusActions.Set(ActionObjectType::AutoAim, isActive);
    if (!isActive) {
        EndAutoAim();
        return;
    }
    // With a joint present the loop is already running, and the new range and angle are ignored.
    // Without a body there is no joint to tell, so each call starts over and the Kill below ends
    // the earlier tween.
    if (jointAutoAim) return;
    aimLoop_ = AimLoop{};
    aimLoop_.range = rangeAttack;
    // A flipped object points along -x, so half a turn is added: an offset of 10 becomes 190.
    aimLoop_.offsetAngle = offsetAngleAim + (transform()->localScale().x > 0 ? 0.0f : 180.0f);
    if (mRigidbody2D) {
        auto* joint = gameObject()->AddComponent<DistanceJoint2D>();
        joint->SetEnableCollision(true);
        joint->SetAutoConfigureConnectedAnchor(true);
        jointAutoAim = joint;
    }
    Tweens::Kill(tweenAim);
    // The search runs as each delay ends, so the first target comes only after one full period;
    // until then AimTurn finds none and returns.
    tweenAim = Tweens::Delay(kAimSearchPeriod, [this] { AimSearch(); })
                   .SetEase(Ease::Linear)
                   .SetLoops(-1)
                   .OnUpdate([this] { AimTurn(); })
                   .SetTarget(this);
}

void BaseObjectController::EndAutoAim() {
    DestroyJoint(jointAutoAim.Get());
    jointAutoAim = nullptr;
    Tweens::Kill(tweenAim);
    tweenAim = {};
    // Makes aimLoop() report no target once aiming stops; the range and angles stay until AutoAim
    // resets them.
    aimLoop_.target = nullptr;
}

float BaseObjectController::AngleFromRight(Vector2 d) {
    float lengths = d.Magnitude();  // times |+x| = 1
    // Avoids dividing by zero when the target sits on the body's own position.
    if (lengths < 1e-15f) return 0;
    // Rounding can push the quotient just past 1, where acos would give NaN.
    float cosine = std::clamp(d.x / lengths, -1.0f, 1.0f);
    float angle = ToDegrees(std::acos(cosine));
    // acos yields only 0 to 180, so the sign comes from y: d = (0, -2) has cosine 0, angle 90 and
    // result -90.
    return d.y >= 0 ? angle : -angle;
}

void BaseObjectController::AimSearch() {
    GameplayMgr* field = GameplayMgr::Current();
    Transform* target = field ? field->FindNearestLiveObject(transform(), aimLoop_.range,
                                                             static_cast<const GameObject*>(nullptr), true, false)
                              : nullptr;
    // Stored even when null, so losing the target stops the turning at the next search.
    aimLoop_.target = target;
    Rigidbody2D* body = mRigidbody2D.Get();
    if (!target || !body) return;
    auto* live = target->gameObject()->GetComponent<ILiveObject>();
    // A living target is asked for a random body point at each search, so the aim shifts between
    // searches even when nothing moves; other targets are aimed at by their position.
    Vector2 aimPoint = live ? Vector2(live->GetRandomPosBody()) : Vector2(target->position());
    aimLoop_.targetAngle = AngleFromRight(aimPoint - body->position());
}

void BaseObjectController::AimTurn() {
    Rigidbody2D* body = mRigidbody2D.Get();
    if (!aimLoop_.target || !body) return;
    // Cancels spin from the physics, which would otherwise add to the turn made here.
    body->SetAngularVelocity(0);
    float r = aimLoop_.targetAngle + aimLoop_.offsetAngle - body->rotation();
    // Brings the difference into 0 to 360 and then above -180 up to 180, so the body turns the
    // short way. Target 170 with rotation -170 and no offset gives 340, then -20, and this update
    // turns by -2 to -172.
    r -= 360.0f * std::floor(r / 360.0f);
    if (r > 180) r -= 360;
    // Each update covers a tenth of what is left, so the turn slows as it closes in: 20 degrees
    // become 18, then 16.2. The share does not depend on frame time.
    body->SetRotation(body->rotation() + kAimTurnShare * r);
}

}  // namespace Tumbleworks
