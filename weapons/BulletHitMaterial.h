#pragma once
#include <optional>
#include <span>

#include "framework/SharedEnums.h"
#include "platform/core/Vector2.h"

namespace Platform {
class GameObject;
}

namespace Tumbleworks {

/// What a hit shows and sounds like by the material of the object hit. The projectiles use
/// the default rows; other weapons (lightning, blasters) pass rows of their own to the same
/// lookup.
class BulletHitMaterial {
public:
    struct Row {
        MaterialType material;
        std::optional<PrefabName> spark;
        std::optional<VexaFramework::SoundID> sound;
    };
    struct Effect {
        std::optional<PrefabName> spark;
        std::optional<VexaFramework::SoundID> sound;
        bool operator==(const Effect&) const = default;
    };

    /// The projectiles' table: blood on flesh, wall and steel sounds on hard things.
    static std::span<const Row> DefaultRows();
    /// The row of the object's material; an object that is not a placed object (no
    /// IGeneralObject, or none at all) gets `unknown` (a brick spark and no sound by default),
    /// and a material with no row gets nothing.
    static Effect Lookup(Platform::GameObject* hitObject, std::span<const Row> rows = DefaultRows(),
                         Effect unknown = {PrefabName::BrickSpark, std::nullopt});
    /// Spawns the effect's spark from its pool at the point, unrotated, and plays its sound.
    static void Show(const Effect& effect, Platform::Vector2 point);
};

}  // namespace Tumbleworks
