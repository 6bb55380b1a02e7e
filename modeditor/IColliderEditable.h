#pragma once
#include "platform/core/Color.h"

namespace Tumbleworks {

/// A collider outline the editor reshapes and colours.
class IColliderEditable {
public:
    virtual ~IColliderEditable() = default;
    /// Handle `handle` (0..3) has moved: the others follow, the line and the row's fields too.
    virtual void UpdateVisualCollider(int handle) = 0;
    virtual void ChangeColorVisual(Platform::Color color) = 0;
};

}  // namespace Tumbleworks
