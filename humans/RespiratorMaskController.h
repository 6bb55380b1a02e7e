#pragma once
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "playfield/BaseObjectController.h"
#include "playfield/IAccessoryObject.h"

namespace Tumbleworks {

/// The respirator mask: a placed item that a human puts on its face when the head's Active
/// picks up the nearest accessory. Worn, it keeps poison gas out; it is never held in a hand and
/// is not taken off again (destroying it frees the face).
class RespiratorMaskController : public BaseObjectController, public IAccessoryObject {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<RespiratorMaskController>& t);

    /// Where the mask sits on the head, in the head's own space (over the mouth, ahead of the
    /// centre).
    static constexpr Platform::Vector2 kOffset{0.08f, -0.06f};

    /// The head the mask is worn on, or none.
    Platform::Ref<Platform::GameObject> targetApply;

    bool IsHumanCanHold() override { return false; }
    MaterialType GetMaterialObject() override { return MaterialType::Plastic; }
    BodyType TargetBodyPartApply() override { return BodyType::Head; }
    /// Worn through the part's human; a part without one, or a face already taken, leaves the
    /// mask where it lies.
    void ApplyAccessoryToHuman(Platform::GameObject* _accessory, Platform::GameObject* _bodyPart,
                               bool isApplyUsingMenu) override;
};

}  // namespace Tumbleworks
