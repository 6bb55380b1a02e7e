#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/DataModPart.h"
#include "framework/GameConfig.h"
#include "framework/GameEvent.h"
#include "framework/SharedEnums.h"
#include "humans/ClothesType.h"
#include "humans/IBodyPartSendEvent.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "playfield/ActionStateTable.h"
#include "playfield/IBaseActionObject.h"
#include "playfield/IBodyPartController.h"
#include "playfield/IDamage.h"
#include "playfield/IEffectHuman.h"
#include "playfield/IGeneralObject.h"
#include "playfield/IPartOfBigObject.h"
#include "playfield/ISaveLoadObject.h"

namespace Platform {
class Collider2D;
class FixedJoint2D;
class FrictionJoint2D;
class GameObject;
class Rigidbody2D;
class Sprite;
class SpriteRenderer;
class Texture;
}  // namespace Platform

namespace Tumbleworks {

class ClothesPartController;
class HumanController;

/// One rigid part of a ragdoll, of one BodyType, joined to its parent part by a hinge. Health
/// opens the hinge's limits and lowers its break force and torque; a broken hinge tears the part
/// off (and kills the human unless the part is a hand or the human a zombie man). The part is
/// what a finger grabs and what the action menu addresses: it keeps the menu's marks and passes
/// most verbs on to its human. Materials and creatures derive from it and call the base first.
///
/// Template contract: a body on the same object; for every part but the root a HingeJoint2D on
/// the same object whose connected body is the parent part; optionally a FrictionJoint2D and a
/// ConstantForce2D; a sprite renderer on the object or on its direct child "mainSprite".
class BaseBodyPartController : public Platform::Behaviour,
                               public IDamage,
                               public IBodyPartSendEvent,
                               public IEffectHuman,
                               public IGeneralObject,
                               public IBaseActionObject,
                               public ISaveLoadObject,
                               public IPartOfBigObject,
                               public IBodyPartController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<BaseBodyPartController>& t);

    /// How many values GetParasObject writes and SetParasObject takes.
    static constexpr int kSavedValueCount = 15;
    static constexpr int kMaxBleedings = 5;
    /// A part stretched beyond this many times its rest distance tears off at a resume.
    static constexpr float kMaxStretch = 1.2f;
    static constexpr float kMinResize = 0.5f, kMaxResize = 3.0f;
    /// Break force and torque of a hinge per unit of the character's total mass, at full health;
    /// a part that also has a spring joint uses the spring's values.
    static constexpr float kBreakForcePerMass = 220, kBreakTorquePerMass = 300;
    static constexpr float kSpringBreakForcePerMass = 520, kSpringBreakTorquePerMass = 600;
    /// Texture pixels per unit of the part's local space, whatever the sprite's own scale.
    static constexpr float kPixelsPerLocalUnit = 100;
    /// A pixel this transparent or more is a hole: spots leave it alone.
    static constexpr float kHoleAlpha = 0.1f;
    /// A texture whose every pixel is this transparent or more is gone.
    static constexpr float kClearedAlpha = 0.05f;

    // State, in declaration order.
    BodyType bodyType = BodyType::Head;
    Platform::Ref<Platform::HingeJoint2D> hingeJoint2d;
    Platform::Ref<Platform::Rigidbody2D> mRigidbody2D;
    float defLowerAngle = 0, defUpperAngle = 0;
    float maxLowerAngle = 0, maxUpperAngle = 0;
    float currentHealth = 0, maxHealth = 0;
    Platform::JointAngleLimits2D jointAngleLimitsTemp;
    std::shared_ptr<Platform::Sprite> mSprite;
    std::shared_ptr<Platform::Sprite> spriteOrigin;
    std::shared_ptr<Platform::Texture> textureSprite;
    VexaFramework::GameConfig::Vector2Int pivotMatrixTexture;
    int texWidth = 0, texHeight = 0;
    Platform::Ref<HumanController> humanController;
    bool isBurning = false, isFreeze = false;
    float defHingeJointBreakForce = 0, defHingeJointBreakTorque = 0;
    std::vector<Platform::Ref<BaseBodyPartController>> partsConnected;
    MaterialType materialType = MaterialType::None;
    ActionStateTable dictStatusActions;
    float defDistaneHingeJointConnected = 0;
    Platform::Ref<Platform::FixedJoint2D> fixedJointPin;
    Platform::Ref<Platform::GameObject> goHighlight;
    Platform::Ref<Platform::FrictionJoint2D> frictionJointDefault;
    bool useLimitHingeJoint = false;
    bool isHolding = false;
    std::vector<std::pair<Platform::Ref<BaseBodyPartController>, VexaFramework::GameConfig::Vector2Int>>
        mappingPointsConnected;
    std::vector<VexaFramework::GameConfig::Vector2Int> pointsConnectedOtherPart;
    std::vector<int> sourceInjectAcids, sourceInjectRevives;
    std::shared_ptr<Platform::Texture> textureOrigin;
    std::vector<Platform::RoutineHandle> corouRevives, corouErodes;
    Platform::Ref<ClothesPartController> armor, lowerbodyTrousers;
    Platform::Ref<Platform::Collider2D> defCollider2D;
    bool isBreaked = false;
    std::array<Platform::Vector2, kMaxBleedings> posTriggerBleedings{};
    int cntPosBleeding = 0;
    Platform::Vector3 initScale{1, 1, 1};
    bool isOffGravity = false;
    float cacheGravity = 1, cacheMass = 1;
    Platform::Ref<BaseBodyPartController> sourceChangeGravity;

    // Overridable operations, in slot order.
    /// Creation: limits, zero-health limits, damping, the texture copy and the overlay.
    void Awake() override;
    /// Builds the writable copy of the part's sprite and shows it.
    virtual void CreatureTextureBreakable();
    /// A painted part of a user-made human: texture, sprite, overlay and colliders. Outside
    /// input: a part that breaks the mod-file limits, or whose image is not a PNG, is refused
    /// with a warning and the part keeps its picture.
    virtual void ApplyModData(const DataModPart& dataModPart);
    /// The first frame: the joint points between this part's texture and its neighbours'.
    void Start() override;
    bool IsParentDied() override;
    /// Health, mass and break values from the character table; listens to pause and resume.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// Paints or punches one round spot into the part's texture.
    virtual void ApplyEffectToTexture(Platform::Vector2 posTrigger, Platform::Color color, int radius, float hardness);
    /// The spot itself, on any damage texture (clothes pieces paint theirs the same way).
    static void PaintSpot(Platform::Texture& tex, VexaFramework::GameConfig::Vector2Int centre, Platform::Color color,
                          int radius, float hardness);
    virtual float Health() const { return currentHealth; }
    /// Clamped to [-1, maxHealth]; the hinge's limits and break values follow the health ratio.
    virtual void Health(float value);
    void TakeDamage(float _damage, Platform::Vector2 _posTrigger, SourceTakeDamage sourceTakeDamage) override;
    void BleedingEffect(Platform::Vector2 posTrigger, int radius, float hardness) override;
    void StartBurn(BaseBodyPartController* source) override;
    void Freeze(BaseBodyPartController* source) override;
    void UnFreeze() override {}
    void StopBurn() override {}
    /// The joint-break step: only this part's own hinge counts.
    void OnJointBreak2D(Platform::Joint2D* joint) override;
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;
    void OnCollisionExit2D(Platform::Collision2D& collision) override;
    MaterialType GetMaterialObject() override;
    void Active() override;
    void Deactive() override;
    void HoldObject() override;
    void DropObject() override;
    void StartBurn() override {}
    void Freeze() override {}
    void SawTrigger(Platform::Vector2, Platform::GameObject*) override {}
    void SawExit(Platform::GameObject*) override {}
    void HoldActive() override {}
    void BeginDrag() override {}
    void EndDrag() override {}
    void Flip() override;
    void Pin(bool isPin) override;
    void ChangeGravity(float gravityScale) override;
    void Resize(float _scale) override;
    void Clear() override;
    void AutoAttack(bool isActive) override;
    /// Not offered on a body part (teams go through HumanTeam): refused with a warning.
    void SetTeam(TeamLivingType teamLivingType) override;
    void RunAnimWalk(bool isActive) override;
    void RunAnimSit(bool isActive) override;
    void RunAnimCrawl(bool isActive) override;
    void ClearAnim() override;
    void AutoAim(bool, float, float) override {}
    bool GetStateAction(ActionObjectType actionType) override { return dictStatusActions.Get(actionType); }
    CategoryItemType GetCategoryItem() override { return CategoryItemType::Living; }
    void CameraFollow(bool isFollow) override;
    void ShowResize(bool isShow) override { dictStatusActions.Set(ActionObjectType::Resize, isShow); }
    void ChangeRangeAttack(float radius) override;
    void CheckAutoAttack() override;
    float GetCurrentRadiusAttack() override;
    void StopHoldActive() override {}
    Platform::GameObject* GetParentObject() override;
    void InjectDead(Platform::Vector2) override {}
    void InjectAcid(Platform::Vector2) override {}
    void InjectZombie(Platform::Vector2) override {}
    virtual void OnRevivePartDone() {}
    ObjectID GetObjectId() override;
    void InjectRevive(Platform::Vector2) override {}
    virtual void ApplyArmor(ClothesPartController* clothesPart, ClothesType clothesType);
    bool IsCanPierce() override { return false; }
    void TurnOffGravityScale() override;
    void TurnOnGravityScale() override;
    void InfectPoisonGas() override;

    // Fixed operations.
    void Register(HumanController* human) final { humanController = human; }
    bool IsFiring() final { return isBurning; }
    float GetCurrentGravity() final;
    void ShowHighLight(Platform::Color colorOverlay) final;
    void HideHighLight() final;
    bool IsHumanCanHold() final { return false; }
    /// Not offered on a body part (IsHumanCanHold is false): the zero offset, with a warning.
    Platform::Vector2 GetOffsetHumanHold() final;
    float GetAngleOffsetHumanHold() final;
    void HumanPickup(int, IHumanController*) final {}
    void HumanDrop() final {}
    float GetWeightObject() final;
    float GetMassObject() final;
    void FlipVerticle() final {}
    bool IsVerticleObject() final { return false; }
    void ForceSetScale(bool pivotXGreaterZero, bool pivotYGreaterZero) final;
    void ShowChangeGravity(bool isShow) final { dictStatusActions.Set(ActionObjectType::ChangeGravity, isShow); }
    ActionStateTable& GetStateAllAction() final { return dictStatusActions; }
    std::vector<ParaValue> GetParasObject() final;
    /// Outside input: exactly kSavedValueCount finite values with a bleeding count of 0 to 5,
    /// or nothing is applied and the part keeps its state (with a warning).
    void SetParasObject(const std::vector<std::string>& paras, const ModelObjectData& dataObject) final;

    // IBodyPartController.
    IHumanController* GetHumanController() const override;
    bool IsBreaked() const override { return isBreaked; }
    BodyType GetBodyType() const override { return bodyType; }
    bool WearAccessory(Platform::GameObject* accessory, Platform::Vector2 offset, bool isApplyUsingMenu) override;

    // Health, owner and joints.
    float GetPercentHealth() const { return maxHealth != 0 ? currentHealth / maxHealth : 0; }
    void SetStartHealth(float h) { currentHealth = maxHealth = h; }
    bool IsBreakedPart() const { return isBreaked; }
    HumanController* GetHumanControll() const { return humanController.Get(); }
    /// The human's team, None without a human; setting it changes the human's team.
    TeamLivingType HumanTeam() const;
    void HumanTeam(TeamLivingType value);
    /// Mirrors the hinge's limits for the side the human faces.
    void FlipHingeJointLimit(bool isRight);
    Platform::Vector2 GetHingeJointAnchor() const;
    Platform::Vector2 GetHingeJointConnectAnchor() const;
    /// True without a hinge or when the hinge joins another body than the given one.
    bool IsPartTargetConnected(const Platform::Rigidbody2D* body) const;
    /// The part's position lies inside a liquid pool.
    bool IsInLiquid() const;
    /// One mark of the action menu (the human keeps its parts' marks in step).
    void SetStatusAction(ActionObjectType type, bool isOn) { dictStatusActions.Set(type, isOn); }
    void StopAllCorouErode();
    void StopAllCorouRevive();

    // The pixel matrix (100 pixels per local unit around the sprite's pivot).
    using Vector2Int = VexaFramework::GameConfig::Vector2Int;
    /// The pixel of a world point, clamped into the texture.
    Vector2Int GetWorldPosInMatrix(Platform::Vector2 worldPos) const;
    /// The pixel of a point in the part's local space, clamped into the texture.
    Vector2Int GetLocalPosInMatrix(Platform::Vector2 localPos) const;
    /// The world point of a pixel.
    Platform::Vector2 GetWorldPosFromMatrix(Vector2Int pixel) const;
    /// True when no pixel is more opaque than kClearedAlpha (or the texture has no pixels).
    bool IsTextureCleared() const;
    /// A pixel drawn uniformly over the whole texture, transparent or not, in world space.
    Platform::Vector2 GetRandomPosInTexture() const;
    void Erode() {}

    // Acid and revive fills: waves of pixels spreading from a start pixel, crossing into a
    // joined part once per fill id.
    /// Eats the part away, a wait of 0.02 to 0.06 s per neighbour visited.
    Platform::Routine ieErode(Vector2Int start, std::function<void()> onDone);
    /// An acid fill arriving over a joint: nothing when the id was here already or the texture is gone.
    void StartErodeInfection(Vector2Int start, int sourceId);
    /// Paints the undamaged pixels back and gives health back, yielding on half the visits.
    Platform::Routine ieRevive(Vector2Int start);
    /// A revive fill arriving over a joint: nothing when the id was here already or the part
    /// has no undamaged copy to paint from.
    void StartReviveInfection(Vector2Int start, int sourceId);

    /// The stretch check of a resume: tears the part off when it is pulled too far from its
    /// parent (public for the play field's own pause handling and for tests).
    void OnResumeGame();

protected:
    /// The pixel of a world point, not clamped.
    Vector2Int PixelOf(Platform::Vector2 worldPos) const;
    /// The hinge's anchor on the connected body, worked out from the current pose while a joint
    /// that configures it itself has not been built yet.
    static Platform::Vector2 ConnectedAnchorOf(const Platform::HingeJoint2D& hinge);
    /// The sprite renderer that shows the part: its own, or that of its child "mainSprite".
    Platform::SpriteRenderer* MainRenderer() const;
    /// The selection overlay made from the shown picture.
    void CreateHighlight(const Platform::Sprite& sprite);

private:
    void OnPauseGame() {}
    /// Calls enter(joined part, its pixel) for every joint point at this pixel.
    template <class F>
    void CrossJoints(Vector2Int pixel, F&& enter);
    /// The constant-force component of this part's own object, if live.
    Platform::Component* OwnConstantForce() const;
    void DestroyPin();
    /// The table row's mass of this part, or the body's own mass without a row.
    float TableMass() const;

    VexaFramework::EventToken pauseToken_, resumeToken_;
    bool reportedUnsupported_ = false;
};

}  // namespace Tumbleworks
