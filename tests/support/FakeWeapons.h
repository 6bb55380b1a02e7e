#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "playfield/BaseObjectController.h"
#include "playfield/IAccessoryObject.h"
#include "playfield/IActiveWhileAutoAttack.h"
#include "playfield/IThrowWeapon.h"
#include "playfield/ITwoHandHoldWeapon.h"

namespace Testing {

/// A placeable object that counts the verbs a human sends it. Its category and upright flag are
/// set by the case; everything else is the placeable-object base.
class FakeHeldObject : public Tumbleworks::BaseObjectController {
public:
    CategoryItemType category = CategoryItemType::Stabbing;
    bool vertical = false;
    bool canHold = true;
    int actives = 0, deactives = 0, holdActives = 0, stopHoldActives = 0, pickups = 0, drops = 0;
    int autoAttacksOn = 0, autoAttacksOff = 0;
    int pickupLayer = -1;
    std::vector<std::pair<bool, bool>> scales;  // ForceSetScale arguments, in order

    void Active() override { ++actives; }
    void Deactive() override { ++deactives; }
    void HoldActive() override { ++holdActives; }
    void StopHoldActive() override { ++stopHoldActives; }
    void AutoAttack(bool isActive) override { ++(isActive ? autoAttacksOn : autoAttacksOff); }
    void HumanPickup(int layerHuman, Tumbleworks::IHumanController* human) override {
        BaseObjectController::HumanPickup(layerHuman, human);
        ++pickups;
        pickupLayer = layerHuman;
    }
    void HumanDrop() override {
        BaseObjectController::HumanDrop();
        ++drops;
    }
    void ForceSetScale(bool x, bool y) override {
        BaseObjectController::ForceSetScale(x, y);
        scales.emplace_back(x, y);
    }
    bool IsHumanCanHold() override { return canHold; }
    bool IsVerticleObject() override { return vertical; }
    CategoryItemType GetCategoryItem() override { return category; }
};

/// Held with both hands: the second grip point is fixed by the case.
class FakeTwoHandWeapon : public FakeHeldObject, public Tumbleworks::ITwoHandHoldWeapon {
public:
    Platform::Vector2 point2{0.3f, 0.05f};
    Platform::Vector2 GetOffsetPoint2Connected() override { return point2; }
};

/// Acts by itself while its holder attacks (the staff is one with the item WukongStaff).
class FakeAutoWeapon : public FakeHeldObject, public Tumbleworks::IActiveWhileAutoAttack {};

/// Leaves the hand when its holder's auto attack is switched.
class FakeThrownWeapon : public FakeHeldObject, public Tumbleworks::IThrowWeapon {
public:
    std::vector<float> throws;  // the holder's x scale at each throw
    void Throw(float sx) override { throws.push_back(sx); }
};

/// Worn on one kind of body part; putting it on is the case's (usually the human's
/// ApplyAccessories). A jetpack is one with the item JetPack.
class FakeAccessory : public FakeHeldObject, public Tumbleworks::IAccessoryObject {
public:
    BodyType target = BodyType::Head;
    int applies = 0;
    bool lastApplyUsingMenu = false;
    Platform::Ref<Platform::GameObject> lastBodyPart;
    std::function<void(FakeAccessory*, Platform::GameObject* bodyPart, bool isApplyUsingMenu)> wear;

    FakeAccessory() { canHold = false; }
    BodyType TargetBodyPartApply() override { return target; }
    void ApplyAccessoryToHuman(Platform::GameObject*, Platform::GameObject* bodyPart, bool isApplyUsingMenu) override {
        ++applies;
        lastApplyUsingMenu = isApplyUsingMenu;
        lastBodyPart = bodyPart;
        if (wear) wear(this, bodyPart, isApplyUsingMenu);
    }
};

/// One of the fakes above as a placed object: a dynamic body with a box of the given size and a
/// "pointHandHold" at `grip`, on the given physics layer, made inactive and switched on once its
/// item is set (the base reads the item row when it wakes).
template <class T>
T* MakeFakeObject(ObjectID id, Platform::Vector2 at, int layer, Platform::Vector2 grip = {-0.1f, 0.02f},
                  Platform::Vector2 size = {0.45f, 0.12f}) {
    auto* g = Platform::GameObject::Create(VexaFramework::EnumName(id));
    g->SetActive(false);
    g->SetLayer(layer);
    g->transform()->SetPosition({at.x, at.y, 0});
    g->AddComponent<Platform::Rigidbody2D>();
    g->AddComponent<Platform::BoxCollider2D>()->SetSize(size);
    Platform::GameObject::Create("pointHandHold", g)->transform()->SetLocalPosition({grip.x, grip.y, 0});
    T* fake = g->AddComponent<T>();
    fake->objectID = id;
    g->SetActive(true);
    return fake;
}

}  // namespace Testing
