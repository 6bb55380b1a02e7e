#pragma once
#include <cstdint>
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
    /// The frame's pass over these roots, skipped when nothing it reads changed since the last
    /// pass that changed nothing: the object tree (Object::TreeEpoch), rect transforms and texts
    /// (MarkDirty) and the fields of layout inputs (LayoutInput). A pass that moved something
    /// runs again next frame, so layouts settle as they did when every frame ran. Returns
    /// whether it ran.
    static bool RebuildIfDirty(const std::vector<GameObject*>& roots);
    /// Notes a change the pass reads that the tree does not show (rect transform setters, text).
    static void MarkDirty() { ++dirtyEpoch_; }
    /// Passes run so far, for tests and figures.
    static uint64_t passes() { return passes_; }
    /// Sizes of an element: a LayoutElement's explicit values win over texts and groups.
    static LayoutSizes SizesOf(const RectTransform& rt, int axis);
    /// Active children that take part in layout (not ignoring it), in sibling order.
    static std::vector<RectTransform*> LayoutChildren(const GameObject& g);

private:
    static inline uint64_t dirtyEpoch_ = 0, passes_ = 0;
};

}  // namespace Platform
