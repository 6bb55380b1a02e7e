#pragma once
#include "platform/core/Rect.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace Platform {
class Joint2D;
class Transform;
}  // namespace Platform

namespace Tumbleworks {

/// A connection tool (rope, bars, spring, elastic): it takes over a joint the play field made
/// and draws the link. The template is spawned at the world origin before the call.
class IToolConnect {
public:
    virtual ~IToolConnect() = default;
    /// A link between two bodies: the joint on the first, connected to the second.
    virtual void MakeConnection(Platform::Joint2D* jointConnected, Platform::Transform* trTarget1,
                                Platform::Transform* trTarget2, Platform::Vector2 anchorPos,
                                Platform::Vector2 connectAnchorPos) = 0;
    /// A link from a body to a fixed world point.
    virtual void MakeConnection(Platform::Joint2D* jointConnected, Platform::Transform* trTarget1,
                                Platform::Vector3 fixedPos, Platform::Vector2 anchorPos) = 0;
    /// First end strictly inside the box grown by 0.1, or second end inside it grown by 0.2.
    virtual bool IsInsideRange(const Platform::Rect& rangeBound) const = 0;
};

}  // namespace Tumbleworks
