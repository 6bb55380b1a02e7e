/*
 * Lets a held blaster attach itself to a matching body part, fire repeatedly and apply ray hits. A
 * collision or a saved wearer leads to ApplyAccessoryToHuman, which asks the part to accept the
 * weapon and records the answer in isHumanHolding. That flag then governs flipping, wearer checks
 * and saving. HoldActive repeats Active until StopHoldActive or disabling ends it.
 */
#include "weapons/BaseWornBlaster.h"

#include <cmath>

#include "framework/TransformExtension.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tweens.h"
#include "playfield/GameplayMgr.h"
#include "playfield/IBodyPartController.h"
#include "playfield/IDamage.h"
#include "playfield/IEffectHuman.h"
#include "playfield/IPartOfBigObject.h"
#include "weapons/BulletHitMaterial.h"
#include "weapons/WeaponUtil.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
// A loop period of zero would call back without end within one frame.
constexpr float kMinLoopPeriod = 0.01f;
// The camera beam leaves no spark on cloth; the laser's sparks are the projectiles' own.
constexpr BulletHitMaterial::Row kCameraRows[] = {
    {MaterialType::None, std::nullopt, std::nullopt},
    {MaterialType::Meat, PrefabName::BloodSpark, std::nullopt},
    {MaterialType::Plastic, PrefabName::PlasticSpark, std::nullopt},
    {MaterialType::Wood, PrefabName::WoodSpark, SoundID::WallHit},
    {MaterialType::Metal, PrefabName::MetalSpark, SoundID::SteelHit},
    {MaterialType::Concrete, PrefabName::BrickSpark, SoundID::WallHit},
    {MaterialType::Fabric, std::nullopt, std::nullopt},
    {MaterialType::Snow, PrefabName::SnowSpark, SoundID::WallHit},
};
}  // namespace

void BaseWornBlaster::DescribeType(ComponentTypeBuilder<BaseWornBlaster>& t) { t.Base<BaseObjectController>(); }

void BaseWornBlaster::Awake() {
    BaseObjectController::Awake();
    // Counts creation as a shot, so HoldActive called straight away waits a full delaySpawnBullet
    // before firing.
    lastTimeAttack = Time::time();
}

void BaseWornBlaster::OnDisable() { StopHoldActive(); }

Transform* BaseWornBlaster::RequireChild(const char* name) {
    Transform* t = TransformExtension::FindTransformRecursive(transform(), name);
    if (!t) Log::Error(gameObject()->name + " has no child \"" + name + "\": it stays inert");
    return t;
}

bool BaseWornBlaster::CanWearOn(GameObject* other) const {
    // Needs a weapon that is being held but not yet worn; one merely lying against a body does not
    // attach.
    if (isHumanHolding || !isHolding || !other) return false;
    auto* part = other->GetComponent<IBodyPartController>();
    if (!part) return false;
    if (auto* general = other->GetComponent<IGeneralObject>(); general && general->GetObjectId() == ObjectID::AlienBug)
        return false;
    return !part->IsParentDied() && part->GetBodyType() == const_cast<BaseWornBlaster*>(this)->TargetBodyPartApply();
}

void BaseWornBlaster::OnCollisionEnter2D(Collision2D& collision) {
    // Prefers the object of the collider that was touched, since the body part is looked up on
    // that very object.
    GameObject* other = collision.collider ? collision.collider->gameObject() : collision.gameObject;
    if (CanWearOn(other)) ApplyAccessoryToHuman(gameObject(), other, false);
}

void BaseWornBlaster::ApplyAccessoryToHuman(GameObject*, GameObject* _bodyPart, bool isApplyUsingMenu) {
    // Recorded even if the part then refuses the weapon, so targetApply means a wearer only while
    // isHumanHolding is true.
    targetApply = _bodyPart;
    auto* part = _bodyPart ? _bodyPart->GetComponent<IBodyPartController>() : nullptr;
    isHumanHolding = part && part->WearAccessory(gameObject(), WornOffset(), isApplyUsingMenu);
    if (isHumanHolding) OnWorn();
}

// Once worn, the weapon ignores flips of its own.
void BaseWornBlaster::Flip() {
    if (!isHumanHolding) BaseObjectController::Flip();
}

Vector2 BaseWornBlaster::AimDirection() const {
    Transform* t = const_cast<BaseWornBlaster*>(this)->transform();
    Vector2 right = t->right();
    // A mirrored scale, its own or inherited from a parent, does not turn right(), so the
    // direction is reversed by hand.
    return t->lossyScale().x > 0 ? right : right * -1.0f;
}

float BaseWornBlaster::WorldScaleAbs() const {
    return std::fabs(const_cast<BaseWornBlaster*>(this)->transform()->lossyScale().x);
}

