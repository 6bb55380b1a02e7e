/*
 * Runs a held book through two kinds of routine. ieActive hovers the body over the owner and
 * starts a search every kSearchPeriod; one ieLightningFollowTarget per ball chases a target and
 * strikes it. dictLightningBallTarget ties each ball to its target and routine: FindLiveObjects
 * adds entries, and a ball's own routine, an eviction or a full clear removes them. HumanPickup
 * starts the work, while HumanDrop and OnDisable end it. With isAutoAttack off no balls are sent
 * and none strikes, yet those already out keep following.
 */
#include "weapons/MagicbookController.h"

#include <algorithm>
#include <cmath>

#include "framework/GameDataMgr.h"
#include "framework/GameMgr.h"
#include "framework/PrefabsMgr.h"
#include "framework/SimplePool.h"
#include "framework/TransformExtension.h"
#include "platform/assets/Instantiator.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Invariant.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/routine/Routines.h"
#include "platform/tween/Tweens.h"
#include "playfield/IDamage.h"
#include "playfield/IEffectHuman.h"
#include "playfield/IHumanController.h"
#include "playfield/ILiveObject.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
constexpr float kNearZero = 0.00001f;

// An object being destroyed can still be reached by pointer, so it counts as gone too.
bool Gone(const GameObject* g) { return !g || g->IsDestroying(); }

/// A bolt picture laid from `from` along v: one unit along its local up at scale 1.
void LayBolt(GameObject* bolt, Vector2 from, Vector2 v) {
    const float length = v.Magnitude();
    // The width strays from 1 only half as far as the length does, which keeps long bolts slim:
    // length 3 gives 1 - (1 - 3) * 0.5 = 2, and length 0.5 gives 0.75.
    const float k = 1 - (1 - length) * 0.5f;
    // The signed angle from world up to v.
    const float angle = length < kNearZero ? 0.0f : ToDegrees(std::atan2(-v.x, v.y));
    bolt->transform()->SetPosition({from.x, from.y, 0});
    bolt->transform()->SetRotationZ(angle);
    bolt->transform()->SetLocalScale({k, length, k});
}

// Changes the rotation alone, so the bolt keeps the place and length LayBolt gave it. The picture
// points up at angle 0, hence the negated x: v = (1, 0) gives atan2(-1, 0), or -90 degrees, a
// clockwise turn to the right. A near-zero v has no direction and changes nothing.
void TurnBolt(GameObject* bolt, Vector2 v) {
    if (v.Magnitude() < kNearZero) return;
    bolt->transform()->SetRotationZ(ToDegrees(std::atan2(-v.x, v.y)));
}
}  // namespace

void MagicbookController::DescribeType(ComponentTypeBuilder<MagicbookController>& t) { t.Base<BaseObjectController>(); }

void MagicbookController::Awake() {
    BaseObjectController::Awake();
    lightningBallPrefab = Resources::Load<Template>("Other/LightningCircle");
    if (!lightningBallPrefab || !lightningBallPrefab->valid()) {
        Log::Error(gameObject()->name + ": no ball template \"Other/LightningCircle\": it sends no balls");
        // Null now stands for a missing and an invalid template alike, so FindLiveObjects needs
        // one test.
        lightningBallPrefab = nullptr;
    }
    GameMgr* game = GameMgr::instance;
    const GameDataMgr::DataItem* row = game && game->gameDataMgr ? game->gameDataMgr->FindDataItem(objectID) : nullptr;
    // Without a row the radius and the ball limit keep their defaults of 0, and FindLiveObjects
    // returns at once.
    if (row) {
        radiusAttack = Invariant::ParseFloat(row->para1).value_or(0);
        auto most = Invariant::ParseInt32(row->para2);
        if (!most) Log::Warning(gameObject()->name + ": para2 is no whole number of balls: it sends none");
        maxLightningBall = most.value_or(0);
    }
    mAnimator = gameObject()->GetComponentInChildren<Animator>();
    PlayState("Default");
}

