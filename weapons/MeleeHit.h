#pragma once
#include "platform/core/Vector2.h"

namespace Platform {
class Collision2D;
class FixedJoint2D;
class GameObject;
}  // namespace Platform

namespace Tumbleworks {

/// What the axe, the bat, the hammer and the thrown blade share of a contact.
class MeleeHit {
public:
    /// Where the weapon sticks into what it hits, in its own local space.
    static constexpr Platform::Vector2 kStickAnchor{0.05f, 0.09f};

    /// The object that answers for the other collider: its own, else its body's.
    static Platform::GameObject* OtherOf(const Platform::Collision2D& collision);
    /// The weapon's own collider in this contact is tagged "Blade".
    static bool IsBladeContact(const Platform::Collision2D& collision);
    static bool IsCanPierce(Platform::GameObject* other);
    /// Damage (Trigger) and a wound of radius 5, hardness 0.8, on what answers them.
    static void Wound(Platform::GameObject* other, Platform::Vector2 point, float damage);
    /// A fixed joint from the weapon to the other's body at kStickAnchor.
    static Platform::FixedJoint2D* Stick(Platform::GameObject* weapon, Platform::GameObject* other, float breakLimit);
    /// Negates the local y scale.
    static void FlipY(Platform::GameObject* weapon);
};

}  // namespace Tumbleworks
