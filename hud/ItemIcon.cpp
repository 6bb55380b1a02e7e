/*
 * Picks the sprite for an item row: the row's own when its path loads, otherwise the glyph of its
 * category.
 */
#include "hud/ItemIcon.h"

#include <string>

#include "framework/UltilsFuntion.h"
#include "platform/assets/Resources.h"
#include "platform/render/Sprite.h"

namespace Tumbleworks {

std::shared_ptr<Platform::Sprite> ItemIcon::Of(const VexaFramework::GameDataMgr::DataItem& row) {
    if (auto own = VexaFramework::UltilsFuntion::LoadSpriteFromPath(row.spriteUIPath)) return own;
    return CategoryGlyph(row.groupType);
}

std::shared_ptr<Platform::Sprite> ItemIcon::CategoryGlyph(CategoryItemType category) {
    // The tabs draw Mechanics with the gear.
    std::string name = category == CategoryItemType::Mechanics ? "Gear" : VexaFramework::EnumName(category);
    // The enum's name is part of the asset path: Mechanics loads "Sprites/UI/GlyphGear", while a
    // category named Foo would load "Sprites/UI/GlyphFoo".
    return Platform::Resources::Load<Platform::Sprite>("Sprites/UI/Glyph" + name);
}

}  // namespace Tumbleworks
