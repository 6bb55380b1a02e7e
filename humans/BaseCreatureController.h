#pragma once
#include <vector>

#include "humans/BaseBodyPartController.h"
#include "platform/tween/TweenHandle.h"
#include "playfield/ILiveObject.h"

namespace Platform {
class Animator;
}

namespace Tumbleworks {

/// A creature that is one body part and answers for a living thing itself: no human, team
/// None, flesh that bleeds green (at most three marks on it), answering AlienBug so that no
/// worn blaster, clothing or jetpack is ever fitted to it, and dying once onto "TriggerGround".
/// The echidna and the alien bug share it; each adds its walk, its attack loop and its death.
/// Commands after death only record their action state. Not registered itself (it is
/// abstract): each creature describes itself on BaseBodyPartController.
///
/// Template contract: a body, a collider and an animator ("Idle", "Move", "Dead") on the root,
/// a sprite renderer on the root or on "mainSprite", a child "goRangeAttack" with a "Show"
/// state.
class BaseCreatureController : public BaseBodyPartController, public ILiveObject {
public:
    static constexpr int kMaxBloodMarks = 3;
    static constexpr float kDefaultRadius = 3;

    // State, in declaration order.
    Platform::Ref<Platform::Animator> mAnimator;
    Platform::TweenHandle tweenAutoAttack;
    bool isDied = false;
    std::vector<Platform::Ref<Platform::GameObject>> bloodEffects;
    float currentRadiusAutoAttack = kDefaultRadius;
    Platform::Ref<Platform::GameObject> goRangeAttack;
    float initMass = 1;
    bool isLostControll = false;

    void Awake() override;
    void OnEnable() override {}
    void OnDisable() override;
    bool IsParentDied() override { return isDied; }
    void OnCollisionEnter2D(Platform::Collision2D&) override {}
    void OnCollisionExit2D(Platform::Collision2D&) override {}

    // ILiveObject.
    bool IsDied() override { return isDied; }
    TeamLivingType GetTeamType() override { return TeamLivingType::None; }
    void EndDrag() override { BaseBodyPartController::EndDrag(); }
    void SetInitLayer(int) override {}
    Platform::Vector3 GetRandomPosBody() override;
    /// Once: stops the attack and the walk, kills the loop, "Dead" from its start.
    void Dead() override;

    // IGeneralObject, IEffectHuman, IBaseActionObject.
    void BleedingEffect(Platform::Vector2 posTrigger, int radius, float hardness) override;
    Platform::GameObject* GetParentObject() override { return gameObject(); }
    MaterialType GetMaterialObject() override { return MaterialType::Meat; }
    bool IsCanPierce() override { return true; }
    ObjectID GetObjectId() override { return ObjectID::AlienBug; }
    float GetCurrentRadiusAttack() override { return currentRadiusAutoAttack; }
    void Active() override {}
    void Deactive() override {}
    void HoldObject() override {}
    void DropObject() override {}
    void RunAnimSit(bool isActive) override;
    void ClearAnim() override { RunAnimWalk(false); }
    void RunAnimWalk(bool isActive) override;
    void AutoAttack(bool isActive) override;
    void Flip() override;
    void Pin(bool isPin) override;
    void Resize(float scale) override;
    void Clear() override;
    void TurnOffGravityScale() override;
    void TurnOnGravityScale() override;
    void ChangeRangeAttack(float radius) override;
    void CheckAutoAttack() override;

protected:
    /// The item row whose mass the creature takes.
    virtual ObjectID RowId() const = 0;
    virtual void StartMove() = 0;
    virtual void StopMove() = 0;
    /// The attack loop, started after the previous one was killed.
    virtual void StartAttackLoop() = 0;
    /// Between the blood mark and the splash of a bleed.
    virtual void OnBleed() {}
    /// The creature's own steps of its death, after the common ones.
    virtual void OnDead() {}
    /// The nearest living human within the search radius, else the nearest dead one; teams are
    /// ignored.
    Platform::Transform* SearchHuman() const;
    /// Turns to face a target behind it.
    void FaceTowards(const Platform::Transform& target);
    void PlayState(const char* state);
};

}  // namespace Tumbleworks
