/*
 * Runs a bomb from launch to burst. Active picks a burst height and starts a looping tween whose
 * update, Climb, pushes the body up and levels it until that height is passed. A hard nose hit
 * leads to the same ExplodeHere without waiting for the height. Explosion then works in a fixed
 * order: stop the climb, throw the pieces, apply the base blast, scatter the minis.
 * tweenDelayExplosion is the one handle to the climb, so OnDisable, a nose hit and Explosion kill
 * it.
 */
#include "world/ClusterBombController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "framework/GameMgr.h"
#include "framework/PrefabsMgr.h"
#include "framework/SimplePool.h"
#include "framework/TransformExtension.h"
#include "platform/assets/Instantiator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tweens.h"
#include "playfield/GameplayMgr.h"
#include "world/ExplosionBlast.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void ClusterBombController::DescribeType(ComponentTypeBuilder<ClusterBombController>& t) {
    t.Base<BaseExplosiveObject>();
}

void ClusterBombController::Awake() {
    BaseExplosiveObject::Awake();
    explosionPrefab = ExplosionBlast::LoadEffect(PrefabName::TomahawkExplosion);
    if (Transform* tail = TransformExtension::FindTransformRecursive(transform(), "effectTail"))
        goTail = tail->gameObject();
    if (Transform* h = TransformExtension::FindTransformRecursive(transform(), "headCollider"))
        headCollider = h->gameObject()->GetComponent<Collider2D>();
    trContainPartBreak = TransformExtension::FindTransformRecursive(transform(), "containPartBreak");
    pointExplosion = TransformExtension::FindTransformRecursive(transform(), "pointExplosion");
    soundFly = gameObject()->GetComponent<AudioSource>();
}

void ClusterBombController::OnEnable() {
    BaseExplosiveObject::OnEnable();
    // A bomb enabled again after a flight may still have its tail lit.
    if (GameObject* tail = goTail.Get()) tail->SetActive(false);
}

void ClusterBombController::OnDisable() {
    BaseExplosiveObject::OnDisable();
    KillFuse(tweenDelayExplosion);
}

void ClusterBombController::Active() {
    BaseExplosiveObject::Active();
    if (isActived) return;
    isActived = true;
    // Measured from where it starts: at y = 2 with a draw of 4.5 the bomb bursts above 6.5.
    targetHeightExplosion = Position().y + Random::Range(4.0f, 5.0f);
    if (AudioSource* s = soundFly.Get()) s->Play();
    if (GameObject* tail = goTail.Get()) tail->SetActive(true);
    // An older climb has to go before its handle is overwritten, or two would push the body at
    // once.
    KillFuse(tweenDelayExplosion);
    // The climb lasts until the burst: an empty call that loops, working every frame.
    tweenDelayExplosion = Tweens::Delay(5, [] {}).SetLoops(-1).OnUpdate([this] { Climb(); }).BindTo(this);
}

void ClusterBombController::Climb() {
    Rigidbody2D* body = mRigidbody2D.Get();
    if (!body) return;
    // Multiplying by mass makes the push an acceleration of 9.5 whatever the bomb weighs; a mass
    // of 2 gets a force of 19.
    body->AddForce(Vector2{0, 1} * (body->mass() * kThrust));
    body->SetRotation(LevelTurn(body->rotation(), kLevelShare));
    if (body->position().y > targetHeightExplosion) ExplodeHere();
}

void ClusterBombController::OnCollisionEnter2D(Collision2D& collision) {
    // isActived is not asked here, so a hard nose hit also bursts a bomb that was not launched.
    if (!headCollider || !HitAbove(collision, kNoseImpulse, headCollider.Get())) return;
    KillFuse(tweenDelayExplosion);
    ExplodeHere();
}

