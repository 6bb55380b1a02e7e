/*
 * Menu verbs append a text entry to calls, and the on/off verbs also write a flag into states, so
 * a test can check both what was sent and what a menu would read back. Most on/off verbs pass
 * through the private Call, which does both steps, while verbs that carry a value log a bare name
 * or build their own entry. On the IGeneralObject side, category, gravity, radius and canHold are
 * answered from public fields that a test can set first, and the remaining queries answer with
 * constants.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "playfield/IBaseActionObject.h"
#include "playfield/IGeneralObject.h"

namespace Testing {

/// A placed object that records the verbs the menus send it and keeps the states they set, as
/// an object of the play field does.
class FakeActionObject : public Platform::Behaviour,
                         public Tumbleworks::IBaseActionObject,
                         public Tumbleworks::IGeneralObject {
public:
    using A = ActionObjectType;
    CategoryItemType category = CategoryItemType::Explosive;
    float gravity = 1, radius = 3;
    bool canHold = false;
    // Entries in call order. On/off verbs read like "Pin(1)" or "Pin(0)", because std::to_string
    // turns the bool into a number. Nothing here empties the list.
    std::vector<std::string> calls;
    Tumbleworks::ActionStateTable states;

    // IBaseActionObject.
    void Active() override { Call("Active", A::Active, true); }
    // Shares the Active flag with Active(), so the log gets "Deactive(0)" while the state goes to
    // false.
    void Deactive() override { Call("Deactive", A::Active, false); }
    void Pin(bool on) override { Call("Pin", A::Freeze, on); }
    void ChangeGravity(float g) override {
        gravity = g;
        calls.push_back("ChangeGravity");
    }
    void ShowChangeGravity(bool on) override { Call("ShowChangeGravity", A::ChangeGravity, on); }
    void Resize(float) override { calls.push_back("Resize"); }
    void ShowResize(bool on) override { Call("ShowResize", A::Resize, on); }
    void Flip() override { calls.push_back("Flip"); }
    // Resets the flags only: the log, gravity and radius keep their values.
    void Clear() override {
        states.SetAllFalse();
        calls.push_back("Clear");
    }
    void AutoAttack(bool on) override { Call("AutoAttack", A::AutoAttack, on); }
    void CameraFollow(bool on) override { Call("CameraFollow", A::CameraFollow, on); }
    void SetTeam(TeamLivingType) override { calls.push_back("SetTeam"); }
    // Walking and sitting exclude each other. The other flag is dropped even when on is false, so
    // RunAnimWalk(false) after sitting leaves both off; Crawl is not touched.
    void RunAnimWalk(bool on) override {
        states.Set(A::Sit, false);
        Call("RunAnimWalk", A::Walk, on);
    }
    void RunAnimSit(bool on) override {
        states.Set(A::Walk, false);
        Call("RunAnimSit", A::Sit, on);
    }
    void RunAnimCrawl(bool on) override { Call("RunAnimCrawl", A::Crawl, on); }
    // A Crawl flag set earlier survives this.
    void ClearAnim() override {
        states.Set(A::Walk, false);
        states.Set(A::Sit, false);
        calls.push_back("ClearAnim");
    }
    // Range and offset are cut to whole numbers in the log: AutoAim(true, 5.9, 1.2) is recorded as
    // "AutoAim(1,5,1)".
    void AutoAim(bool on, float range, float offset) override {
        states.Set(A::AutoAim, on);
        calls.push_back("AutoAim(" + std::to_string(on) + "," + std::to_string(int(range)) + "," +
                        std::to_string(int(offset)) + ")");
    }
    bool GetStateAction(A action) override { return states.Get(action); }
    // Hands out the live table, so a write through the reference changes what GetStateAction
    // answers.
    Tumbleworks::ActionStateTable& GetStateAllAction() override { return states; }
    void ChangeRangeAttack(float r) override {
        radius = r;
        calls.push_back("ChangeRangeAttack");
    }
    void HoldActive() override { calls.push_back("HoldActive"); }
    void StopHoldActive() override { calls.push_back("StopHoldActive"); }
    void CheckAutoAttack() override {}

    // IGeneralObject: what the menus read; the rest does nothing.
    CategoryItemType GetCategoryItem() override { return category; }
    float GetCurrentGravity() override { return gravity; }
    float GetCurrentRadiusAttack() override { return radius; }
    bool IsHumanCanHold() override { return canHold; }
    void HoldObject() override {}
    void DropObject() override {}
    MaterialType GetMaterialObject() override { return MaterialType::Wood; }
    void StartBurn() override {}
    void Freeze() override {}
    void UnFreeze() override {}
    void StopBurn() override {}
    void SawTrigger(Platform::Vector2, Platform::GameObject*) override {}
    void SawExit(Platform::GameObject*) override {}
    void BeginDrag() override {}
    void EndDrag() override {}
    bool IsFiring() override { return false; }
    void ShowHighLight(Platform::Color) override {}
    void HideHighLight() override {}
    Platform::Vector2 GetOffsetHumanHold() override { return {}; }
    float GetAngleOffsetHumanHold() override { return 0; }
    void HumanPickup(int, Tumbleworks::IHumanController*) override {}
    void HumanDrop() override {}
    float GetWeightObject() override { return 1; }
    float GetMassObject() override { return 1; }
    void FlipVerticle() override {}
    bool IsVerticleObject() override { return false; }
    void ForceSetScale(bool, bool) override {}
    ObjectID GetObjectId() override { return ObjectID::Wood; }
    bool IsCanPierce() override { return false; }
    void TurnOffGravityScale() override {}
    void TurnOnGravityScale() override {}

private:
    // The state may differ from the verb's name: Pin(true) sets Freeze and logs "Pin(1)".
    void Call(const char* verb, A state, bool on) {
        states.Set(state, on);
        calls.push_back(std::string(verb) + "(" + std::to_string(on) + ")");
    }
};

}  // namespace Testing
