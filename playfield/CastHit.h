#pragma once
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/physics/RaycastHit2D.h"

namespace Platform {
class Collider2D;
class GameObject;
}  // namespace Platform

namespace Tumbleworks {

/// A cast hit kept across frames. The collider is held by reference, so a hit whose collider
/// has been destroyed (or is being destroyed) reads as empty.
struct CastHit {
    Platform::Ref<Platform::Collider2D> collider;
    Platform::Vector2 point{};
    Platform::Vector2 normal{};
    float distance = 0;

    CastHit() = default;
    explicit CastHit(const Platform::RaycastHit2D& hit);

    /// The collider; null when there is none or it is going.
    Platform::Collider2D* Get() const;
    /// The object that stands for the hit collider; null for an empty hit.
    Platform::GameObject* object() const { return ObjectOf(Get()); }
    explicit operator bool() const { return Get() != nullptr; }
    /// Every field equal (two empty hits are equal).
    bool operator==(const CastHit& o) const;

    /// The object a collider belongs to as a placed thing: the object of its body, else its own
    /// (a child collider without a body of its own stands for the body it is attached to).
    static Platform::GameObject* ObjectOf(const Platform::Collider2D* collider);
};

}  // namespace Tumbleworks
