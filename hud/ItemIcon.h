#pragma once
#include <memory>

#include "framework/GameDataMgr.h"

namespace Platform {
class Sprite;
}

namespace Tumbleworks {

/// The icon a menu shows for an item row: its own (`spriteUIPath`), or, for an item not drawn
/// yet, the glyph of its category's menu tab. Null only when neither loads.
class ItemIcon {
public:
    static std::shared_ptr<Platform::Sprite> Of(const VexaFramework::GameDataMgr::DataItem& row);
    /// The glyph of a category's menu tab ("Sprites/UI/Glyph<Category>").
    static std::shared_ptr<Platform::Sprite> CategoryGlyph(CategoryItemType category);
};

}  // namespace Tumbleworks