void MagicbookController::Start() {
    // Taken in hand in its first frame (a loaded map), the pick-up has cached it already.
    if (floating_) return;
    // A pin can call Settle before any pick-up; caching here gives it the body's own gravity to
    // write back instead of the field's default of 1.
    if (Rigidbody2D* body = mRigidbody2D.Get()) cacheGravityScale = body->gravityScale();
}

void MagicbookController::OnDisable() {
    // Ends the hover and the ball routines together before the balls are destroyed, so none of
    // them wakes up for a ball that is gone.
    Routines::StopAll(this);
    corouActive = {};
    RemoveAllBalls();
}

void MagicbookController::PlayState(const char* state) {
    if (Animator* anim = mAnimator.Get()) anim->Play(state);
}

Vector2 MagicbookController::Position() { return transform()->position(); }

void MagicbookController::StopFollow() {
    Routines::Stop(corouActive);
    corouActive = {};
}

void MagicbookController::Float() {
    Rigidbody2D* body = mRigidbody2D.Get();
    if (!body) return;
    // An unpin without a pin would otherwise cache the 0 set at the pick-up.
    if (!floating_) cacheGravityScale = body->gravityScale();
    floating_ = true;
    // Without gravity the book does not sink between the small steps ieActive makes.
    body->SetGravityScale(0);
    body->SetBodyType(RigidbodyType2D::Dynamic);
}

void MagicbookController::Settle() {
    Rigidbody2D* body = mRigidbody2D.Get();
    if (!body) return;
    Tweens::Kill(body);
    transform()->SetRotationZ(body->rotation());
    body->SetGravityScale(cacheGravityScale);
    // The real gravity is back on the body, so the next Float may cache it afresh.
    floating_ = false;
}

void MagicbookController::RemoveAllBalls() {
    for (BallEntry& e : dictLightningBallTarget) {
        Routines::Stop(e.routine);
        if (GameObject* ball = e.ball.Get()) Engine::Get().Destroy(ball);
    }
    dictLightningBallTarget.clear();
}

// Also sweeps out entries whose ball has vanished. That makes a null argument useful: a follow
// routine passes null when its own ball no longer exists.
void MagicbookController::RemoveBall(const GameObject* ball) {
    std::erase_if(dictLightningBallTarget, [ball](const BallEntry& e) { return e.ball.Get() == ball || !e.ball; });
}

void MagicbookController::HumanPickup(int layerHuman, IHumanController* humanScript) {
    BaseObjectController::HumanPickup(layerHuman, humanScript);
    // The interface is cross-cast to Component to reach the game object. If the cast gives null,
    // owner stays empty and ieActive holds the book where it is.
    auto* human = dynamic_cast<Component*>(humanScript);
    owner = human ? human->gameObject() : nullptr;
    TransformExtension::ChangeLayerChilds(transform(), layerHuman);
    Float();
    // A second pick-up without a drop would otherwise leave two follow routines moving the same
    // body.
    StopFollow();
    PlayState("Fly");
    isActived = true;
    corouActive = Routines::Start(this, ieActive());
    if (auto* sound = gameObject()->GetComponent<AudioSource>()) sound->Play();
}

void MagicbookController::HumanDrop() {
    BaseObjectController::HumanDrop();
    if (Rigidbody2D* body = mRigidbody2D.Get()) body->SetBodyType(RigidbodyType2D::Dynamic);
    StopFollow();
    Settle();
    isActived = false;
    isAutoAttack = false;
    PlayState("Default");
    // StopFollow ended only the hover; this ends the ball routines as well, before their balls are
    // removed.
    Routines::StopAll(this);
    RemoveAllBalls();
}

// Takes effect later: ieActive reads the flag at its next search and each ball at its next strike.
void MagicbookController::AutoAttack(bool isActive) { isAutoAttack = isActive; }

