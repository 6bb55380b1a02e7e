/*
 * Runs a tracked vehicle made of three loosely coupled parts. The physics step reads two simulated
 * wheels and copies their turning to the decorative wheels and track strips. The twin guns run on
 * their own schedule, started by Active and stopped by Deactive or a break, calling Search to pick
 * a target and AimAndFire to shoot. Health feeds the break: damage goes through SetHealth, and a
 * broken tank refuses to start its guns again. Awake must find the parts and configure the guns
 * before the rest can work.
 */
#include "world/TankT90Controller.h"

#include <cmath>

#include "framework/TransformExtension.h"
#include "platform/core/GameObject.h"
#include "platform/core/Invariant.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/GameplayMgr.h"
#include "world/ExplosionBlast.h"

using namespace Platform;
using VexaFramework::TransformExtension;

namespace Tumbleworks {

namespace {
const char* const kWheels[] = {"midWheel0", "midWheel1", "midWheel2", "midWheel3",
                               "midWheel4", "midWheel5", "backWheel", "frontWheel"};
const char* const kChains[] = {"midChain", "frontChain", "backChain"};

// Gives null both when the child is missing and when it has no body, so callers need just one
// check.
Rigidbody2D* BodyOf(Transform* root, const char* name) {
    Transform* t = TransformExtension::FindTransformRecursive(root, name);
    return t ? t->gameObject()->GetComponent<Rigidbody2D>() : nullptr;
}
}  // namespace

void TankT90Controller::DescribeType(ComponentTypeBuilder<TankT90Controller>& t) {
    t.Base<BaseVehicleController>();
    t.Field("minAngleMainGun", &TankT90Controller::minAngleMainGun);
    t.Field("maxAngleMainGun", &TankT90Controller::maxAngleMainGun);
    t.Field("minAngleMiniGun", &TankT90Controller::minAngleMiniGun);
    t.Field("maxAngleMiniGun", &TankT90Controller::maxAngleMiniGun);
}

void TankT90Controller::Awake() {
    constanceForce2D = nullptr;
    rigiMidWheelFirst = BodyOf(transform(), "midWheelFirst");
    rigiMidWheelLast = BodyOf(transform(), "midWheelLast");
    for (const char* n : kWheels)
        if (Transform* w = TransformExtension::FindTransformRecursive(transform(), n)) trWheels.emplace_back(w);
    // The list holds the first child of each chain, not the chain itself, because the strip slides
    // inside its parent. A chain without children is skipped.
    for (const char* n : kChains)
        if (Transform* c = TransformExtension::FindTransformRecursive(transform(), n); c && c->childCount() > 0)
            trChains.emplace_back(c->GetChild(0));
    guns.Setup(transform(), PrefabName::BulletNavalTurret, PrefabName::BulletAk47);
    // The limits, delays and recoils are copied once here, so changing these fields after Awake
    // does not reach the guns.
    guns.main.minAngle = minAngleMainGun;
    guns.main.maxAngle = maxAngleMainGun;
    guns.mini.minAngle = minAngleMiniGun;
    guns.mini.maxAngle = maxAngleMiniGun;
    guns.main.delay = delaySpawnBulletMainGun;
    guns.mini.delay = delaySpawnBulletMiniGun;
    guns.main.approach = 0.02f;
    guns.mini.approach = 0.1f;
    guns.main.tolerance = guns.mini.tolerance = 2;
    guns.main.recoil = forceImpulseMainGun;
    guns.mini.recoil = forceImpulseMiniGun;
    guns.mini.damageShare = 0.1f;
    guns.miniOnlyWhenMainIdle = true;
    pointFindTarget = TransformExtension::FindTransformRecursive(transform(), "pointFindTarget");
    // The marker's local x doubles as the search radius; without a marker the field's default
    // stays.
    if (Transform* p = pointFindTarget.Get()) radiusAutoAttack = p->localPosition().x;
    if (Transform* b = TransformExtension::FindTransformRecursive(transform(), "breakEffect")) {
        breakEffect = b->gameObject();
        b->gameObject()->SetActive(false);
    }
    BaseVehicleController::Awake();
    currentHealth = ExplosionBlast::Para(objectID, 4);
}

void TankT90Controller::CreateMainHighlightObject() {
    std::vector<SpriteRenderer*> sprites = gameObject()->GetComponentsInChildren<SpriteRenderer>(true);
    for (SpriteRenderer* r : sprites) {
        bool strip = false;
        // The sliding track strips get no highlight copy. They are looked up by name again here,
        // so this does not depend on trChains being filled.
        for (const char* n : kChains)
            if (Transform* c = TransformExtension::FindTransformRecursive(transform(), n); c && c->childCount() > 0)
                strip = strip || r->transform() == c->GetChild(0);
        if (strip) continue;
        if (GameObject* h = CreateHighLightSprite(r)) {
            // Copies start hidden; ShowHighLight and HideHighLight work on this list.
            h->SetActive(false);
            goHightLightChilds.emplace_back(h);
        }
    }
}

void TankT90Controller::OnEnable() {
    BaseVehicleController::OnEnable();
    // Starts from the wheels' present rotation, so turning that happened while the tank was
    // disabled does not show up as one big jump in the first step.
    if (Rigidbody2D* w = rigiMidWheelFirst.Get()) cacheLastRotationFirstWheel = w->rotation();
    if (Rigidbody2D* w = rigiMidWheelLast.Get()) cacheLastRotationLastWheel = w->rotation();
}

void TankT90Controller::FixedUpdate() { TrackStep(); }

void TankT90Controller::TrackStep() {
    Rigidbody2D* first = rigiMidWheelFirst.Get();
    Rigidbody2D* last = rigiMidWheelLast.Get();
    // Compares each wheel with its rotation from the step before; the last delta goes in as well.
    // Both caches must still hold the old values here, which is why they are refreshed at the end.
    deltaAngleWheel = TrackDelta(first, last, cacheLastRotationFirstWheel, cacheLastRotationLastWheel, deltaAngleWheel);
    for (auto& w : trWheels)
        if (Transform* t = w.Get()) t->SetLocalEulerAngles({0, 0, t->localRotationZ() + deltaAngleWheel});
    for (auto& c : trChains)
        if (Transform* t = c.Get()) {
            Vector3 p = t->localPosition();
            // The factor turns degrees into local distance: a delta of 10 degrees slides a strip
            // by about 0.026.
            t->SetLocalPosition({p.x + deltaAngleWheel * mappingWheelAndChain, p.y, p.z});
        }
    // At the default mark of 0.54 a strip snaps back after about 206 degrees of net turning, in
    // either direction. The first strip decides for all of them, since they slide by the same
    // delta and must stay aligned.
    if (!trChains.empty())
        if (Transform* t = trChains[0].Get(); t && std::fabs(t->localPosition().x) >= markResetChain)
            for (auto& c : trChains)
                if (Transform* s = c.Get()) s->SetLocalPosition({0, 0, 0});
    if (first) cacheLastRotationFirstWheel = first->rotation();
    if (last) cacheLastRotationLastWheel = last->rotation();
}

void TankT90Controller::TakeDamage(float _damage, Vector2, SourceTakeDamage) { SetHealth(currentHealth - _damage); }

// Health is not clamped: 20 less a hit of 30 is stored as -10. Setting a positive value later does
// not undo a break, as isBreaked stays set.
void TankT90Controller::SetHealth(float value) {
    currentHealth = value;
    if (value <= 0) BreakTank();
}

// Entry point for damage, guarded so that further hits on a wreck do not run the break again.
// Loading a saved state calls Break directly instead.
void TankT90Controller::BreakTank() {
    if (isBreaked) return;
    Break();
}

void TankT90Controller::Break() {
    // The guns stop first, and the flag then keeps StartAutoAttack from restarting them when a
    // broken tank is activated.
    StopAutoAttack();
    isBreaked = true;
    if (GameObject* e = breakEffect.Get()) e->SetActive(true);
}

void TankT90Controller::Active() {
    BaseVehicleController::Active();
    StartAutoAttack();
}

void TankT90Controller::Deactive() {
    BaseVehicleController::Deactive();
    StopAutoAttack();
}

void TankT90Controller::Flip() {
    BaseVehicleController::Flip();
    // The guns take their facing from the sign of the x scale, so this has to follow the base flip
    // that changes it.
    guns.Mirror(transform()->localScale().x);
}

void TankT90Controller::Resize(float _scale) {
    BaseVehicleController::Resize(_scale);
    // The radius grows with the body: a marker at 8, an initial scale of 1 and a current scale of
    // -1.5 give 12. The absolute value keeps it positive for a mirrored tank, and the zero check
    // avoids a division by zero.
    if (Transform* p = pointFindTarget.Get(); p && initScaleObject != 0)
        radiusAutoAttack = p->localPosition().x * std::fabs(transform()->localScale().x) / initScaleObject;
}

void TankT90Controller::ShowHighLight(Color colorOverlay) { ShowChildHighLights(goHightLightChilds, colorOverlay); }

void TankT90Controller::HideHighLight() { HideChildHighLights(goHightLightChilds); }

std::vector<ParaValue> TankT90Controller::GetParasObject() {
    // The order is part of the save format and must match what SetParasObject restores. Scale is
    // taken from y, because the sign of x carries the facing.
    return {isBreaked, transform()->localScale().y, currentHealth};
}

void TankT90Controller::SetParasObject(const std::vector<std::string>& paras, const ModelObjectData&) {
    if (!RestoreBrokenSizeAndHealth(paras, currentHealth)) return;
    // At or below 0 the break runs in full even though the first value already marked it.
    if (currentHealth <= 0) Break();
}

void TankT90Controller::StartAutoAttack() {
    if (isBreaked) return;
    guns.Start(
        this, [this] { Search(); }, [this] { AimAndFire(); });
}

void TankT90Controller::StopAutoAttack() { guns.Stop(); }

void TankT90Controller::Search() {
    GameplayMgr* field = GameplayMgr::Current();
    // Without the marker the search is centred on the tank itself.
    Transform* centre = pointFindTarget ? pointFindTarget.Get() : transform();
    Transform* target =
        field ? field->FindNearestLiveObject(centre, radiusAutoAttack, static_cast<const GameObject*>(nullptr),
                                             TeamLivingType::None, true)
              : nullptr;
    // The result is passed on even when it is null, so the guns also learn that there is no
    // target.
    guns.AimAt(target, transform()->localScale().x);
}

void TankT90Controller::AimAndFire() {
    guns.Step(transform()->localScale().x, Time::time(), [this](VehicleTwinGuns::Gun& g) {
        // The callback gets the gun by reference, so comparing addresses tells which of the two
        // members is due.
        if (&g == &guns.main) MaingunAttack();
        else MinigunAttack();
    });
}

void TankT90Controller::MaingunAttack() {
    // Checked here as well because this method is public and can be called without the auto attack
    // running.
    if (isBreaked) return;
    guns.Shoot(guns.main, gameObject(), mRigidbody2D.Get(), damage, Time::time());
}

void TankT90Controller::MinigunAttack() {
    if (isBreaked) return;
    guns.Shoot(guns.mini, gameObject(), mRigidbody2D.Get(), damage, Time::time());
}

}  // namespace Tumbleworks
