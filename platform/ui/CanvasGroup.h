#pragma once
#include "platform/core/Component.h"

namespace Platform {

/// Fades, disables or makes click-through a whole subtree. Values multiply down nested groups.
class CanvasGroup : public Component {
public:
    static void DescribeType(ComponentTypeBuilder<CanvasGroup>& t);
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    /// Product of the alphas of the enabled groups on g and its ancestors.
    static float AlphaOf(const class GameObject* g);
    static bool InteractableAt(const class GameObject* g);
    static bool BlocksRaycastsAt(const class GameObject* g);
};

}  // namespace Platform
