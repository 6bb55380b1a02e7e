/*
 * Flies a held weapon that hovers by its holder and darts at targets. Pick-up and unpinning switch
 * gravity off and start the ieActive routine; drop and pinning stop the routine and any running
 * strike, then restore the body. The routine alternates between easing towards an idle point and
 * launching Strike, whose path is carried by a separate tween. Damage is dealt in the trigger
 * callback, so it depends on contact and not on reaching the end of the path.
 */
#include "weapons/BaseHoverStriker.h"

#include <cmath>

#include "framework/TransformExtension.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/routine/Routines.h"
#include "platform/tween/Tweens.h"
#include "playfield/GameplayMgr.h"
#include "playfield/IDamage.h"
#include "playfield/IEffectHuman.h"
#include "playfield/IGeneralObject.h"
#include "playfield/IHumanController.h"
#include "playfield/ILiveObject.h"
#include "weapons/BulletHitMaterial.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
constexpr float kNearZero = 0.00001f;

/// The signed shortest turn from a to b, in degrees within [-180, 180).
float DeltaAngle(float a, float b) {
    // Adding 180 before the remainder and taking it off afterwards picks the short way round. From
    // 350 to 0 the remainder is -170, raised to 190, and less 180 that is a turn of 10 and not of
    // -350.
    float d = std::fmod(b - a + 180.0f, 360.0f);
    if (d < 0) d += 360.0f;
    return d - 180.0f;
}
}  // namespace

void BaseHoverStriker::Awake() {
    BaseObjectController::Awake();
    if (Transform* head = TransformExtension::FindTransformRecursive(transform(), "head"))
        headCollider = head->gameObject()->GetComponent<Collider2D>();
    if (Transform* trail = TransformExtension::FindTransformRecursive(transform(), "trail"))
        goTail = trail->gameObject();
    mainCollider = gameObject()->GetComponent<Collider2D>();
    if (!headCollider || !goTail)
        Log::Error(gameObject()->name + " lacks its \"head\" collider or its \"trail\": hits count at its centre");
    ShowTrail(false);
}

void BaseHoverStriker::Start() {
    // Taken in hand in its first frame (a loaded map), the pick-up has cached it already.
    if (floating_) return;
    if (Rigidbody2D* body = mRigidbody2D.Get()) cacheGravityScale = body->gravityScale();
}

Vector2 BaseHoverStriker::Position() const { return const_cast<BaseHoverStriker*>(this)->transform()->position(); }

void BaseHoverStriker::ShowTrail(bool show) {
    if (GameObject* tail = goTail.Get()) tail->SetActive(show);
}

void BaseHoverStriker::Float() {
    Rigidbody2D* body = mRigidbody2D.Get();
    if (!body) return;
    // A second switch-on (the menu's Active, then a pick-up) would cache the 0 it set itself.
    if (!floating_) cacheGravityScale = body->gravityScale();
    floating_ = true;
    body->SetGravityScale(0);
    body->SetBodyType(RigidbodyType2D::Dynamic);
}

void BaseHoverStriker::RestartFlight() {
    // Stopping first keeps a single routine moving the body; ieActive then resets its target and
    // timer.
    Routines::Stop(corouActive);
    corouActive = Routines::Start(this, ieActive());
}

void BaseHoverStriker::StopFlight() {
    Routines::Stop(corouActive);
    corouActive = {};
}

void BaseHoverStriker::Settle() {
    if (Collider2D* main = mainCollider.Get()) main->SetIsTrigger(false);
    Rigidbody2D* body = mRigidbody2D.Get();
    if (!body) return;
    // StopFlight ends only the routine; without this a strike's tween would go on moving the body.
    Tweens::Kill(body);
    transform()->SetRotationZ(body->rotation());
    body->SetGravityScale(cacheGravityScale);
    // The body has its real gravity again, so the next Float may cache it.
    floating_ = false;
}

void BaseHoverStriker::HumanPickup(int layerHuman, IHumanController* humanScript) {
    BaseObjectController::HumanPickup(layerHuman, humanScript);
    auto* human = dynamic_cast<Component*>(humanScript);
    // Set before RestartFlight, since ieActive reads the owner as it begins. It is null when the
    // holder is not a Component.
    owner = human ? human->gameObject() : nullptr;
    TransformExtension::ChangeLayerChilds(transform(), layerHuman);
    Float();
    ShowTrail(true);
    RestartFlight();
    isActived = true;
}

void BaseHoverStriker::HumanDrop() {
    BaseObjectController::HumanDrop();
    if (Rigidbody2D* body = mRigidbody2D.Get()) body->SetBodyType(RigidbodyType2D::Dynamic);
    ShowTrail(false);
    StopFlight();
    Settle();
    // Pin resumes the flight only while this is set, so unpinning a dropped weapon does not make
    // it take off.
    isActived = false;
    isAutoAttack = false;
}

// Contacts start or stop doing damage at once, while the choice of a target waits for the
// routine's next search.
void BaseHoverStriker::AutoAttack(bool isActive) { isAutoAttack = isActive; }

void BaseHoverStriker::Pin(bool isPin) {
    BaseObjectController::Pin(isPin);
    if (isPin) {
        ShowTrail(false);
        StopFlight();
        Settle();
        return;
    }
    if (!isActived) return;
    Float();
    ShowTrail(true);
    RestartFlight();
}

Transform* BaseHoverStriker::Search() {
    GameplayMgr* field = GameplayMgr::Current();
    GameObject* holder = owner.Get();
    if (!field || !holder) return nullptr;
    auto* live = holder->GetComponent<ILiveObject>();
    auto* general = holder->GetComponent<IGeneralObject>();
    // The holder has to supply both its team and its attack radius; otherwise there is no target
    // and the weapon only hovers.
    if (!live || !general) return nullptr;
    return field->FindNearestLiveObject(transform(), general->GetCurrentRadiusAttack(), holder, live->GetTeamType(),
                                        true);
}

