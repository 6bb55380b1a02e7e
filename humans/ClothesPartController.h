#pragma once
#include <memory>

#include "framework/GameConfig.h"
#include "framework/SharedEnums.h"
#include "platform/core/Color.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "playfield/BaseObjectController.h"
#include "playfield/IClothesPartController.h"

namespace Platform {
class Sprite;
class Texture;
}  // namespace Platform

namespace Tumbleworks {

class BaseClothes;

/// One piece of a clothes set, shaped like the body part it covers: loose it is a placeable
/// object jointed to the rest of the set; worn it hangs under its part as the part's armour,
/// takes the part's damage while its health lasts, reports its own material and carries a copy
/// of every wound painted on the part. A held piece touching a human the set covers dresses it.
///
/// Template contract, besides the base's: the piece's object is a child of the set's root (its
/// BaseClothes); objectID names the set's item row (para1 health, para2 material name); a sprite
/// renderer on the piece.
class ClothesPartController : public BaseObjectController, public IClothesPartController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<ClothesPartController>& t);

    // State, in declaration order.
    MaterialType materialType = MaterialType::Fabric;
    Platform::Ref<BaseClothes> clothesMgr;
    std::shared_ptr<Platform::Texture> textureSprite;
    VexaFramework::GameConfig::Vector2Int pivotMatrixTexture;
    int texWidth = 0, texHeight = 0;
    std::shared_ptr<Platform::Sprite> mSprite;
    /// Damage goes to the piece while this is above 0.
    float currentHealth = 0;

    void Awake() override;
    MaterialType GetMaterialObject() override { return materialType; }
    /// A spot painted on the part the piece covers (at half the part's hardness), painted into
    /// the piece's own picture; it costs the piece nothing.
    virtual void ApplyEffectToTexture(Platform::Vector2 posTrigger, Platform::Color color, int radius, float hardness);
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;

    float Health() const { return currentHealth; }
    /// A spent piece is Fabric from then on.
    void Health(float value) {
        currentHealth = value;
        if (value <= 0) materialType = MaterialType::Fabric;
    }
    bool IsHolding() const { return isHolding; }
    Platform::GameObject* GetparentControll() const override;

    /// The contact rule: whether a held piece touching that object puts the set on, and on whom
    /// (the touched part's human). Public for tests.
    class HumanController* HumanToDress(Platform::GameObject* other) const;
};

}  // namespace Tumbleworks
