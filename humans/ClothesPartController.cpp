/*
 * Gives a clothes piece its health, material and paintable picture, and lets it dress a human on
 * contact. Awake takes the values from the item row, finds the set on the parent object and
 * replaces the shown sprite with one built on textureSprite. ApplyEffectToTexture then paints into
 * that texture at a pivot Awake has stored. A collision goes through HumanToDress, and a human it
 * returns is handed to the set, not to the single piece.
 */
#include "humans/ClothesPartController.h"

#include "framework/GameDataMgr.h"
#include "framework/GameMgr.h"
#include "framework/UltilsFuntion.h"
#include "humans/BaseBodyPartController.h"
#include "humans/BaseClothes.h"
#include "humans/EnumField.h"
#include "humans/HumanController.h"
#include "humans/IgnoreApplyClothes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Invariant.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void ClothesPartController::DescribeType(ComponentTypeBuilder<ClothesPartController>& t) {
    t.Base<BaseObjectController>();
    t.Field("currentHealth", &ClothesPartController::currentHealth);
    DescribeEnumField(t, "materialType", &ClothesPartController::materialType);
}

void ClothesPartController::Awake() {
    BaseObjectController::Awake();
    GameMgr* game = GameMgr::instance;
    if (const GameDataMgr::DataItem* row =
            game && game->gameDataMgr ? game->gameDataMgr->FindDataItem(objectID) : nullptr) {
        // The content test holds every clothes row to a number and a material; a row that is
        // not keeps the template's values, with a warning.
        std::optional<MaterialType> material = ParseEnumIgnoreCase<MaterialType>(row->para2);
        std::optional<float> health = Invariant::ParseFloat(row->para1);
        // Both values must parse before either is taken, so a half-readable row cannot mix its
        // health with the template's material.
        if (material && health) {
            materialType = *material;
            currentHealth = *health;
        } else {
            Log::Warning("ClothesPartController: the row of " + EnumName(objectID) + " gives no health and material");
        }
    }
    // Keeps the rule of the Health setter, which the direct writes above go round: no health means
    // Fabric.
    if (currentHealth <= 0) materialType = MaterialType::Fabric;
    if (Transform* parent = transform()->parent()) clothesMgr = parent->gameObject()->GetComponent<BaseClothes>();
    auto* renderer = gameObject()->GetComponent<SpriteRenderer>();
    if (!renderer || !renderer->sprite) return;
    std::shared_ptr<Sprite> old = renderer->sprite;
    textureSprite = UltilsFuntion::ConvertSpriteToTexture(*old);
    if (!textureSprite) return;
    texWidth = textureSprite->width();
    texHeight = textureSprite->height();
    // The pivot is turned from pixels into a share of the texture: 16 pixels in a width of 64
    // become 0.25.
    Vector2 pivot = old->pivotPixels();
    mSprite =
        Sprite::Create(textureSprite, {}, {pivot.x / texWidth, pivot.y / texHeight}, Sprite::kDefaultPixelsPerUnit);
    mSprite->name = old->name;
    mSprite->source = old->source;
    // Read back from the new sprite and rounded to whole pixels, because painting counts its
    // centre from this point.
    Vector2 shown = mSprite->pivotPixels();
    pivotMatrixTexture = {static_cast<int>(Invariant::RoundHalfEven(shown.x)),
                          static_cast<int>(Invariant::RoundHalfEven(shown.y))};
    renderer->sprite = mSprite;
    renderer->color = GameConfig::ColorOffBloom.ToColor();
}

void ClothesPartController::ApplyEffectToTexture(Vector2 posTrigger, Color color, int radius, float hardness) {
    Texture* tex = textureSprite.get();
    if (!tex) return;
    // The world point becomes a local one, is scaled to pixels and is counted from the pivot: with
    // the pivot at column 20, a hit 5 pixels to the local right is painted at column 25.
    Vector3 l = transform()->InverseTransformPoint({posTrigger.x, posTrigger.y, 0});
    const float ppu = BaseBodyPartController::kPixelsPerLocalUnit;
    const GameConfig::Vector2Int centre{pivotMatrixTexture.x + static_cast<int>(Invariant::RoundHalfEven(l.x * ppu)),
                                        pivotMatrixTexture.y + static_cast<int>(Invariant::RoundHalfEven(l.y * ppu))};
    BaseBodyPartController::PaintSpot(*tex, centre, color, radius, hardness);
}

GameObject* ClothesPartController::GetparentControll() const {
    BaseClothes* set = clothesMgr.Get();
    return set ? set->gameObject() : nullptr;
}

HumanController* ClothesPartController::HumanToDress(GameObject* other) const {
    BaseClothes* set = clothesMgr.Get();
    if (!set || !set->IsHoldingPart() || !other) return nullptr;
    auto* part = other->GetComponent<BaseBodyPartController>();
    if (!part || part->GetObjectId() == ObjectID::AlienBug) return nullptr;
    if (dynamic_cast<IgnoreApplyClothes*>(part)) return nullptr;
    // Asks for the touched body type on either side, so a set with a piece for one hand also
    // accepts a touch on the other.
    if (!set->HasPiece({part->bodyType, true}) && !set->HasPiece({part->bodyType, false})) return nullptr;
    return part->GetHumanControll();
}

void ClothesPartController::OnCollisionEnter2D(Collision2D& collision) {
    // The collider's own object comes first; the collision's object serves when there is no
    // collider.
    GameObject* other = collision.collider ? collision.collider->gameObject() : collision.gameObject;
    if (HumanController* human = HumanToDress(other))
        if (BaseClothes* set = clothesMgr.Get()) set->ApplyToHuman(human);
}

}  // namespace Tumbleworks
