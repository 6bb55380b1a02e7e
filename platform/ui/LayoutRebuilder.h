#pragma once
#include <vector>

namespace Platform {

class GameObject;
class RectTransform;

/// Sizes one object wants in a layout, along one axis.
struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};

/// Runs the layout pass (the engine's layout phase, through the EventSystem): top-down,
/// content-size fitters size their object, then layout groups place their children. Preferred
/// sizes are computed from the layout elements themselves, so the order of siblings is free.
class LayoutRebuilder {
public:
    static void Rebuild(GameObject& root);
    /// Sizes of an element: a LayoutElement's explicit values win over texts and groups.
    static LayoutSizes SizesOf(const RectTransform& rt, int axis);
    /// Active children that take part in layout (not ignoring it), in sibling order.
    static std::vector<RectTransform*> LayoutChildren(const GameObject& g);
};

}  // namespace Platform
