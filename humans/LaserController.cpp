/*
 * Runs the whole beam from one endless tween: each completed loop calls TakeDamageTick, and each
 * tween update calls UpdateBeam. Both build their ray with Ray but cast separately, the tick
 * against the selectable layers and the drawing against every layer, so the drawn beam can stop at
 * something the tick ignores. Active starts the tween; Deactive, OnDisable and OnDestroy kill it.
 * Awake must have found the descendants before the beam can do anything.
 */
#include "humans/LaserController.h"

#include <cmath>
#include <optional>

#include "framework/AudioMgr.h"
#include "framework/GameMgr.h"
#include "framework/GeneralVariables.h"
#include "framework/LayermaskConfig.h"
#include "framework/PrefabsMgr.h"
#include "framework/SimplePool.h"
#include "framework/TransformExtension.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tweens.h"
#include "playfield/IDamage.h"
#include "playfield/IEffectHuman.h"
#include "playfield/IGeneralObject.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
// One row per material; an empty spark or sound means that nothing is spawned or played for it.
struct MaterialLook {
    MaterialType material;
    std::optional<PrefabName> spark;
    std::optional<SoundID> sound;
};
// What the beam shows and sounds like on each material.
constexpr MaterialLook kHitLooks[] = {
    {MaterialType::Meat, PrefabName::BloodSpark, std::nullopt},
    {MaterialType::Plastic, PrefabName::PlasticSpark, std::nullopt},
    {MaterialType::Wood, PrefabName::WoodSpark, SoundID::WallHit},
    {MaterialType::Metal, PrefabName::MetalSpark, SoundID::SteelHit},
    {MaterialType::Concrete, PrefabName::BrickSpark, SoundID::WallHit},
    {MaterialType::Fabric, PrefabName::BrickSpark, std::nullopt},
    {MaterialType::Snow, PrefabName::SnowSpark, SoundID::WallHit},
};

// Without a game manager or its variables the game counts as running, so the beam can still be
// switched on.
bool Paused() {
    GameMgr* game = GameMgr::instance;
    return game && game->generalVariables && game->generalVariables->isPauseGame;
}

void ShowHit(GameObject* hit, Vector2 point) {
    LaserController::HitLook look = LaserController::LookOf(hit);
    GameMgr* game = GameMgr::instance;
    if (!game) return;
    if (look.spark && game->prefabMgr)
        if (auto prefab = game->prefabMgr->GetPrefab(*look.spark)) SimplePool::Spawn(prefab, {point.x, point.y, 0});
    if (look.sound && game->audioMgr) game->audioMgr->PlaySound(*look.sound, false);
}

void Show(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.Get()) o->SetActive(on);
}
}  // namespace

// Wood, for example, gives WoodSpark with WallHit, while Meat gives BloodSpark and no sound. A
// material without a row falls through to the empty look.
LaserController::HitLook LaserController::LookOf(GameObject* hit) {
    auto* general = hit ? hit->GetComponent<IGeneralObject>() : nullptr;
    if (!general) return {PrefabName::BrickSpark, std::nullopt};
    MaterialType m = general->GetMaterialObject();
    for (const MaterialLook& look : kHitLooks)
        if (look.material == m) return {look.spark, look.sound};
    return {};
}

void LaserController::DescribeType(ComponentTypeBuilder<LaserController>& t) {
    t.Field("forcePush", &LaserController::forcePush);
}

void LaserController::Awake() {
    auto find = [this](const char* name) { return TransformExtension::FindTransformRecursive(transform(), name); };
    trLaser = find("contain");
    if (Transform* end = find("particleEnd")) particleEnd = end->gameObject();
    if (Transform* head = find("particleHead")) particleHead = head->gameObject();
    soundLaserLoop = gameObject()->GetComponent<AudioSource>();
}

void LaserController::OnDisable() {
    Tweens::Kill(tweenTakeDamage);
    tweenTakeDamage = {};
}

void LaserController::OnDestroy() { OnDisable(); }

// The damage, distance and push are read on each tick and so change a running beam at once. The
// delay is read only when Active builds the tween, so a new one waits for the next Active.
void LaserController::SetPara(float _damage, float delayTakedamage, float maxdistanceAttack, float _forcePush) {
    damage = _damage;
    delayTakeDamage = delayTakedamage;
    maxDistance = maxdistanceAttack;
    forcePush = _forcePush;
}

