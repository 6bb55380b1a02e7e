#pragma once
#include "framework/DataColliderSave.h"

namespace Platform {
class Collider2D;
class GameObject;
}  // namespace Platform

namespace VexaFramework {

/// Colliders of user-made parts and guns as their records describe them.
class SavedColliders {
public:
    /// Adds the record's collider to the object with its size and offset; a capsule lies along
    /// its longer side. Null for a type it does not know.
    static Platform::Collider2D* Add(Platform::GameObject& object, const DataColliderSave& save);
};

}  // namespace VexaFramework
