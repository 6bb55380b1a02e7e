/*
 * Drives two self-propelled explosives that share a pattern: Active shows the tail, plays the
 * sound and starts a tween whose update callback pushes the body. They differ in what ends the
 * flight. The tomahawk's tween loops until its head collider hits hard enough, while the
 * firework's tween is itself the fuse and blasts when it completes. Both keep the tween in
 * tweenDelayExplosion, which must be killed when the object is disabled.
 */
#include "world/TomahawkController.h"

#include "framework/TransformExtension.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tweens.h"
#include "world/ExplosionBlast.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
GameObject* Child(Transform* root, const char* name) {
    Transform* t = TransformExtension::FindTransformRecursive(root, name);
    return t ? t->gameObject() : nullptr;
}
// Accepts an empty reference, so a prefab without a tail still works.
void Show(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.Get()) o->SetActive(on);
}
}  // namespace

void TomahawkController::DescribeType(ComponentTypeBuilder<TomahawkController>& t) { t.Base<BaseExplosiveObject>(); }

void TomahawkController::Awake() {
    BaseExplosiveObject::Awake();
    explosionPrefab = ExplosionBlast::LoadEffect(PrefabName::TomahawkExplosion);
    goTail = Child(transform(), "effectTail");
    if (GameObject* h = Child(transform(), "headCollider")) headCollider = h->GetComponent<Collider2D>();
    soundFly = gameObject()->GetComponent<AudioSource>();
}

void TomahawkController::OnEnable() {
    BaseExplosiveObject::OnEnable();
    Show(goTail, false);
}

void TomahawkController::OnDisable() {
    BaseExplosiveObject::OnDisable();
    // Ends the thrust; the loop has no end of its own, so a disabled tomahawk would otherwise keep
    // its tween.
    KillFuse(tweenDelayExplosion);
}

void TomahawkController::Active() {
    BaseExplosiveObject::Active();
    if (isActived) return;
    isActived = true;
    if (AudioSource* s = soundFly.Get()) s->Play();
    Show(goTail, true);
    // Drops an earlier tween before its handle is overwritten; two running at once would double
    // the thrust.
    KillFuse(tweenDelayExplosion);
    // The thrust lasts until the blast: an empty call that loops, pushing every frame.
    tweenDelayExplosion = Tweens::Delay(5, [] {})
                              .SetLoops(-1)
                              .OnUpdate([this] {
                                  if (Rigidbody2D* body = mRigidbody2D.Get())
                                      body->AddForce(transform()->up() * (body->mass() * kThrust));
                              })
                              .BindTo(this);
}

void TomahawkController::OnCollisionEnter2D(Collision2D& collision) {
    // A hit counts when it passes the impulse threshold on the head collider; knocks on the body
    // or tail do not set it off. With no head collider found, collisions are ignored altogether.
    if (!headCollider || !HitAbove(collision, kNoseImpulse, headCollider.Get())) return;
    // The thrust stops before the blast, so no further push reaches a body that has already gone
    // off.
    KillFuse(tweenDelayExplosion);
    ExplodeHere();
}

void TomahawkController::Explosion(Vector2 posExplosion) {
    if (spent()) return;
    BaseExplosiveObject::Explosion(posExplosion);
    PlaySound(SoundID::TomahawkExplosion);
}

void FireworkController::DescribeType(ComponentTypeBuilder<FireworkController>& t) { t.Base<BaseExplosiveObject>(); }

void FireworkController::Awake() {
    BaseExplosiveObject::Awake();
    explosionPrefab = ExplosionBlast::LoadEffect(PrefabName::FireworkExplosion);
    goTail = Child(transform(), "effectTail");
    soundActive = gameObject()->GetComponent<AudioSource>();
}

void FireworkController::OnEnable() {
    BaseExplosiveObject::OnEnable();
    Show(goTail, false);
}

void FireworkController::OnDisable() {
    BaseExplosiveObject::OnDisable();
    // The fuse is still pending if the firework is disabled in flight; killing it prevents a late
    // blast.
    KillFuse(tweenDelayExplosion);
}

void FireworkController::Active() {
    BaseExplosiveObject::Active();
    if (isActived) return;
    isActived = true;
    if (AudioSource* s = soundActive.Get()) s->Play();
    Show(goTail, true);
    KillFuse(tweenDelayExplosion);
    // The random delay makes fireworks lit together burst at slightly different moments.
    tweenDelayExplosion = Tweens::Delay(Random::Range(1.1f, 1.6f), [this] { ExplodeHere(); })
                              .OnUpdate([this] {
                                  Rigidbody2D* body = mRigidbody2D.Get();
                                  GameObject* tail = goTail.Get();
                                  if (!body) return;
                                  // Pushing at the tail rather than the centre of mass can also
                                  // turn the body, so the flight may curve. Without a tail the
                                  // force acts at the object's own position.
                                  Vector3 at = tail ? tail->transform()->position() : transform()->position();
                                  body->AddForceAtPosition(transform()->up() * (body->mass() * kThrust), {at.x, at.y});
                              })
                              .BindTo(this);
}

void FireworkController::Explosion(Vector2 posExplosion) {
    // Checked before the base call, so a repeated blast does not play the sound again.
    if (spent()) return;
    BaseExplosiveObject::Explosion(posExplosion);
    PlaySound(SoundID::FireworkExplosion);
}

}  // namespace Tumbleworks