bool BaseWornBlaster::IsWearerLayer(const GameObject* object) const {
    // Before the weapon is worn nothing counts as the wearer, whatever its layer.
    return isHumanHolding && object && object->layer() == const_cast<BaseWornBlaster*>(this)->gameObject()->layer();
}

void BaseWornBlaster::HoldActive() {
    if (HoldWaitsOutPause() && WeaponUtil::IsPaused()) return;
    Tweens::Kill(tweenHoldActive);
    float since = Time::time() - lastTimeAttack;
    // Waits out what is left of the cooldown, so releasing and pressing again cannot beat the fire
    // rate. With a delay of 0.5 and 0.2 elapsed, OnStart fires after 0.3 and the loop every 0.5
    // after that; with 0.7 elapsed the wait is zero.
    float first = delaySpawnBullet < since ? 0 : delaySpawnBullet - since;
    tweenHoldActive = Tweens::Delay(
                          std::max(delaySpawnBullet, kMinLoopPeriod), [this] { Active(); }, TweenClock::Real)
                          .SetDelay(first)
                          .SetEase(Ease::Linear)
                          .SetLoops(-1)
                          .OnStart([this] { Active(); })
                          .BindTo(this);
}

void BaseWornBlaster::StopHoldActive() {
    Tweens::Kill(tweenHoldActive);
    tweenHoldActive = {};
}

GameObject* BaseWornBlaster::HitObject(const RaycastHit2D& hit) {
    // The body's object comes first, so a hit on a child collider is dealt to the object that owns
    // the physics body.
    if (hit.rigidbody) return hit.rigidbody->gameObject();
    return hit.collider ? hit.collider->gameObject() : nullptr;
}

void BaseWornBlaster::StrikeHit(const RaycastHit2D& hit, float damage, bool bleedPlastic, Vector2 force,
                                bool cameraSparks) {
    // Held as a Ref so that each later step can test whether the object still exists after the
    // calls before it.
    Ref<GameObject> target(HitObject(hit));
    if (!target) return;
    if (auto* d = target->GetComponent<IDamage>()) d->TakeDamage(damage, hit.point, SourceTakeDamage::Bullet);
    if (!target) return;  // the damage may have taken it away
    if (auto* e = target->GetComponent<IEffectHuman>()) {
        auto* general = target->GetComponent<IGeneralObject>();
        // Plastic counts here only on a body part; such a part bleeds only when bleedPlastic is
        // set, while other targets with the effect bleed either way.
        bool plasticPart = target->GetComponent<IBodyPartController>() && general &&
                           general->GetMaterialObject() == MaterialType::Plastic;
        if (bleedPlastic || !plasticPart) e->BleedingEffect(hit.point, 4, 0.9f);
    }
    // Checked again because the bleeding effect, too, runs code on the target.
    if (!target) return;
    BulletHitMaterial::Show(
        cameraSparks ? BulletHitMaterial::Lookup(target.Get(), kCameraRows) : BulletHitMaterial::Lookup(target.Get()),
        hit.point);
    if (auto* body = target->GetComponent<Rigidbody2D>()) body->AddForceAtPosition(force, hit.point);
}

std::vector<ParaValue> BaseWornBlaster::SaveWearer() {
    GameObject* part = isHumanHolding ? targetApply.Get() : nullptr;
    auto* big = part ? part->GetComponent<IPartOfBigObject>() : nullptr;
    GameObject* whole = big ? big->GetParentObject() : nullptr;
    // An unworn weapon, or a part belonging to no larger object, saves one empty entry, which
    // RestoreWearer skips.
    if (!whole) return {std::string()};
    // Whole object first, then the part: RestoreWearer looks them up in that order.
    return {whole->name, part->name};
}

void BaseWornBlaster::RestoreWearer(const std::vector<std::string>& paras) {
    if (paras.empty() || paras[0].empty() || isHumanHolding) return;
    GameplayMgr* field = GameplayMgr::Current();
    Transform* parent = transform()->parent();
    GameObject* whole = field ? field->GetObjectInMap(paras[0], parent) : nullptr;
    if (!whole) return;
    // Stays the whole object if no part name was saved or no direct child bears it; the first
    // child that matches wins.
    GameObject* part = whole;
    if (paras.size() > 1)
        for (int i = 0; i < whole->transform()->childCount(); ++i)
            if (Transform* c = whole->transform()->GetChild(i); c->gameObject()->name == paras[1]) {
                part = c->gameObject();
                break;
            }
    // A name from a file may find anything: only a body part of a human is worn on.
    auto* bodyPart = part->GetComponent<IBodyPartController>();
    if (!bodyPart || !bodyPart->GetHumanController()) return;
    // Goes around CanWearOn, so a loaded weapon need not be in the held state to be put back on.
    ApplyAccessoryToHuman(gameObject(), part, false);
}

}  // namespace Tumbleworks
