#pragma once
#include <memory>
#include <string_view>

#include "framework/SharedEnums.h"

namespace Platform {
class Template;
class Transform;
}  // namespace Platform

namespace Tumbleworks {

/// What the guns and projectiles ask of the game's managers, safe to call without them (tests
/// that build objects by hand).
class WeaponUtil {
public:
    static bool IsPaused();
    /// The template of that name; null, with one error line per call, when the name is not
    /// registered or its resource is missing (the caller then makes nothing).
    static std::shared_ptr<const Platform::Template> LoadPrefab(PrefabName name, std::string_view who);
    /// An item row's para as a number; 0 with a warning when it is not one.
    static float ParaFloat(ObjectID id, int index);
    /// The item row's damage; 0 when the id has no row.
    static float RowDamage(ObjectID id);
    /// One casing out of the ejection port at point, scaled like the gun (mirrored with it),
    /// thrown up and back with a random spin.
    static void EjectCasing(const std::shared_ptr<const Platform::Template>& prefab, Platform::Transform* point,
                            const Platform::Transform* gun);
};

}  // namespace Tumbleworks
