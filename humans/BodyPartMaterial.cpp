/*
 * Applies one set of rules to the hard materials, with the values taken from Numbers(). A contact
 * goes through TakeImpact, which may call TakeDamage and may kill outright, and then through the
 * fire check. Saws and wounds end in a mark painted on the part's texture. ErodeUntilGone runs
 * beside these: it starts a fill routine and a separate, delayed death.
 */
#include "humans/BodyPartMaterial.h"

#include <algorithm>

#include "framework/UltilsFuntion.h"
#include "humans/ClothesPartController.h"
#include "humans/HumanController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/routine/Routines.h"
#include "platform/tween/Tweens.h"
#include "playfield/IGeneralObject.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
// Channels go from 0..255 to 0..1, so an alpha of 30 becomes about 0.12.
Color Rgba(const int (&c)[4]) { return {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f}; }
/// Fill ids are drawn below this.
constexpr int kSourceIds = 1000000;
constexpr float kAcidDeathDelay = 0.5f;
}  // namespace

void BodyPartMaterial::Awake() {
    BaseBodyPartController::Awake();
    materialType = Numbers().material;
}

void BodyPartMaterial::TakeDamage(float _damage, Vector2 _posTrigger, SourceTakeDamage sourceTakeDamage) {
    // The base runs first, so the armour health read below is what remains after this hit. Once
    // the piece is at 0 the human loses the full _damage, not just what the armour failed to
    // absorb.
    BaseBodyPartController::TakeDamage(_damage, _posTrigger, sourceTakeDamage);
    const ClothesPartController* piece = armor.Get();
    if (piece && piece->Health() > 0) return;  // the armour held
    if (HumanController* human = humanController.Get()) human->Health(human->Health() - _damage);
}

void BodyPartMaterial::OnCollisionEnter2D(Collision2D& collision) {
    BaseBodyPartController::OnCollisionEnter2D(collision);  // the feet's contacts
    // A collision without contact points still counts as an impact, placed at the zero vector.
    const Vector2 first = collision.contactCount() > 0 ? collision.GetContact(0).point : Vector2{};
    TakeImpact(UltilsFuntion::ComputeTotalImpulse(collision).Magnitude(), first);
    if (!Numbers().catchesFire) return;
    GameObject* other = collision.collider ? collision.collider->gameObject() : collision.gameObject;
    auto* general = other ? other->GetComponent<IGeneralObject>() : nullptr;
    // Null tells StartBurn that no neighbouring part passed the fire on.
    if (general && general->IsFiring()) StartBurn(nullptr);
}

void BodyPartMaterial::TakeImpact(float impulse, Vector2 firstContactPoint) {
    const BodyMaterialNumbers& n = Numbers();
    // Both comparisons are strict and independent, so one blow can hurt and kill. With damageAbove
    // 50, damageFactor 9 and deathAbove 150, an impulse of 60 costs 540, and one of 160 costs 1440
    // and also kills.
    if (impulse > n.damageAbove) TakeDamage(n.damageFactor * impulse, firstContactPoint, SourceTakeDamage::Trigger);
    if (impulse > n.deathAbove)
        if (HumanController* human = humanController.Get()) human->Dead();
}

void BodyPartMaterial::SawTrigger(Vector2 posTrigger, GameObject*) {
    const BodyMaterialNumbers& n = Numbers();
    // The saw charges either the armour or the part, not both; the mark is painted in both cases.
    if (ClothesPartController* piece = armor.Get(); piece && piece->Health() > 0)
        piece->Health(piece->Health() - kSawArmorLoss);
    else Health(Health() - n.sawPartLoss);
    // The whole-number Range leaves out its upper bound, hence the + 1: 2 and 4 draw 2, 3 or 4.
    ApplyEffectToTexture(posTrigger, Rgba(n.sawMark), Random::Range(n.sawRadiusMin, n.sawRadiusMax + 1), n.sawHardness);
}

int BodyPartMaterial::BleedingRadius(int radius) const {
    // A wound of radius 5 is painted with 2 under Half, 4 under UpToFour and 7 under PlusTwo.
    switch (Numbers().bleedRadius) {
        case BodyMaterialNumbers::Radius::Half:
            return radius / 2;  // toward 0
        case BodyMaterialNumbers::Radius::UpToFour:
            return std::clamp(radius, 1, 4);
        case BodyMaterialNumbers::Radius::PlusTwo:
            return radius + 2;
    }
    return radius;
}

void BodyPartMaterial::BleedingEffect(Vector2 posTrigger, int radius, float hardness) {
    BaseBodyPartController::BleedingEffect(posTrigger, radius, hardness);
    const BodyMaterialNumbers& n = Numbers();
    // Alpha runs from 30 to 200; hardness 0.5 gives 115. The clearing mark ignores it.
    const int alpha = static_cast<int>(30 + 170 * std::clamp(hardness, 0.0f, 1.0f));
    const Color mark = n.bleedRed ? Color{1, 0, 0, alpha / 255.0f} : Color{1, 1, 1, 0};
    ApplyEffectToTexture(posTrigger, mark, BleedingRadius(radius), n.bleedHardness);
}

void BodyPartMaterial::ErodeUntilGone(Vector2 posTrigger) {
    if (IsTextureCleared()) return;
    HumanController* human = humanController.Get();
    int id = 0;
    // Ids are redrawn until one is new to this part, so that its fills can be told apart.
    do {
        id = Random::Range(0, kSourceIds);
    } while (std::find(sourceInjectAcids.begin(), sourceInjectAcids.end(), id) != sourceInjectAcids.end());
    if (human) human->StopRevive();
    sourceInjectAcids.push_back(id);
    Ref<Collider2D> own = defCollider2D;
    corouErodes.push_back(Routines::Start(this, ieErode(GetWorldPosInMatrix(posTrigger), [own] {
                                              if (Collider2D* c = own.Get()) c->SetEnabled(false);
                                          })));
    if (human && !human->isDied)
        Tweens::Delay(kAcidDeathDelay, [this] {
            if (HumanController* h = humanController.Get()) h->Dead();
        }).BindTo(this);
}

}  // namespace Tumbleworks
