/*
 * Answers sprite requests from a cache and, on a miss, scans the SpriteConfig table in order and
 * loads what the matching entry names.
 */
#include "framework/SpriteMgr.h"

#include <stdexcept>

#include "platform/assets/Resources.h"
#include "platform/render/Sprite.h"

using namespace Platform;

namespace VexaFramework {

SpriteMgr::SpriteMgr(GameMgr* owner) : gameMgr(owner) {}

std::shared_ptr<Sprite> SpriteMgr::GetSprite(SpriteKey key) {
    if (auto it = dictSprites.find(key); it != dictSprites.end()) return it->second;
    for (auto& e : SpriteConfig::SpritePaths()) {
        if (!(e.key == key)) continue;
        std::shared_ptr<Sprite> sprite;
        if (e.spriteName.empty()) {
            sprite = Resources::Load<Sprite>(e.sheetPath);
        } else if (auto sheet = Resources::Load<SpriteSheet>(e.sheetPath)) {
            sprite = sheet->Find(e.spriteName);
        }
        // A null result is stored too, so later requests for a missing asset return null from the
        // cache instead of loading again.
        dictSprites[key] = sprite;
        return sprite;
    }
    throw std::invalid_argument("SpriteMgr: no sprite path for this key");
}

}  // namespace VexaFramework
