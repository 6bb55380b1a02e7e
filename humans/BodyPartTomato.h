#pragma once
#include <array>
#include <memory>
#include <vector>

#include "humans/BaseBodyPartController.h"
#include "platform/core/Color.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"

namespace Platform {
class FrictionJoint2D;
class GameObject;
class SpriteRenderer;
class Texture;
}  // namespace Platform

namespace Tumbleworks {

/// The flesh of a ragdoll part (material Meat): impacts mark and kill, saws cut, wounds bleed
/// with drips and a splash, fire chars the picture in four stages and spreads over the joints,
/// frost covers the part and stiffens its joint, and the acid, death, zombie and revive serums
/// act on it.
///
/// Template contract, besides the base's: a child "fireParticle" (found anywhere below the part),
/// switched off; optionally a direct child "bone" with a sprite renderer, shown where the flesh
/// is gone.
class BodyPartTomato : public BaseBodyPartController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<BodyPartTomato>& t) { t.Base<BaseBodyPartController>(); }

    /// Impacts above this hurt the part and the human; above kImpactDeath they kill.
    static constexpr float kImpactDamage = 55, kImpactDeath = 80;
    /// Largest number of blood drips on one part.
    static constexpr int kMaxBloods = 3;
    /// A splash is made only on ground this close to the wound; in the air there is none.
    static constexpr float kSplashReach = 0.3f;
    /// Delays before fire and frost reach the joined parts.
    static constexpr float kBurnSpreadDelay = 0.2f, kFreezeSpreadDelay = 0.15f;
    /// Overlay pixels per part pixel of the frost.
    static constexpr int kFreezeBlock = 5;

    // State, in declaration order.
    Platform::Ref<Platform::GameObject> goFireEffect;
    std::vector<Platform::Ref<Platform::GameObject>> poolBloods;
    /// The colour each burn stage pulls pixels toward, and how far.
    static const std::array<Platform::Color, 4> colorBurnFrequency;
    static const std::array<float, 4> alphaColorBurnLerp;
    int currentStageBurn = 0;
    Platform::Ref<Platform::SpriteRenderer> spriteBone;
    std::shared_ptr<Platform::Texture> textureBone;
    Platform::Ref<Platform::SpriteRenderer> spriteFreeze;
    Platform::RoutineHandle corouBurn;
    Platform::Ref<Platform::FrictionJoint2D> frictionJointFreeze;

    // The burn routine's state.
    float percentToNextStage = 0.8f;
    int cntPixelChange = 0;
    std::vector<Vector2Int> pixelColorMainTextures, pixelColorOrigin;

    using BaseBodyPartController::Freeze;
    using BaseBodyPartController::StartBurn;

    void Awake() override;
    /// The joint points, then the frost overlay.
    void Start() override;
    /// The base's spot, then the frost loses the part's holes.
    void ApplyEffectToTexture(Platform::Vector2 posTrigger, Platform::Color color, int radius, float hardness) override;
    /// Armour first; a hit that reaches the part costs the human as much and kills it when the
    /// part falls below half its health.
    void TakeDamage(float _damage, Platform::Vector2 _posTrigger, SourceTakeDamage sourceTakeDamage) override;
    void BleedingEffect(Platform::Vector2 posTrigger, int radiusEffect, float hardness) override;
    void StartBurn(BaseBodyPartController* source) override;
    void Freeze(BaseBodyPartController* source) override;
    void UnFreeze() override;
    void StopBurn() override;
    void OnJointBreak2D(Platform::Joint2D* joint) override;
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;
    void SawTrigger(Platform::Vector2 posTrigger, Platform::GameObject* saw) override;
    void InjectDead(Platform::Vector2 posTrigger) override;
    void InjectAcid(Platform::Vector2 posTrigger) override;
    void InjectZombie(Platform::Vector2 posTrigger) override;
    void OnRevivePartDone() override;
    void InjectRevive(Platform::Vector2 posTrigger) override;
    bool IsCanPierce() override;

    /// A blood drip at the point (z ignored): a new one while the part has fewer than three,
    /// else one of the three moves there. Nothing on a part whose picture is gone.
    void SpawnBloodEffectAtPos(Platform::Vector2 posTrigger);
    void CreateSpriteFreeze();
    /// Every hole of the part's picture becomes a hole in the frost.
    void ApplyEffectToFreezeTexture();
    /// Chars the picture one pixel at a time, stage after stage, and erases it in the last.
    Platform::Routine ieBurnTexture();

    /// The impact rule of a contact's total impulse: damage above kImpactDamage (the base's, so
    /// never the half-health rule), death and the red mark at the first contact point (when the
    /// contact has one) above kImpactDeath. Public for tests, which cannot make real impulses exact.
    void TakeImpact(float impulse, const Platform::Vector2* firstContactPoint);

protected:
    /// Catches fire from a burning object it touches.
    void BurnFromContact(Platform::Collision2D& collision);

private:
    bool HasArmorWithHealth() const;
    void ShowBloods(bool show);
    void ShowFire(bool show);
    /// A fill id not yet in the list.
    static int NewSourceId(const std::vector<int>& used);
    /// The hinge's break values at a share of their defaults.
    void SetHingeBreakShare(float share);

    Platform::Vector3 fireScale_{1, 1, 1};
};

}  // namespace Tumbleworks
