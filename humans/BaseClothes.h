#pragma once
#include <string>
#include <utility>
#include <vector>

#include "framework/SharedEnums.h"
#include "humans/BodyPartKey.h"
#include "humans/ClothesType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"
#include "playfield/IBaseClothes.h"
#include "playfield/ISaveChildObject.h"
#include "playfield/ISaveLoadObject.h"

namespace Platform {
class Joint2D;
class Transform;
}  // namespace Platform

namespace Tumbleworks {

class HumanController;

/// A clothes set (vest, trousers, helmet, boots, armour): pieces named like a human's parts,
/// jointed together while loose. Put on a human, each piece leaves its body and joints, hangs
/// under the matching part drawn over it and becomes that part's armour. A worn set never comes
/// off again; the set's root stays registered in the play field.
///
/// Template contract: on the set's root; the pieces are children named as the human's parts
/// ("Head", "UpperBody", ..., "FootBack"), each with a ClothesPartController, and each but one
/// with a joint to a neighbour.
class BaseClothes : public Platform::Behaviour, public IBaseClothes, public ISaveLoadObject, public ISaveChildObject {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<BaseClothes>& t);
    /// The piece keys and their child names.
    static const std::vector<std::pair<BodyPartKey, std::string>> kPieceNames;

    // State, in declaration order.
    ClothesType clothesType = ClothesType::Armor;
    ObjectID idObject = ObjectID::None;
    std::vector<std::pair<BodyPartKey, Platform::Ref<Platform::Transform>>> dictPartClothes;
    std::vector<std::pair<BodyPartKey, Platform::Ref<Platform::Joint2D>>> defPartJoint2Ds;
    bool isApplyToHuman = false;
    Platform::Ref<Platform::Transform> targetApply;

    /// Worn: [true, the human's name]; loose: [false].
    std::vector<ParaValue> GetParasObject() override;
    /// Puts the set back on the named human under the same parent, when there is one.
    void SetParasObject(const std::vector<std::string>& paras, const ModelObjectData& dataObject) override;
    void Awake() override;
    /// Dresses the human: nothing when worn already or when the human refuses clothes.
    virtual void ApplyToHuman(HumanController* target);
    virtual void DropFromHuman() {}

    /// The player's finger holds one of the pieces.
    bool IsHoldingPart() const;
    bool IsInRange(const Platform::Rect& bounds, float offset) const override;
    void SetIdObject(ObjectID id) override { idObject = id; }
    bool HasPiece(BodyPartKey key) const;
};

}  // namespace Tumbleworks