void ClusterBombController::Explosion(Vector2 posExplosion) {
    if (spent()) return;
    KillFuse(tweenDelayExplosion);
    PlaySound(SoundID::TomahawkExplosion);
    Vector2 centre = posExplosion;
    // The pieces and minis start from "pointExplosion" when that child exists, while the base
    // blast keeps posExplosion.
    if (Transform* p = pointExplosion.Get()) centre = {p->position().x, p->position().y};
    float spread = BlastScale() * 0.3f;
    ThrowPieces(centre);
    // The pieces lying in the radius are blasted as well; the minis come after, at rest.
    BaseExplosiveObject::Explosion(posExplosion);
    SpawnMinis(centre, spread);
}

void ClusterBombController::ThrowPieces(Vector2 centre) {
    Transform* container = trContainPartBreak.Get();
    GameMgr* game = GameMgr::instance;
    if (!container || !game || !game->prefabMgr) return;
    GameplayMgr* field = GameplayMgr::Current();
    static constexpr PrefabName kPieces[] = {PrefabName::ClusterBombPart1, PrefabName::ClusterBombPart2,
                                             PrefabName::ClusterBombPart3};
    static constexpr const char* kPoints[] = {"point1", "point2", "point3"};
    for (int i = 0; i < 3; ++i) {
        Transform* point = container->Find(kPoints[i]);
        auto prefab = ExplosionBlast::LoadEffect(kPieces[i]);
        // A missing point or prefab costs that one piece and leaves the others.
        if (!point || !prefab) continue;
        GameObject* piece = SimplePool::Spawn(prefab, point->position(), transform()->rotationZ());
        if (!piece) continue;
        piece->transform()->SetLocalScale(transform()->localScale());
        if (field) field->AddObjectToList(piece, PrefabKey(kPieces[i]));
        if (auto* body = piece->GetComponent<Rigidbody2D>()) ThrowPiece(body, point->position(), centre);
    }
}

// The explosion impulse as a velocity: a body just out of the pool has no shapes (and so no
// mass) until the next step, and would drop an impulse.
void ClusterBombController::ThrowPiece(Rigidbody2D* body, Vector3 at, Vector2 centre) {
    body->SetPosition({at.x, at.y});
    Vector2 d = Vector2{at.x, at.y} - centre;
    float dist = d.Magnitude();
    // Leaves out a piece lying on the centre, which has no direction, and one without mass; both
    // would divide by zero.
    if (dist < 1e-5f || body->mass() <= 0) return;
    float falloff = 1 - std::clamp(dist / kPieceRadius, 0.0f, 1.0f);
    // The push fades linearly to nothing at 5 units: a piece of mass 10 at distance 2 has falloff
    // 0.6 and gains 500 * 0.6 / 10 = 30 units a second away from the centre.
    body->SetVelocity(body->velocity() + d * (kPieceForce * falloff / (dist * body->mass())));
}

void ClusterBombController::SpawnMinis(Vector2 centre, float spread) {
    GameMgr* game = GameMgr::instance;
    if (!game || !game->prefabMgr) return;
    std::shared_ptr<const Template> prefab;
    // An invalid_argument from GetPrefab leaves prefab null, so the burst goes on without minis
    // instead of failing.
    try {
        prefab = game->prefabMgr->GetPrefab(ObjectID::MiniClusterBomb);
    } catch (const std::invalid_argument&) {
    }
    if (!prefab) return;
    GameplayMgr* field = GameplayMgr::Current();
    for (int i = 0; i < kMinis; ++i) {
        // With BlastScale 1 the spread is 0.3, so the minis start within 0.3 units of the centre.
        Vector2 at = centre + Random::InsideUnitCircle() * spread;
        GameObject* mini = Instantiator::Instantiate(*prefab, {at.x, at.y, 0}, 0);
        if (!mini) continue;
        if (auto* body = mini->GetComponent<Rigidbody2D>()) {
            body->SetVelocity({});
            body->SetAngularVelocity(0);
        }
        if (field) field->AddObjectToList(mini, PrefabKey(ObjectID::MiniClusterBomb));
    }
}

}  // namespace Tumbleworks
