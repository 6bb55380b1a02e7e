/*
 * Turns a saved collider record into a live component: the type picks the shape, para3 and para4
 * give its size, and para1 and para2 the offset, set last for all shapes alike.
 */
#include "framework/SavedColliders.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"

namespace VexaFramework {

Platform::Collider2D* SavedColliders::Add(Platform::GameObject& object, const DataColliderSave& save) {
    Platform::Collider2D* added = nullptr;
    switch (save.type) {
        case ColliderType::Box: {
            auto* box = object.AddComponent<Platform::BoxCollider2D>();
            box->SetSize({save.para3, save.para4});
            added = box;
            break;
        }
        case ColliderType::Circle: {
            auto* circle = object.AddComponent<Platform::CircleCollider2D>();
            // A circle takes para3 as its radius, not its diameter, and ignores para4.
            circle->SetRadius(save.para3);
            added = circle;
            break;
        }
        case ColliderType::Capsule: {
            auto* capsule = object.AddComponent<Platform::CapsuleCollider2D>();
            capsule->SetSize({save.para3, save.para4});
            added = capsule;
            break;
        }
    }
    // A type number outside the three cases adds nothing and returns null, so callers must test
    // the result.
    if (added) added->SetOffset({save.para1, save.para2});
    return added;
}

}  // namespace VexaFramework