Vector2 BaseHoverStriker::IdlePoint() {
    GameObject* holder = owner.Get();
    auto* live = holder ? holder->GetComponent<ILiveObject>() : nullptr;
    return live ? Vector2(live->GetRandomPosBody()) : targetPosIdle;
}

Routine BaseHoverStriker::ieActive() {
    trTarget = nullptr;
    cntTime = 0;
    fixedPosIdle = Position() + Vector2::Up() * 0.9f;
    if (GameObject* holder = owner.Get()) targetPosIdle = holder->transform()->position();
    else targetPosIdle = IdlePoint();
    for (;;) {
        cntTime += Time::deltaTime();
        // Target and idle point are renewed once per search period, not on every frame. cntTime
        // stands still during the wait after a strike, because the loop is suspended there.
        if (cntTime > kSearchPeriod) {
            trTarget = isAutoAttack ? Search() : nullptr;
            targetPosIdle = IdlePoint();
            cntTime = 0;
        }
        Rigidbody2D* body = mRigidbody2D.Get();
        if (Transform* target = trTarget.Get(); target && body) {
            Strike(target);
            co_await WaitForSeconds(kStrikeWait);
            trTarget = nullptr;
            // Fetched again because the body may have been destroyed during the wait.
            if ((body = mRigidbody2D.Get())) {
                Tweens::Kill(body);
                transform()->SetRotationZ(body->rotation());
            }
            co_await NextFrame();
            continue;
        }
        if (body) {
            // While hovering, the main collider is a trigger and blocks nothing; Strike and Settle
            // make it solid again.
            if (Collider2D* main = mainCollider.Get(); main && !main->isTrigger()) main->SetIsTrigger(true);
            // Hovering sets the position directly, and speed left over from a fall or a collision
            // would be added to it.
            body->SetAngularVelocity(0);
            body->SetVelocity({0, 0});
            if (GameObject* holder = owner.Get()) {
                // Equal signs of the two x scales give 0 and opposite signs 180: a holder at -1
                // with a weapon at 1 makes -1, hence 180.
                float facing = holder->transform()->localScale().x * transform()->localScale().x > 0 ? 0.0f : 180.0f;
                float now = body->rotation();
                body->SetRotation(now + DeltaAngle(now, facing) * kHoverTurn);
            } else {
                body->SetRotation(0);
            }
            Vector2 p = body->position();
            // Moves by kHoverFollow times the way that is left, so the step is in proportion to
            // the distance.
            body->SetPosition(p + (targetPosIdle - p) * kHoverFollow);
        }
        co_await NextFrame();
    }
}

void BaseHoverStriker::Strike(Transform* target) {
    Rigidbody2D* body = mRigidbody2D.Get();
    if (Collider2D* main = mainCollider.Get()) main->SetIsTrigger(false);
    const Vector2 p = Position(), t = target->position();
    const float d = Vector2::Distance(p, t);
    // A target on the same spot would mean dividing by zero, so dir and perp are zero vectors
    // then. Otherwise, from (0, 0) to (3, 4), d is 5, dir is (0.6, 0.8) and perp, the normal on
    // its right, is (0.8, -0.6).
    const Vector2 dir = d < kNearZero ? Vector2{} : (t - p) * (1.0f / d);
    const Vector2 perp{dir.y, -dir.x};
    auto* live = target->gameObject()->GetComponent<ILiveObject>();
    const Vector2 b = live ? Vector2(live->GetRandomPosBody()) : t;
    // Worked out once per strike, so a target that moves on afterwards is not followed.
    lastPath_ = StrikePath(p, dir, perp, d, b);
    ++strikes_;
    Tweens::Kill(body);
    // The callbacks hold this reference and not the raw pointer, because the body may be destroyed
    // while the tween runs.
    Ref<Rigidbody2D> ref(body);
    Tweens::Path(
        body, [ref] { return ref ? ref->position() : Vector2{}; },
        [ref](Vector2 v) {
            if (ref) ref->SetPosition(v);
        },
        [ref](float z) {
            if (ref) ref->SetRotation(z);
        },
        lastPath_, StrikeDuration(), PathLook{true, Vector2::Right()})
        .SetEase(Ease::Linear)
        .OnUpdate([this] {
            // Never drawn mirrored in flight.
            Vector3 s = transform()->localScale();
            if (s.x < 0) transform()->SetLocalScale({-s.x, s.y, s.z});
        })
        .BindTo(this);
}

void BaseHoverStriker::OnTriggerEnter2D(Collider2D* other) {
    if (fixedJointPin || !isAutoAttack || !other || !other->attachedRigidbody()) return;
    Ref<GameObject> hit(other->gameObject());
    Collider2D* head = headCollider.Get();
    const Vector2 at = head ? Vector2(head->transform()->position()) : Position();
    ++hits_;
    if (auto* damage = hit->GetComponent<IDamage>()) damage->TakeDamage(HitDamage(), at, SourceTakeDamage::Bullet);
    if (!hit) return;  // the damage may have taken it away
    if (auto* effect = hit->GetComponent<IEffectHuman>()) effect->BleedingEffect(at, 4, 0.9f);
    // Checked once more, since the bleeding effect may have removed the object as well.
    if (!hit || !hit->GetComponent<IGeneralObject>()) return;
    BulletHitMaterial::Show(BulletHitMaterial::Lookup(hit.Get(), BulletHitMaterial::DefaultRows(), {}), at);
}

}  // namespace Tumbleworks
