/*
 * Turns blade contacts into joints and takes them down again. A contact that passes the checks
 * reaches Pierce, which doses the target, ties it to the syringe with a slider joint and starts a
 * routine that watches that joint. The joint list is the shared state: its size caps the
 * piercings, and while it holds anything the syringe can be neither held nor thrown. Disabling and
 * picking up both go through ResetConnectJoint, which stops the watchers before it clears the
 * joints.
 */
#include "humans/BaseSyringe.h"

#include "playfield/PierceJoints.h"

#include <algorithm>
#include <cmath>

#include "framework/TagConfig.h"
#include "humans/IEffectHuman.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/FrictionJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/routine/Routines.h"
#include "playfield/GameplayMgr.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
constexpr float kUpAxisAngle = 90;

using PJ = PierceJoints;
}  // namespace

// The strings are the names the fields are registered under, odd spelling included; renaming a
// member does not change them.
void BaseSyringe::DescribeType(ComponentTypeBuilder<BaseSyringe>& t) {
    t.Base<BaseObjectController>();
    t.Field("minLimitSlider", &BaseSyringe::minLimitSlider);
    t.Field("maxLimitSlider", &BaseSyringe::maxLimitSlider);
    t.Field("jointTranslationBreak", &BaseSyringe::jointTranslationBreak);
    t.Field("maxForce", &BaseSyringe::maxForce);
    t.Field("maxTorque", &BaseSyringe::maxTorque);
    t.Field("maxObjectPirce", &BaseSyringe::maxObjectPirce);
}

void BaseSyringe::OnCollisionEnter2D(Collision2D& collision) {
    // otherCollider is this object's side of the contact and collider the thing it hit, so the tag
    // test asks which part of the syringe touched.
    Collider2D* own = collision.otherCollider;
    if (!own || !own->gameObject()->CompareTag(TagConfig::Blade)) return;
    GameObject* other = PJ::OwnerOf(collision.collider);
    if (!other || collision.contactCount() == 0) return;
    Pierce(other, collision.GetContact(0).point);
}

void BaseSyringe::Pierce(GameObject* other, Vector2 point) {
    auto* general = other ? other->GetComponent<IGeneralObject>() : nullptr;
    if (!general || !general->IsCanPierce()) return;
    // A needle already stuck in this object may touch it again; the test keeps that from adding a
    // second joint or a second dose.
    const bool already = std::any_of(dictSliderJoints.begin(), dictSliderJoints.end(),
                                     [other](const auto& entry) { return entry.first.Get() == other; });
    auto* body = other->GetComponent<Rigidbody2D>();
    if (!already && static_cast<int>(dictSliderJoints.size()) < maxObjectPirce) {
        Inject(other, point);
        auto* joint = gameObject()->AddComponent<SliderJoint2D>();
        joint->SetAutoConfigureConnectedAnchor(false);
        joint->SetAnchor({0, 0});
        // The anchor is stored in the target's local space, so the entry point follows the target
        // as it moves and turns.
        joint->SetConnectedAnchor(PJ::LocalPoint(other, point));
        joint->SetAngle(kUpAxisAngle);
        joint->SetConnectedBody(body);
        joint->SetBreakForce(Joint2D::kInfinity);
        joint->SetBreakTorque(Joint2D::kInfinity);
        joint->SetUseLimits(true);
        // Limits are scaled to world size, and a flipped syringe negates and swaps them so that
        // the lower stays below the upper. With limits -0.2 and 0.5 at scale 2, an upright syringe
        // gets -0.4 to 1 and a flipped one -1 to 0.4.
        const float a = std::abs(transform()->lossyScale().y);
        if (transform()->localScale().y > 0) PJ::SetSlideLimits(*joint, minLimitSlider * a, maxLimitSlider * a);
        else PJ::SetSlideLimits(*joint, -maxLimitSlider * a, -minLimitSlider * a);
        isPierce = true;
        dictSliderJoints.emplace_back(other, joint);
        sliderJoint2D = joint;
        Routines::Start(this, ieCheckOutObject(joint, other));
    }
    // One friction joint serves all the piercings; it is tied to the body touched when there was
    // none.
    if (!frictionJoint2D) {
        auto* friction = gameObject()->AddComponent<FrictionJoint2D>();
        friction->SetAutoConfigureConnectedAnchor(false);
        friction->SetConnectedAnchor(PJ::LocalPoint(other, point));
        friction->SetConnectedBody(body);
        friction->SetBreakForce(Joint2D::kInfinity);
        friction->SetBreakTorque(Joint2D::kInfinity);
        friction->SetMaxForce(maxForce);
        friction->SetMaxTorque(maxTorque);
        frictionJoint2D = friction;
    }
}

