/*
 * Drives a homing bomb through a chain of tweens: search, follow, blink, then flash and removal.
 * OnEnable resets the bomb and starts the search; SearchTarget swaps that loop for the follow
 * loop, and touching a body part swaps it for the blink countdown. Active can also start the
 * countdown directly, with no target found. A set rigiTarget means the bomb is hunting, and the
 * tween handles are kept so that OnDisable can stop whatever is running.
 */
#include "world/PizzaCutBombController.h"

#include <vector>

#include "framework/LayermaskConfig.h"
#include "framework/TransformExtension.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tweens.h"
#include "playfield/GameplayMgr.h"
#include "playfield/IBodyPartController.h"
#include "playfield/IDamage.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
// A placed human moves its parts to a human layer of its own; the plain human layer alone would
// find only humans that got none.
uint32_t HumanLayers() {
    // Built on the first search and kept for the rest of the run, so the layers must be set up by
    // then. Human1 to Human13 and the team layers are added to the plain human mask.
    static const uint32_t mask = [] {
        uint32_t m = LayermaskConfig::maskHuman;
        for (int i = 1; i <= 13; ++i) m |= 1u << Layers::NameToLayer("Human" + std::to_string(i));
        for (int layer : LayermaskConfig::layerTeamHuman) m |= 1u << layer;
        return m;
    }();
    return mask;
}

void Show(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.Get()) o->SetActive(on);
}
}  // namespace

void PizzaCutBombController::DescribeType(ComponentTypeBuilder<PizzaCutBombController>& t) {
    t.Base<BaseObjectController>();
}

void PizzaCutBombController::Awake() {
    BaseObjectController::Awake();
    trContainLasers = TransformExtension::FindTransformRecursive(transform(), "containLasers");
    if (Transform* light = TransformExtension::FindTransformRecursive(transform(), "lightActive"))
        goLightActive = light->gameObject();
}

void PizzaCutBombController::OnEnable() {
    rigiTarget = nullptr;
    // Fire leaves the body static; a bomb enabled again has to be able to fly.
    if (Rigidbody2D* body = mRigidbody2D.Get()) body->SetBodyType(RigidbodyType2D::Dynamic);
    if (auto* own = gameObject()->GetComponent<Collider2D>()) own->SetEnabled(true);
    if (Transform* lasers = trContainLasers.Get()) lasers->gameObject()->SetActive(false);
    Show(goLightActive, false);
    Tweens::Kill(tweenFindTarget);
    // The delay comes before the first look, so a new bomb hunts nothing for its first 0.5 s.
    tweenFindTarget = Tweens::Delay(kSearchEvery, [this] { SearchTarget(); }).SetLoops(-1).BindTo(this);
}

// Every loop dies with the bomb, not only the search and the beams.
void PizzaCutBombController::OnDisable() {
    for (TweenHandle* h : {&sequenceActive, &tweenFindTarget, &tweenFollowTarget, &tweenBlinkLight}) {
        Tweens::Kill(*h);
        *h = {};
    }
}

bool PizzaCutBombController::SearchTarget() {
    std::vector<RaycastHit2D> hits;
    Vector3 p = transform()->position();
    // With no direction and a distance of 0 the cast does not travel: it reports what overlaps the
    // circle where the bomb is.
    Physics2D::CircleCastAll({p.x, p.y}, kSearchRadius, {}, hits, 0, HumanLayers());
    Rigidbody2D* found = nullptr;
    // The loop does not stop at a match, so the last body part in the list becomes the target;
    // distance is not compared.
    for (const RaycastHit2D& hit : hits)
        if (hit.rigidbody && hit.rigidbody->gameObject()->GetComponent<IBodyPartController>()) found = hit.rigidbody;
    if (!found) return false;
    rigiTarget = found;
    StartFollow();
    // This ends the loop whose callback is running, so a target once chosen is not replaced by a
    // later search.
    Tweens::Kill(tweenFindTarget);
    tweenFindTarget = {};
    return true;
}

void PizzaCutBombController::StartFollow() {
    Tweens::Kill(tweenFollowTarget);
    tweenFollowTarget = Tweens::Delay(kFollowEvery, [this] { Follow(); }).SetLoops(-1).BindTo(this);
}

void PizzaCutBombController::Follow() {
    Rigidbody2D* body = mRigidbody2D.Get();
    Rigidbody2D* target = rigiTarget.Get();
    if (!body || !target) return;
    Vector2 d = target->position() - body->position();
    float len = d.Magnitude();
    // On top of the target there is no direction to divide out; a zero vector makes the step below
    // slow the bomb down.
    Vector2 dir = len < 0.00001f ? Vector2{} : d * (1 / len);
    Vector2 v = body->velocity();
    // Each step closes 80% of the gap to the wanted velocity. From rest towards a target on the
    // right the speed goes 0, 4, 4.8, 4.96, nearing 5 without a jump.
    body->SetVelocity(v + (dir * kFollowSpeed - v) * 0.8f);
}