// A pin stops the hover and restores gravity but leaves isActived and the balls alone. The unpin
// reads isActived to tell a book in use, which must float again, from one lying free, which must
// not.
void MagicbookController::Pin(bool isPin) {
    BaseObjectController::Pin(isPin);
    if (isPin) {
        StopFollow();
        Settle();
        return;
    }
    if (!isActived) return;
    Float();
    StopFollow();
    corouActive = Routines::Start(this, ieActive());
}

Routine MagicbookController::ieActive() {
    float cntTime = 0;
    for (;;) {
        cntTime += Time::deltaTime();
        // Time beyond the period is dropped, not carried over: at 0.06 s a frame the sum passes
        // 0.2 on the fourth frame, at 0.24, and starts again from 0.
        if (cntTime > kSearchPeriod) {
            if (isAutoAttack) FindLiveObjects();
            cntTime = 0;
        }
        Rigidbody2D* body = mRigidbody2D.Get();
        GameObject* holder = owner.Get();
        if (body) {
            // Speed and spin are cleared every frame so that knocks do not build up against the
            // step below.
            body->SetAngularVelocity(0);
            body->SetVelocity({0, 0});
            body->SetRotation(0);
            if (!Gone(holder)) {
                Vector2 p = body->position(), to = Vector2(holder->transform()->position()) + kOverHead;
                // Covers one hundredth of the remaining gap each frame, so the book trails its
                // holder softly: a gap of 2 closes by 0.02.
                body->SetPosition(p + (to - p) * kFollowBook);
            }
        }
        co_await NextFrame();
    }
}

void MagicbookController::FindLiveObjects() {
    if (maxLightningBall <= 0 || !lightningBallPrefab) return;
    auto deadOrGone = [](const BallEntry& e) {
        Transform* t = e.target.Get();
        if (!t || Gone(t->gameObject())) return true;
        auto* live = t->gameObject()->GetComponent<ILiveObject>();
        return !live || live->IsDied();
    };
    // A full list whose targets are all alive ends the round here, before the physics query. One
    // dead or missing target is enough to let the search go on.
    if (static_cast<int>(dictLightningBallTarget.size()) >= maxLightningBall &&
        std::none_of(dictLightningBallTarget.begin(), dictLightningBallTarget.end(), deadOrGone))
        return;
    std::vector<Collider2D*> found;
    Physics2D::OverlapCircleAll(Position(), radiusAttack, found, Physics2D::defaultRaycastLayers);
    const GameObject* holder = owner.Get();
    for (Collider2D* c : found) {
        GameObject* g = c ? c->gameObject() : nullptr;
        if (Gone(g) || g == holder) continue;
        auto* live = g->GetComponent<ILiveObject>();
        if (!live || live->IsDied()) continue;
        // Entries are pushed inside this loop, so the test also catches a second collider on the
        // same object within one query.
        if (std::any_of(dictLightningBallTarget.begin(), dictLightningBallTarget.end(),
                        [g](const BallEntry& e) { return e.target && e.target->gameObject() == g; }))
            continue;
        if (static_cast<int>(dictLightningBallTarget.size()) >= maxLightningBall) {
            auto victim =
                dictLightningBallTarget.begin() + Random::Range(0, static_cast<int>(dictLightningBallTarget.size()));
            // The routine stops before its ball is destroyed, and the entry is erased last because
            // both calls read from it.
            Routines::Stop(victim->routine);
            if (GameObject* ball = victim->ball.Get()) Engine::Get().Destroy(ball);
            dictLightningBallTarget.erase(victim);
        }
        const Vector2 at = Position();
        GameObject* ball = Instantiator::Instantiate(*lightningBallPrefab, Vector3{at.x, at.y, 0}, 0);
        if (!ball) continue;
        Ref<GameObject> ballRef(ball);
        Ref<Transform> target(g->transform());
        BallEntry entry{ballRef, target, {}};
        // Listed with an empty handle before the routine starts, so that a routine ending at once
        // could still find its entry and remove it. The handle is then filled in by looking up the
        // ball, which simply matches nothing if the entry has gone.
        dictLightningBallTarget.push_back(entry);
        RoutineHandle routine = Routines::Start(this, ieLightningFollowTarget(ballRef, target));
        for (BallEntry& e : dictLightningBallTarget)
            if (e.ball.Get() == ball) e.routine = routine;
    }
}

