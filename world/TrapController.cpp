/*
 * Turns a hard landing into a timed bite. OnCollisionEnter2D calls Active, which only starts the
 * animation; the animation's events then open and close the isActiving window, and spike contacts
 * that begin inside it deal damage. The Active status is separate from isActiving: it stays set
 * after the bite and blocks another snap until Deactive.
 */
#include "world/TrapController.h"

#include <cmath>

#include "framework/TransformExtension.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/IDamage.h"
#include "playfield/IEffectHuman.h"
#include "playfield/MaterialUtil.h"

using namespace Platform;
using VexaFramework::TransformExtension;

namespace Tumbleworks {

namespace {
// Looks one level down and returns the first match, so a deeper object with the same name is not
// taken for a jaw.
Transform* DirectChild(Transform* t, const char* name) {
    for (int i = 0; i < t->childCount(); ++i)
        if (t->GetChild(i)->gameObject()->name == name) return t->GetChild(i);
    return nullptr;
}
}  // namespace

void TrapController::DescribeType(ComponentTypeBuilder<TrapController>& t) { t.Base<BaseObjectController>(); }

void TrapController::Awake() {
    BaseObjectController::Awake();
    mAnimator = gameObject()->GetComponent<Animator>();
    // The spikes are the collider on each jaw's first child, so the order of the children matters.
    // A jaw without one is skipped.
    for (const char* jaw : {"trap_left", "trap_right"})
        if (Transform* j = DirectChild(transform(), jaw); j && j->childCount() > 0)
            if (auto* spikes = j->GetChild(0)->gameObject()->GetComponent<Collider2D>())
                spikesCollider.emplace_back(spikes);
    if (Transform* plate = TransformExtension::FindTransformRecursive(transform(), "collidertrap"))
        colliderTrap = plate->gameObject()->GetComponent<Collider2D>();
}

// The overlays are the two jaws', not the root's.
void TrapController::CreateMainHighlightObject() {
    for (const char* jaw : {"trap_left", "trap_right"})
        if (Transform* j = DirectChild(transform(), jaw))
            if (GameObject* h = CreateHighLightSprite(j->gameObject()->GetComponent<SpriteRenderer>()))
                hightLightObjects.emplace_back(h);
}

void TrapController::Start() {
    for (auto& h : hightLightObjects)
        if (GameObject* g = h.Get()) g->SetActive(false);
}

void TrapController::ShowHighLight(Color colorOverlay) {
    for (auto& h : hightLightObjects)
        if (GameObject* g = h.Get()) {
            g->SetActive(true);
            if (auto* r = g->GetComponent<SpriteRenderer>()) r->color = colorOverlay;
        }
}

void TrapController::HideHighLight() {
    for (auto& h : hightLightObjects)
        if (GameObject* g = h.Get()) g->SetActive(false);
}

void TrapController::Active() {
    BaseObjectController::Active();
    // isActiving is left alone here: the spikes start to hurt when the clip reaches its start
    // event.
    dictStatusActions.Set(ActionObjectType::Active, true);
    if (Animator* a = mAnimator.Get()) a->Play("Active", 0, 0);
}

void TrapController::Deactive() {
    BaseObjectController::Deactive();
    // Opening can cut the closing clip short before its end event, so the window is closed here
    // too.
    isActiving = false;
    dictStatusActions.Set(ActionObjectType::Active, false);
    if (Animator* a = mAnimator.Get()) a->Play("Open", 0, 0);
    listObjectTakedamage.clear();
}

bool TrapController::IsSpike(const Collider2D* c) const {
    for (auto& s : spikesCollider)
        if (s.Get() == c) return true;
    return false;
}

bool TrapController::WasHurt(const GameObject* g) const {
    for (auto& h : listObjectTakedamage)
        if (h.Get() == g) return true;
    return false;
}

void TrapController::OnCollisionEnter2D(Collision2D& collision) {
    // The snap limit and the damage both grow with the size, and a flip does not count: at x scale
    // -2 the impulse must exceed 3 * 2 = 6, and a damage of 10 becomes 20.
    float size = std::fabs(transform()->localScale().x);
    if (!GetStateAction(ActionObjectType::Active)) {
        if (collision.rigidbody && collision.otherCollider == colliderTrap.Get() &&
            MaterialUtil::ContactImpulse(collision) > kSnapImpulse * size)
            Active();
    }
    // otherCollider is the trap's own side of the contact, while collision.gameObject is the
    // object that touched it.
    if (!isActiving || !IsSpike(collision.otherCollider)) return;
    GameObject* other = collision.gameObject;
    if (!other || WasHurt(other)) return;
    // Listed even when it has no IDamage, so an object touched by several spikes is handled once
    // per closing.
    listObjectTakedamage.emplace_back(other);
    Vector2 point = collision.contactCount() > 0 ? collision.GetContact(0).point : Vector2{};
    if (auto* d = other->GetComponent<IDamage>()) d->TakeDamage(damage * size, point, SourceTakeDamage::Bullet);
    if (auto* e = other->GetComponent<IEffectHuman>()) e->BleedingEffect(point, 4, 0.6f);
}

void TrapController::StartActiveAnimEvent() {
    // Cleared at the start of each closing, so an object hurt by the previous one can be hurt
    // again.
    listObjectTakedamage.clear();
    isActiving = true;
}

void TrapController::EndActiveAnimEvent() { isActiving = false; }

void TrapController::OnAnimationEvent(const std::string& function) {
    if (function == "StartActiveAnimEvent") StartActiveAnimEvent();
    else if (function == "EndActiveAnimEvent") EndActiveAnimEvent();
}

}  // namespace Tumbleworks