void PizzaCutBombController::OnCollisionEnter2D(Collision2D& collision) {
    // A bomb that is not hunting does not stick. As rigiTarget is cleared below, later contacts
    // cannot add a second joint.
    if (!rigiTarget || !collision.gameObject || !collision.gameObject->GetComponent<IBodyPartController>()) return;
    Tweens::Kill(tweenFollowTarget);
    tweenFollowTarget = {};
    auto* joint = gameObject()->AddComponent<FixedJoint2D>();
    joint->SetConnectedBody(collision.rigidbody);
    fixedJointConnectHuman = joint;
    // If the countdown is already running, Active returns early and the bomb sticks without
    // starting it afresh.
    Active();
    rigiTarget = nullptr;
}

void PizzaCutBombController::Active() {
    BaseObjectController::Active();
    if (dictStatusActions.Get(ActionObjectType::Active)) return;
    dictStatusActions.Set(ActionObjectType::Active, true);
    Tweens::Kill(tweenBlinkLight);
    // Six toggles at 0.2 s make a 1.2 s countdown. The light starts off, so it shows three flashes
    // and is off again when Fire runs.
    tweenBlinkLight = Tweens::Delay(kBlinkEvery,
                                    [this] {
                                        if (GameObject* light = goLightActive.Get())
                                            light->SetActive(!light->activeSelf());
                                    })
                          .SetLoops(kBlinks)
                          .OnComplete([this] { Fire(); })
                          .BindTo(this);
}

void PizzaCutBombController::SetBeamWidth(float width) {
    Transform* lasers = trContainLasers.Get();
    if (!lasers) return;
    for (int i = 0; i < lasers->childCount(); ++i) {
        Transform* beam = lasers->GetChild(i);
        Vector3 s = beam->localScale();
        // Width is the y scale alone. The x scale must be kept, because Fire reads it as the
        // beam's length.
        beam->SetLocalScale({s.x, width, s.z});
    }
}

void PizzaCutBombController::Fire() {
    // A static body is not moved by physics, so the beams stay where their rays were cast, and a
    // body part joined to the bomb is held to that spot.
    if (Rigidbody2D* body = mRigidbody2D.Get()) body->SetBodyType(RigidbodyType2D::Static);
    Transform* lasers = trContainLasers.Get();
    if (lasers) {
        lasers->gameObject()->SetActive(true);
        std::vector<RaycastHit2D> hits;
        for (int i = 0; i < lasers->childCount(); ++i) {
            Transform* beam = lasers->GetChild(i);
            Vector3 from = beam->position();
            // The ray starts at the beam's position and runs along its right side for its local x
            // scale: a scale of 3 reaches 3 units.
            Physics2D::RaycastAll({from.x, from.y}, beam->right(), hits, beam->localScale().x,
                                  LayermaskConfig::maskCanSelect);
            // Ref the hits first: a hurt object may break and take later ones with it.
            std::vector<std::pair<Ref<Transform>, Vector2>> struck;
            for (const RaycastHit2D& hit : hits) struck.emplace_back(hit.transform, hit.point);
            // Damage is dealt beam by beam, so an object crossed by two beams is hurt twice.
            for (auto& [t, point] : struck)
                if (Transform* tr = t.Get())
                    if (auto* d = tr->gameObject()->GetComponent<IDamage>())
                        d->TakeDamage(damage, point, SourceTakeDamage::Bullet);
        }
    }
    // The hits are already done, so the width from here on is for show; it starts at 0 to avoid
    // one frame at the template's width.
    SetBeamWidth(0);
    Tweens::Kill(sequenceActive);
    SequenceHandle seq = Tweens::Sequence();
    // The beams widen to 1.2 in 0.6 s and narrow to 0.5 in another 0.5 s, so the bomb is removed
    // 1.1 s after firing.
    seq.Append(Tweens::Float(0, 1.2f, 0.6f, [this](float w) { SetBeamWidth(w); }));
    seq.Append(Tweens::Float(1.2f, 0.5f, 0.5f, [this](float w) { SetBeamWidth(w); }));
    // It leaves the registry as it goes, so a spent bomb does not eat an undo.
    seq.OnComplete([this] {
        if (GameplayMgr* field = GameplayMgr::Current()) field->RemoveObjectToList(gameObject());
        Engine::Get().Destroy(gameObject());
    });
    seq.BindTo(this);
    sequenceActive = seq;
}

}  // namespace Tumbleworks
