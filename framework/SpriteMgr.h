#pragma once
#include <map>
#include <memory>

#include "framework/SpriteConfig.h"

namespace Platform {
class Sprite;
}

namespace VexaFramework {

class GameMgr;

/// The cache of the few sprites named by SpriteConfig: each loaded once, kept even when none
/// was found.
class SpriteMgr {
public:
    explicit SpriteMgr(GameMgr* owner);
    /// Throws std::invalid_argument for a key SpriteConfig does not hold.
    std::shared_ptr<Platform::Sprite> GetSprite(SpriteKey key);

    GameMgr* gameMgr = nullptr;
    std::map<SpriteKey, std::shared_ptr<Platform::Sprite>> dictSprites;
};

}  // namespace VexaFramework