void BaseSyringe::Inject(GameObject* other, Vector2 point) {
    // A target without this interface is still pierced, but gets no serum.
    auto* effect = other->GetComponent<IEffectHuman>();
    if (!effect) return;
    switch (objectID) {
        case ObjectID::SyringeAcid:
            effect->InjectAcid(point);
            break;
        case ObjectID::SyringeDead:
            effect->InjectDead(point);
            break;
        case ObjectID::SyringeZombie:
            effect->InjectZombie(point);
            break;
        case ObjectID::SyringeRevive:
            effect->InjectRevive(point);
            break;
        default:
            break;
    }
}

Routine BaseSyringe::ieCheckOutObject(Ref<SliderJoint2D> joint, Ref<GameObject> object) {
    co_await WaitForSeconds(kCheckOutDelay);
    while (true) {
        SliderJoint2D* j = joint.Get();
        // The joint can go by other ways than this routine, so its absence ends the watch without
        // touching the list.
        if (!j || j->IsDestroying()) co_return;
        if (isPierce) {
            GameObject* o = object.Get();
            // A target that was only switched off counts as gone too, since its object may live on
            // while inactive.
            const bool gone = !o || o->IsDestroying() || !o->activeInHierarchy();
            if (gone || PJ::PulledOut(*j, transform()->lossyScale().y, jointTranslationBreak)) {
                PJ::Release(dictSliderJoints, frictionJoint2D, j);
                co_return;
            }
        }
        co_await NextFrame();
    }
}

void BaseSyringe::ResetConnectJoint() {
    Routines::StopAll(this);
    PierceJoints::Clear(dictSliderJoints, frictionJoint2D);
}

void BaseSyringe::Resize(float _scale) {
    BaseObjectController::Resize(_scale);
    // Pierce worked out the limits from the scale of that moment, so a new scale needs them set
    // again.
    PierceJoints::Resize(dictSliderJoints, minLimitSlider, maxLimitSlider, _scale);
}

void BaseSyringe::OnDisable() {
    BaseObjectController::OnDisable();
    ResetConnectJoint();
}

void BaseSyringe::HumanPickup(int layerHuman, IHumanController* humanScript) {
    BaseObjectController::HumanPickup(layerHuman, humanScript);
    ResetConnectJoint();
}

void BaseSyringe::FlipVerticle() {
    BaseObjectController::FlipVerticle();
    Vector3 s = transform()->localScale();
    transform()->SetLocalScale({s.x, -s.y, s.z});
}

void BaseSyringe::Active() {
    BaseObjectController::Active();
    if (!dictSliderJoints.empty()) return;
    GameplayMgr* field = GameplayMgr::Current();
    Transform* human = field ? field->FindNearestHuman(transform(), RadiusSyringeAutoFly) : nullptr;
    if (!human) return;
    field->ForceDropObject();
    const Vector3 d3 = human->position() - transform()->position();
    const Vector2 d{d3.x, d3.y};
    const float length = d.Magnitude();
    // This is the turn that brings the up axis onto d: a human straight above gives 0, one to the
    // right (1, 0) gives -90, one to the left 90. Zero length has no direction and keeps 0.
    const float angle = length > 0 ? ToDegrees(std::atan2(-d.x, d.y)) : 0;
    Rigidbody2D* body = mRigidbody2D.Get();
    if (body) body->SetAngularVelocity(0);
    Vector3 e = transform()->eulerAngles();
    transform()->SetEulerAngles({e.x, e.y, angle});
    if (body) {
        // The body gets the same angle as the transform, so the two agree when physics next steps.
        body->SetRotation(angle);
        // Dividing by the length makes the speed independent of distance: d = (0.6, 0.8) gives
        // (3.6, 4.8), which is 6 long. The zero case avoids a division by zero.
        body->SetVelocity(length > 0 ? d * (kThrowSpeed / length) : Vector2{});
    }
}

}  // namespace Tumbleworks
