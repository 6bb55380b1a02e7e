/*
 * Turns blade contacts into wounds and slider joints, and watches each joint until its target
 * comes off. OnCollisionEnter2D filters contacts for BladeContact, which wounds and then calls
 * PieceTarget; that adds the joint, lists it in dictSliderJoints and starts one ieCheckOutObject
 * routine for it. Loading saved holds enters at PieceTarget directly, with offTriggerEvent
 * blocking contacts meanwhile. ResetConnectJoint ends routines and joints together, on disabling,
 * pickup and loading.
 */
#include "weapons/SwordController.h"

#include "playfield/PierceJoints.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/TagConfig.h"
#include "framework/UltilsFuntion.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Invariant.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/FrictionJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/routine/Routines.h"
#include "playfield/GameplayMgr.h"
#include "playfield/IDamage.h"
#include "playfield/IEffectHuman.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
// In degrees from the local x axis, so the slider runs along the blade's local y.
constexpr float kUpAxisAngle = 90;

using PJ = PierceJoints;
}  // namespace

void SwordController::DescribeType(ComponentTypeBuilder<SwordController>& t) {
    t.Base<BaseObjectController>();
    t.Field("minLimitSlider", &SwordController::minLimitSlider);
    t.Field("maxLimitSlider", &SwordController::maxLimitSlider);
    t.Field("jointTranslationBreak", &SwordController::jointTranslationBreak);
    t.Field("maxForce", &SwordController::maxForce);
    t.Field("maxTorque", &SwordController::maxTorque);
    t.Field("maxObjectPirce", &SwordController::maxObjectPirce);
}

GameObject* SwordController::OwnerOf(Collider2D* c) { return PierceJoints::OwnerOf(c); }

Vector2 SwordController::LocalPoint(GameObject* object, Vector2 world) {
    return PierceJoints::LocalPoint(object, world);
}

bool SwordController::IsHeld(const GameObject* target) const {
    return std::any_of(dictSliderJoints.begin(), dictSliderJoints.end(),
                       [target](const auto& entry) { return entry.first.Get() == target; });
}

void SwordController::OnCollisionEnter2D(Collision2D& collision) {
    if (offTriggerEvent) return;
    Collider2D* own = collision.otherCollider;
    // Only the part tagged "Blade" cuts; a hit with the handle or any other collider of the sword
    // ends here.
    if (!own || !own->gameObject()->CompareTag(TagConfig::Blade)) return;
    GameObject* other = OwnerOf(collision.collider);
    if (!other || collision.contactCount() == 0) return;
    BladeContact(other, collision.GetContact(0).point);
}

// The wound comes with every accepted contact, even when the object is already held or the blade
// is full; only the piercing depends on those.
void SwordController::BladeContact(GameObject* other, Vector2 point) {
    auto* general = other ? other->GetComponent<IGeneralObject>() : nullptr;
    if (offTriggerEvent || !general || !general->IsCanPierce()) return;
    const float s = std::abs(transform()->lossyScale().y);
    // Damage grows with the sword's size, whichever way up it is: damage 10 at y scale -2 deals
    // 20.
    if (auto* d = other->GetComponent<IDamage>()) d->TakeDamage(damage * s, point, SourceTakeDamage::Trigger);
    if (auto* e = other->GetComponent<IEffectHuman>()) e->BleedingEffect(point, 5, 0.6f);
    if (static_cast<int>(dictSliderJoints.size()) < maxObjectPirce && !IsHeld(other))
        PieceTarget(other, ClampedStab(other, point, true));
    EnsureFrictionJoint(other, point);
}

Vector2 SwordController::ClampedStab(GameObject* other, Vector2 point, bool keepX) {
    Vector3 local = transform()->InverseTransformPoint({point.x, point.y, 0});
    // Keeps the hold inside the break distance: with a minimum of 0.2 and a break of 1, a stab at
    // 1.5 is held at 1. The inner max keeps the upper bound from falling below the lower one,
    // which std::clamp does not allow.
    local.y = std::clamp(local.y, minLimitSlider, std::max(minLimitSlider, jointTranslationBreak));
    if (!keepX) local.x = 0;
    Vector3 world = transform()->TransformPoint(local);
    return LocalPoint(other, {world.x, world.y});
}

void SwordController::EnsureFrictionJoint(GameObject* other, Vector2 point) {
    // One friction joint serves all held objects, so later targets add none while it exists.
    if (frictionJoint2D) return;
    auto* friction = gameObject()->AddComponent<FrictionJoint2D>();
    friction->SetAutoConfigureConnectedAnchor(false);
    friction->SetConnectedAnchor(LocalPoint(other, point));
    friction->SetConnectedBody(other->GetComponent<Rigidbody2D>());
    // Unbreakable by force; its resistance is capped by maxForce and maxTorque instead.
    friction->SetBreakForce(Joint2D::kInfinity);
    friction->SetBreakTorque(Joint2D::kInfinity);
    friction->SetMaxForce(maxForce);
    friction->SetMaxTorque(maxTorque);
    frictionJoint2D = friction;
}

