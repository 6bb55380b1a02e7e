/*
 * Handles the joints of piercing objects without keeping state: callers hold the slider list and
 * the friction reference and pass them in. Slides are read and limited through the same sign
 * conversion, so limits and the pull-out test agree on direction. Joints are destroyed through
 * DestroyJoint, which skips null and those already being destroyed.
 */
#include "playfield/PierceJoints.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/FrictionJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SliderJoint2D.h"
#include "playfield/IGeneralObject.h"

using namespace Platform;

namespace Tumbleworks {

namespace {
// The engine's slider measures from the pierced point to the piercer's origin along its scaled
// up axis, which a negative y scale turns round.
float SlideSign(const SliderJoint2D& joint) { return joint.transform()->lossyScale().y < 0 ? 1.0f : -1.0f; }
}  // namespace

void PierceJoints::DestroyJoint(Component* joint) {
    if (!joint || joint->IsDestroying()) return;
    joint->SetEnabled(false);
    Engine::Get().Destroy(joint);
}

GameObject* PierceJoints::OwnerOf(Collider2D* c) {
    if (!c) return nullptr;
    GameObject* g = c->gameObject();
    if (g->GetComponent<IGeneralObject>()) return g;
    // Reached for a collider whose own object is not placeable, such as a child shape; without a
    // body the collider's object answers for itself.
    if (Rigidbody2D* body = c->attachedRigidbody()) return body->gameObject();
    return g;
}

Vector2 PierceJoints::LocalPoint(GameObject* object, Vector2 world) {
    Vector3 p = object->transform()->InverseTransformPoint({world.x, world.y, 0});
    return {p.x, p.y};
}

float PierceJoints::SlideOf(const SliderJoint2D& joint) { return SlideSign(joint) * joint.jointTranslation(); }

void PierceJoints::SetSlideLimits(SliderJoint2D& joint, float lo, float hi) {
    // Multiplying by -1 swaps the order of the limits, so they are sorted again: lo -0.5 and hi 2
    // become -2 and 0.5.
    const float k = SlideSign(joint);
    joint.SetLimits({std::min(k * lo, k * hi), std::max(k * lo, k * hi)});
}

bool PierceJoints::PulledOut(const SliderJoint2D& joint, float scaleY, float breakTranslation) {
    const float t = SlideOf(joint);
    // With breakTranslation 3, a y scale of 2 lets go above 6 and a y scale of -2 lets go below
    // -6.
    return scaleY > 0 ? t > breakTranslation * scaleY : t < breakTranslation * scaleY;
}

void PierceJoints::Release(List& joints, Ref<FrictionJoint2D>& friction, SliderJoint2D* joint) {
    std::erase_if(joints, [joint](const auto& entry) { return entry.second.Get() == joint; });
    // The friction joint serves all the sliders, so it stays until the list is empty: with two
    // pierced objects, the first release keeps it and the second destroys it.
    if (joints.empty()) {
        DestroyJoint(friction.Get());
        friction = nullptr;
    }
    DestroyJoint(joint);
}

void PierceJoints::Clear(List& joints, Ref<FrictionJoint2D>& friction) {
    for (auto& [object, joint] : joints) DestroyJoint(joint.Get());
    joints.clear();
    DestroyJoint(friction.Get());
    friction = nullptr;
}

void PierceJoints::Resize(List& joints, float minLimit, float maxLimit, float scale) {
    for (auto& [object, joint] : joints)
        if (SliderJoint2D* j = joint.Get()) SetSlideLimits(*j, minLimit * scale, maxLimit * scale);
}

}  // namespace Tumbleworks
