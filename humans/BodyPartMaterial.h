#pragma once
#include "humans/BaseBodyPartController.h"
#include "platform/core/Color.h"

namespace Tumbleworks {

/// What tells one hard body material from another: when contacts hurt and kill, what a saw costs
/// and how marks are painted. Colours are 0..255 per channel.
struct BodyMaterialNumbers {
    MaterialType material = MaterialType::Metal;
    /// A contact's total impulse above damageAbove hurts by damageFactor times it; above deathAbove
    /// the human dies.
    float damageAbove = 0, damageFactor = 0, deathAbove = 0;
    /// A burning object it touches sets it burning.
    bool catchesFire = false;
    /// A saw takes this much from the bare part (armour with health loses kSawArmorLoss).
    float sawPartLoss = 0;
    int sawMark[4] = {255, 0, 0, 30};
    /// Whole-number radius drawn from min to max, both included.
    int sawRadiusMin = 2, sawRadiusMax = 4;
    float sawHardness = 1;
    /// Bleeding paints red with the alpha of its hardness, or clears (white, alpha 0).
    bool bleedRed = true;
    enum class Radius { Half, UpToFour, PlusTwo } bleedRadius = Radius::Half;
    float bleedHardness = 1;
};

/// The shared behaviour of the metal, plastic, snow and titan parts: impacts hurt above a
/// threshold and kill above a second, damage goes to armour first and to the human unless the
/// armour held (no half-health rule of the flesh), saws and wounds paint the material's marks.
/// No drips, no splashes, no frost and no serums. Each material's class gives its numbers (and
/// registers itself as a body part: this class is never a component of its own).
class BodyPartMaterial : public BaseBodyPartController {
public:
    static constexpr float kSawArmorLoss = 30;

    virtual const BodyMaterialNumbers& Numbers() const = 0;

    using BaseBodyPartController::StartBurn;

    void Awake() override;
    void TakeDamage(float _damage, Platform::Vector2 _posTrigger, SourceTakeDamage sourceTakeDamage) override;
    void BleedingEffect(Platform::Vector2 posTrigger, int radius, float hardness) override;
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;
    void SawTrigger(Platform::Vector2 posTrigger, Platform::GameObject* saw) override;

    /// The impact rule of a contact's total impulse, at its first contact point. Public for
    /// tests, which cannot make real impulses exact.
    void TakeImpact(float impulse, Platform::Vector2 firstContactPoint);
    /// The radius a wound of radius R is painted with on this material.
    int BleedingRadius(int radius) const;

protected:
    /// The acid of the metals: the flesh's erode fill, after which the part no longer collides.
    void ErodeUntilGone(Platform::Vector2 posTrigger);
};

}  // namespace Tumbleworks
