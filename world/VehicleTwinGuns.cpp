/*
 * Aims and fires a vehicle's pair of guns, each held as a Gun record of references, angle limits
 * and timing. Setup fills the references, and Start runs a repeating tween that calls back into
 * the vehicle. AimAt turns a target into one clamped angle per gun. Step eases currentAngle toward
 * that angle and hands a ready gun to its fire callback. Shoot stamps lastTimeAttack, which Step
 * reads to space the shots, so a callback that leaves the stamp alone fires again on the next
 * Step. Mirror must follow a change of facing, because the angle limits are signed for one side.
 */
#include "world/VehicleTwinGuns.h"

#include <algorithm>
#include <cmath>

#include "framework/LayermaskConfig.h"
#include "framework/SimplePool.h"
#include "framework/TransformExtension.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "playfield/BaseObjectController.h"
#include "playfield/IBullet.h"
#include "playfield/ILiveObject.h"
#include "world/ExplosionBlast.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
constexpr float kSearchPeriod = 0.3f;

// A gun absent from the hierarchy keeps a null tr, which AimAt, Step and Shoot each test before
// use. Its bullet template is loaded all the same, since that does not depend on the transform.
void FindGun(VehicleTwinGuns::Gun& gun, Transform* root, const char* name, PrefabName bullet) {
    Transform* tr = TransformExtension::FindTransformRecursive(root, name);
    gun.tr = tr;
    gun.bullet = ExplosionBlast::LoadEffect(bullet);
    if (!tr) return;
    // The children are searched below the gun, not below root, because both guns use the same
    // child names and a search from root could return the other gun's child.
    if (Transform* m = TransformExtension::FindTransformRecursive(tr, "MuzzleParticle"))
        gun.muzzle = m->gameObject()->GetComponent<ParticleSystem>();
    gun.pointSpawn = TransformExtension::FindTransformRecursive(tr, "pointSpawnBullet");
    gun.sound = tr->gameObject()->GetComponent<AudioSource>();
    gun.animator = tr->gameObject()->GetComponent<Animator>();
}
}  // namespace

void VehicleTwinGuns::Setup(Transform* root, PrefabName mainBullet, PrefabName miniBullet) {
    FindGun(main, root, "mainGun", mainBullet);
    FindGun(mini, root, "mingun", miniBullet);
}

void VehicleTwinGuns::Start(Object* owner, std::function<void()> search, std::function<void()> aim) {
    // The old tween goes first: overwriting its handle would leave it running with nothing to stop
    // it by.
    Stop();
    target = nullptr;
    main.targetAngle = mini.targetAngle = 0;
    // One endlessly repeating delay carries both callbacks, so killing this single handle ends
    // searching and aiming together.
    tweenAutoAttack = Tweens::Delay(kSearchPeriod, std::move(search))
                          .SetEase(Ease::Linear)
                          .SetLoops(-1)
                          .OnUpdate(std::move(aim))
                          .BindTo(owner);
}

void VehicleTwinGuns::Stop() {
    Tweens::Kill(tweenAutoAttack);
    tweenAutoAttack = {};
}

bool VehicleTwinGuns::Running() const { return Tweens::IsPlaying(tweenAutoAttack); }

// The angle comes from atan2 of the cross and dot products of facing and d. Facing right, d = (1,
// 1) gives 45; facing left, d = (-1, 1) gives -45, so up is negative on the left. An xScale of 0
// counts as left.
float VehicleTwinGuns::ClampedAngle(Vector2 d, float xScale, float minAngle, float maxAngle) {
    Vector2 facing{xScale > 0 ? 1.0f : -1.0f, 0};
    float lengths = d.Magnitude();
    float angle = 0;
    // A target right on the gun has no direction; the angle stays 0 and is still clamped, so
    // limits of 10 to 40 would give 10.
    if (lengths >= 1e-15f) {
        float a = std::atan2(facing.x * d.y - facing.y * d.x, facing.x * d.x + facing.y * d.y);
        angle = a * 180.0f / 3.14159265358979f;
    }
    // std::clamp is undefined when its low bound exceeds its high one, so the limits are sorted
    // first.
    return std::clamp(angle, std::min(minAngle, maxAngle), std::max(minAngle, maxAngle));
}

bool VehicleTwinGuns::Beyond(float targetX, float pointX, float xScale) {
    return xScale > 0 ? targetX > pointX : targetX < pointX;
}

