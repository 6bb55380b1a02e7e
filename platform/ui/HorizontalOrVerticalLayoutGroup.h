/*
 * One implementation serves both directions: the concrete groups only pass a flag to the base
 * constructor, and the base does the measuring and arranging.
 */
#pragma once
#include "platform/ui/LayoutGroup.h"

namespace Platform {

/// Children in one line along the group's main axis (x for horizontal, y top-down for vertical).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    // Without control only a child's position is set; force expand then enlarges its slot, not the
    // child.
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = false, childForceExpandHeight = false;

    void Arrange() override;
    // Each of these size queries walks the children again, as no total is cached.
    float MinSize(int axis) const override { return Total(axis).min; }
    float PreferredSize(int axis) const override { return Total(axis).preferred; }
    float FlexibleSize(int axis) const override { return Total(axis).flexible; }

protected:
    // A new layout field must be added here, or changing it leaves the hash the same. The
    // direction is left out because it is fixed at construction.
    uint64_t LayoutFieldsHash() const override {
        return HashOf(BaseFieldsHash(), spacing, childControlWidth, childControlHeight, childForceExpandWidth,
                      childForceExpandHeight);
    }
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    struct Sizes {
        // The first two are pixels; flexible is a weight for sharing surplus space.
        float min, preferred, flexible;
    };
    Sizes ChildSizes(const RectTransform& child, int axis) const;
    Sizes Total(int axis) const;
    void ArrangeAxis(int axis);
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    static void DescribeType(ComponentTypeBuilder<HorizontalLayoutGroup>& t);
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    static void DescribeType(ComponentTypeBuilder<VerticalLayoutGroup>& t);
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace Platform