// Holds its ball and target as Refs and resolves them again after each wait, since either may be
// destroyed between frames.
Routine MagicbookController::ieLightningFollowTarget(Ref<GameObject> ball, Ref<Transform> target) {
    float countdown = kFirstStrike;
    for (;;) {
        Transform* t = target.Get();
        GameObject* b = ball.Get();
        // The reach for keeping a target is wider than the search radius, so one hovering at the
        // edge is not dropped and found again: with a radius of 5 it is kept up to 6 from the
        // book.
        if (!t || Gone(t->gameObject()) || Gone(b) ||
            Vector2::Distance(t->position(), Position()) > radiusAttack * kReach) {
            RemoveBall(b);
            if (b && !b->IsDestroying()) Engine::Get().Destroy(b);
            co_return;
        }
        Vector2 p = b->transform()->position(), to = Vector2(t->position()) + offsetTarget;
        // Moves a twentieth of the gap per frame, so the ball slows as it closes in: 4 away, it
        // moves 0.2.
        p = p + (to - p) * kFollowBall;
        b->transform()->SetPosition({p.x, p.y, 0});
        countdown -= Time::deltaTime();
        // The countdown keeps cycling while auto attack is off, so skipped strikes are not saved
        // up.
        if (countdown < 0) {
            countdown = Random::Range(kStrikeMin, kStrikeMax);
            if (isAutoAttack) Strike(b, t);
        }
        co_await NextFrame();
    }
}

// Draws two bolts, book to ball and ball to target, then casts a ray from the ball to decide what
// is hurt. The two are independent: without the bolt prefab the damage still lands, and with no
// hit the bolts still show.
void MagicbookController::Strike(GameObject* ball, Transform* target) {
    ++strikes_;
    const Vector2 book = Position(), at = ball->transform()->position(), to = target->position();
    GameMgr* game = GameMgr::instance;
    auto prefab = game && game->prefabMgr ? game->prefabMgr->GetPrefab(PrefabName::LightningBolt) : nullptr;
    GameObject* first = prefab ? SimplePool::Spawn(prefab, {book.x, book.y, 0}) : nullptr;
    GameObject* second = prefab ? SimplePool::Spawn(prefab, {book.x, book.y, 0}) : nullptr;
    if (first) LayBolt(first, book, at - book);
    if (second) LayBolt(second, at, to - at);
    auto* live = target->gameObject()->GetComponent<ILiveObject>();
    const Vector2 aim = live ? Vector2(live->GetRandomPosBody()) : to;
    const Vector2 dir = aim - at;
    if (dir.Magnitude() < kNearZero) return;
    RaycastHit2D hit = Physics2D::Raycast(at, dir.Normalized(), kRayLength, Physics2D::defaultRaycastLayers);
    if (!hit || !hit.collider) return;
    // Kept as a Ref and tested again before the bleeding, because taking damage may destroy the
    // object. The ray's first hit is what suffers, and that need not be the target.
    Ref<GameObject> struck(hit.collider->gameObject());
    if (auto* d = struck->GetComponent<IDamage>()) d->TakeDamage(damage, hit.point, SourceTakeDamage::Bullet);
    if (struck)
        if (auto* e = struck->GetComponent<IEffectHuman>()) e->BleedingEffect(hit.point, 4, 0.9f);
    // The bolt was laid towards the target's position, while the ray aimed at a random body point,
    // so it is turned to the place actually struck.
    if (second) TurnBolt(second, hit.point - at);
}

}  // namespace Tumbleworks