void SwordController::PieceTarget(GameObject* target, Vector2 connectedAnchor) {
    // BladeContact has tested this already, but saved holds arrive without that test, and a second
    // joint to the same target would break the list's one entry per object.
    if (!target || static_cast<int>(dictSliderJoints.size()) >= maxObjectPirce || IsHeld(target)) return;
    auto* joint = gameObject()->AddComponent<SliderJoint2D>();
    joint->SetAutoConfigureConnectedAnchor(false);
    // The sword's origin is the anchor on this side, so the joint's translation is measured from
    // there.
    joint->SetAnchor({0, 0});
    joint->SetConnectedAnchor(connectedAnchor);
    joint->SetAngle(kUpAxisAngle);
    joint->SetConnectedBody(target->GetComponent<Rigidbody2D>());
    joint->SetBreakForce(Joint2D::kInfinity);
    joint->SetBreakTorque(Joint2D::kInfinity);
    joint->SetUseLimits(true);
    const float s = std::abs(transform()->lossyScale().y);
    // Limits are kept unscaled and fitted to the current size. A flipped blade points down its
    // axis, so they swap and change sign: 0.1 to 0.8 at scale 2 gives 0.2 to 1.6 upright and -1.6
    // to -0.2 flipped.
    if (transform()->localScale().y > 0) PJ::SetSlideLimits(*joint, minLimitSlider * s, maxLimitSlider * s);
    else PJ::SetSlideLimits(*joint, -maxLimitSlider * s, -minLimitSlider * s);
    sliderJoint2D = joint;
    isPierce = true;
    // Listed before its watcher starts, because the watcher releases the joint through this list.
    dictSliderJoints.emplace_back(target, joint);
    Routines::Start(this, ieCheckOutObject(joint, target));
}

// One watcher runs per held object and is counted in ThreadPiece. It takes Refs because joint or
// target may be destroyed between frames.
Routine SwordController::ieCheckOutObject(Ref<SliderJoint2D> joint, Ref<GameObject> target) {
    ThreadPiece(ThreadPiece() + 1);
    co_await WaitForSeconds(kCheckOutDelay);
    while (true) {
        SliderJoint2D* j = joint.Get();
        GameObject* o = target.Get();
        const bool gone = !j || j->IsDestroying() || !o || o->IsDestroying() || !o->activeInHierarchy();
        // The test for gone comes first: PulledOut dereferences the joint, which may be null by
        // now.
        if (gone || PJ::PulledOut(*j, transform()->lossyScale().y, jointTranslationBreak)) {
            PJ::Release(dictSliderJoints, frictionJoint2D, j);
            ThreadPiece(ThreadPiece() - 1);
            co_return;
        }
        co_await NextFrame();
    }
}

void SwordController::ResetConnectJoint() {
    // Watchers stop before the joints go, so none wakes to release a joint already cleared. This
    // ends every routine started on the sword.
    Routines::StopAll(this);
    PierceJoints::Clear(dictSliderJoints, frictionJoint2D);
}

void SwordController::Resize(float _scale) {
    BaseObjectController::Resize(_scale);
    PierceJoints::Resize(dictSliderJoints, minLimitSlider, maxLimitSlider, _scale);
}

void SwordController::OnEnable() {
    BaseObjectController::OnEnable();
    // Watchers stopped by OnDisable never reach their own decrement, so the count starts again
    // from zero.
    ThreadPiece(0);
}

void SwordController::OnDisable() {
    BaseObjectController::OnDisable();
    ResetConnectJoint();
}

void SwordController::HumanPickup(int layerHuman, IHumanController* humanScript) {
    BaseObjectController::HumanPickup(layerHuman, humanScript);
    // A sword taken in hand lets go of whatever it had skewered.
    ResetConnectJoint();
}

void SwordController::FlipVerticle() {
    BaseObjectController::FlipVerticle();
    Vector3 s = transform()->localScale();
    transform()->SetLocalScale({s.x, -s.y, s.z});
}

std::vector<ParaValue> SwordController::GetParasObject() {
    std::vector<ParaValue> values;
    for (auto& [object, joint] : dictSliderJoints) {
        GameObject* o = object.Get();
        SliderJoint2D* j = joint.Get();
        // A dead entry is left out whole, which keeps the saved values in step as path, x, y.
        if (!o || !j) continue;
        const Vector2 a = j->connectedAnchor();
        values.emplace_back(UltilsFuntion::GetChildHierachyPath(*o));
        values.emplace_back(a.x);
        values.emplace_back(a.y);
    }
    return values;
}

void SwordController::SetParasObject(const std::vector<std::string>& paras, const ModelObjectData&) {
    offTriggerEvent = true;
    ResetConnectJoint();
    if (paras.size() > 2) {
        GameplayMgr* field = GameplayMgr::Current();
        // Reads whole triples only: seven values give holds at k = 0 and 3, and the seventh is
        // ignored.
        for (size_t k = 0; k + 2 < paras.size(); k += 3) {
            GameObject* target = field ? field->GetObjectInMap(paras[k], transform()->parent()) : nullptr;
            auto x = Invariant::ParseFloat(paras[k + 1]);
            auto y = Invariant::ParseFloat(paras[k + 2]);
            if (!target || !x || !y) {
                Log::Warning("SwordController: saved hold of \"" + paras[k] + "\" skipped");
                continue;
            }
            // The anchor was saved in the target's local space, so it goes in unchanged, without
            // ClampedStab.
            PieceTarget(target, {*x, *y});
        }
    }
    offTriggerEvent = false;
}

}  // namespace Tumbleworks