void LaserController::Resize(float scale) {
    for (const Ref<GameObject>& g : {particleHead, particleEnd})
        if (GameObject* o = g.Get()) o->transform()->SetLocalScale({scale, scale, scale});
}

void LaserController::Active() {
    if (AudioSource* sound = soundLaserLoop.Get()) sound->Play();
    // Paused: only the hum; the beam waits for the next on phase.
    if (Paused()) return;
    if (Transform* beam = trLaser.Get()) beam->gameObject()->SetActive(true);
    // A second Active without a Deactive would otherwise leave two loops running and double the
    // damage.
    Tweens::Kill(tweenTakeDamage);
    // The first tick comes after one full delay, not at once; a delay of 0.1 gives about ten ticks
    // a second.
    tweenTakeDamage = Tweens::Delay(delayTakeDamage, [this] { TakeDamageTick(); })
                          .SetLoops(-1)
                          .OnUpdate([this] { UpdateBeam(); })
                          .BindTo(this);
}

void LaserController::Deactive() {
    Tweens::Kill(tweenTakeDamage);
    tweenTakeDamage = {};
    if (AudioSource* sound = soundLaserLoop.Get()) sound->Stop();
    if (Transform* beam = trLaser.Get()) beam->gameObject()->SetActive(false);
}

// Uses the world scale, so mirroring a parent turns the beam round as well.
float LaserController::Facing() const { return transform()->lossyScale().x > 0 ? 1.0f : -1.0f; }

// On false neither output has been written, so callers must return before they use them.
bool LaserController::Ray(Vector2& origin, Vector2& direction) const {
    Transform* beam = trLaser.Get();
    if (!beam) return false;
    Vector3 p = beam->position();
    origin = {p.x, p.y};
    direction = beam->right() * Facing();
    return true;
}

void LaserController::TakeDamageTick() {
    Vector2 origin, direction;
    if (!Ray(origin, direction)) return;
    RaycastHit2D hit = Physics2D::Raycast(origin, direction, maxDistance, LayermaskConfig::maskCanSelect);
    if (!hit) return;
    // Held as a Ref because TakeDamage or BleedingEffect may destroy the object; the checks
    // between the steps depend on it. The body gets its own Ref for the same reason.
    Ref<GameObject> target(hit.collider->gameObject());
    // Its bearer, and the bearer's team while it has one, stand on this layer.
    if (target->layer() == gameObject()->layer()) return;
    Ref<Rigidbody2D> body(hit.rigidbody);
    // Counts after the layer test, so things on the beam's own layer are left out, but a target
    // without IDamage still counts.
    ++hits_;
    if (auto* d = target->GetComponent<IDamage>()) d->TakeDamage(damage, hit.point, SourceTakeDamage::Bullet);
    if (!target) return;  // the damage may have taken it away
    if (auto* e = target->GetComponent<IEffectHuman>()) e->BleedingEffect(hit.point, 4, 0.9f);
    if (!target) return;
    ShowHit(target.Get(), hit.point);
    // With a push of 600, a beam facing right applies +600 along the local right axis and a
    // mirrored one -600. Applied at the hit point, the force can also spin the body.
    if (Rigidbody2D* b = body.Get()) b->AddForceAtPosition(transform()->right() * (forcePush * Facing()), hit.point);
}

void LaserController::UpdateBeam() {
    Vector2 origin, direction;
    if (!Ray(origin, direction)) return;
    RaycastHit2D hit = Physics2D::Raycast(origin, direction, maxDistance);
    // A first hit on the beam's own layer does not stop the drawing: the beam takes its full
    // length and the end particle is hidden.
    bool stops = hit && hit.collider->gameObject()->layer() != gameObject()->layer();
    float length = stops ? (hit.point - origin).Magnitude() : maxDistance;
    Show(particleEnd, stops);
    if (stops)
        if (GameObject* end = particleEnd.Get()) end->transform()->SetPosition({hit.point.x, hit.point.y, 0});
    Transform* beam = trLaser.Get();
    float sx = std::fabs(transform()->lossyScale().x);
    // A zero scale would make the division below fail, so the beam then keeps its last length.
    if (!beam || sx <= 0) return;
    Vector3 s = beam->localScale();
    // The parent's scale is divided out because it multiplies the local one: a length of 6 under a
    // scale of 2 needs a local x of 3.
    beam->SetLocalScale({length / sx, s.y, s.z});
}

}  // namespace Tumbleworks
