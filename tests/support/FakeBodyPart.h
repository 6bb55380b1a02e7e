#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "playfield/IBodyPartController.h"
#include "playfield/IClothesPartController.h"
#include "playfield/IPartOfBigObject.h"

namespace Testing {

/// One part of a ragdoll: it belongs to the root that holds the human controller.
class FakeBodyPart : public Platform::Behaviour,
                     public Tumbleworks::IBodyPartController,
                     public Tumbleworks::IPartOfBigObject {
public:
    Platform::Ref<Platform::GameObject> root;
    Tumbleworks::IHumanController* human = nullptr;
    bool breaked = false;

    Tumbleworks::IHumanController* GetHumanController() const override { return human; }
    bool IsBreaked() const override { return breaked; }
    Platform::GameObject* GetParentObject() override { return root.Get(); }
};

/// One piece of a clothes set.
class FakeClothesPart : public Platform::Behaviour, public Tumbleworks::IClothesPartController {
public:
    Platform::Ref<Platform::GameObject> set;
    Platform::GameObject* GetparentControll() const override { return set.Get(); }
};

}  // namespace Testing