void VehicleTwinGuns::AimAt(Transform* newTarget, float xScale) {
    target = newTarget;
    // A null target is stored as well, which makes Step idle; the guns keep their last target
    // angles.
    if (!newTarget) return;
    auto* live = newTarget->gameObject()->GetComponent<ILiveObject>();
    for (Gun* g : {&main, &mini}) {
        Transform* tr = g->tr.Get();
        if (!tr) continue;
        // The body point is drawn anew for each gun, so the two may aim at different parts of one
        // target.
        Vector3 p = live ? live->GetRandomPosBody() : newTarget->position();
        Vector3 at = tr->position();
        g->targetAngle = ClampedAngle({p.x - at.x, p.y - at.y}, xScale, g->minAngle, g->maxAngle);
    }
}

// A gun that does not have the target ahead of its bullet point neither turns nor fires, and holds
// its angle.
void VehicleTwinGuns::Step(float xScale, float now, const std::function<void(Gun&)>& fire) {
    Transform* t = target.Get();
    if (!t || !t->gameObject()->activeInHierarchy()) return;
    float tx = t->position().x;
    auto turn = [&](Gun& g) {
        // The test uses the angle left by the previous call, before this turn. With approach 0.1
        // and tolerance 2, a gun at 0 aiming for 30 is off by 30, 27, 24.3 and so on, and comes
        // within tolerance after 26 turns. The share is per call and not scaled by elapsed time.
        if (now - g.lastTimeAttack > g.delay && std::fabs(g.currentAngle - g.targetAngle) < g.tolerance) fire(g);
        g.currentAngle += (g.targetAngle - g.currentAngle) * g.approach;
        if (Transform* tr = g.tr.Get()) tr->SetEulerAngles({0, 0, g.currentAngle});
    };
    auto beyond = [&](const Gun& g) {
        Transform* p = g.pointSpawn.Get();
        return p && Beyond(tx, p->position().x, xScale);
    };
    bool mainBeyond = beyond(main);
    if (mainBeyond) turn(main);
    if (miniOnlyWhenMainIdle ? (!mainBeyond && beyond(mini)) : beyond(mini)) turn(mini);
}

// Negating the limits also swaps them: -10 to 45 becomes -45 to 10. Each call flips them whatever
// newXScale is, so call this once per change of facing; a second call restores the old limits.
void VehicleTwinGuns::Mirror(float newXScale) {
    for (Gun* g : {&main, &mini}) {
        float lo = -g->maxAngle, hi = -g->minAngle;
        g->minAngle = lo;
        g->maxAngle = hi;
        if (Transform* p = g->pointSpawn.Get()) p->SetLocalEulerAngles({0, 0, newXScale > 0 ? 0.0f : 180.0f});
        if (ParticleSystem* m = g->muzzle.Get())
            m->transform()->SetLocalEulerAngles({newXScale > 0 ? 0.0f : 180.0f, -90, 90});
    }
}

void VehicleTwinGuns::Shoot(Gun& gun, GameObject* vehicle, Rigidbody2D* body, float damage, float now) {
    if (ParticleSystem* m = gun.muzzle.Get()) m->Play();
    Transform* point = gun.pointSpawn.Get();
    if (point && gun.bullet) {
        Vector3 p = point->position();
        if (GameObject* b = SimplePool::Spawn(gun.bullet, p, point->eulerAngles().z)) {
            int layer = vehicle->layer();
            const auto& teams = LayermaskConfig::layerTeamHuman;
            // The bullet gets the vehicle's layer only when it is one of the human team layers,
            // and -1 otherwise.
            bool team = std::find(teams.begin(), teams.end(), layer) != teams.end();
            std::vector<Ref<GameObject>> exclude;
            // Both guns are excluded, not just the firing one, as they sit close together on the
            // same vehicle.
            for (Gun* g : {&main, &mini})
                if (Transform* tr = g->tr.Get()) exclude.emplace_back(tr->gameObject());
            // The sign of the x scale holds the facing, so the bullet gets only its size.
            if (auto* bullet = b->GetComponent<IBullet>())
                bullet->StartMove(damage * gun.damageShare, std::fabs(vehicle->transform()->localScale().x),
                                  team ? layer : -1, exclude);
        }
    }
    // The push runs against the barrel and acts at the gun's position, so off the centre of mass
    // it also rotates the body.
    if (Transform* tr = gun.tr.Get(); tr && body) {
        Vector2 right = tr->right();
        Vector3 at = tr->position();
        body->AddForceAtPosition(right * -gun.recoil, {at.x, at.y});
    }
    // Stamped even when no bullet was spawned, so the delay holds in that case too.
    gun.lastTimeAttack = now;
    if (AudioSource* s = gun.sound.Get()) s->Play();
    if (Animator* a = gun.animator.Get()) a->Play("Attack", 0, 0);
}

}  // namespace Tumbleworks
