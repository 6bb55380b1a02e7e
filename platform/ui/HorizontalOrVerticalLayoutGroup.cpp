/*
 * Lays children out in a line along one axis and aligns them across the other. ChildSizes yields
 * the minimum, preferred and flexible size of one child, Total combines them for the group, and
 * ArrangeAxis shares out the group's actual size from both. Arrange handles x before y, so heights
 * are read after widths have been set.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/LayoutGroupFields.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child,
                                                                                   int axis) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    Sizes s{};
    if (control) {
        LayoutSizes l = LayoutRebuilder::SizesOf(child, axis);
        s = {l.min, l.preferred, l.flexible};
    } else {
        // A child the group does not control is rigid: its current size is both minimum and
        // preferred.
        float own = axis == 0 ? child.size().x : child.size().y;
        s = {own, own, 0};
    }
    // Force expand guarantees a weight of at least 1, so a child with no flexible size still gets
    // a share; a larger weight is kept.
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::Total(int axis) const {
    // True when the axis is the one the line runs along: y for a vertical group, x for a
    // horizontal one.
    bool main = (axis == 1) == vertical_;
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    Sizes t{0, 0, 0};
    auto children = LayoutRebuilder::LayoutChildren(*gameObject());
    for (RectTransform* c : children) {
        Sizes s = ChildSizes(*c, axis);
        // Sizes add up along the line; across it the largest child decides.
        if (main) {
            t.min += s.min;
            t.preferred += s.preferred;
            t.flexible += s.flexible;
        } else {
            t.min = std::max(t.min, s.min);
            t.preferred = std::max(t.preferred, s.preferred);
            t.flexible = std::max(t.flexible, s.flexible);
        }
    }
    // Three children with spacing 10 add 20. Flexible is left alone because gaps do not stretch,
    // and the size check keeps the unsigned subtraction from wrapping for an empty group.
    if (main && children.size() > 1) {
        float gaps = spacing * static_cast<float>(children.size() - 1);
        t.min += gaps;
        t.preferred += gaps;
    }
    t.min += pad;
    t.preferred += pad;
    return t;
}

void HorizontalOrVerticalLayoutGroup::ArrangeAxis(int axis) {
    RectTransform* self = rectTransform();
    float size = axis == 0 ? self->size().x : self->size().y;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    // The y fraction is flipped because positions are measured from the top.
    float align = axis == 0 ? AnchorX(childAlignment) : 1.0f - AnchorY(childAlignment);
    auto children = LayoutRebuilder::LayoutChildren(*gameObject());
    bool main = (axis == 1) == vertical_;
    if (!main) {
        float space = size - (axis == 0 ? padding.horizontal() : padding.vertical());
        for (RectTransform* c : children) {
            Sizes s = ChildSizes(*c, axis);
            // With size 200 and padding 20, space is 180: a child with minimum 50 and preferred
            // 100 gets 100, or 180 if it is flexible. The inner max keeps the upper bound from
            // falling below the minimum, which std::clamp requires.
            float required = std::clamp(space, s.min, s.flexible > 0 ? std::max(size, s.min) : s.preferred);
            float start = StartOffset(axis, required);
            float own = axis == 0 ? c->size().x : c->size().y;
            // An uncontrolled child keeps its size and is shifted inside its slot: a slot of 180,
            // a child of 100 and align 0.5 move it by 40.
            if (control) c->SetAlongAxisFromTopLeft(axis, start, required);
            else c->SetAlongAxisFromTopLeft(axis, start + (required - own) * align);
        }
        return;
    }
    Sizes total = Total(axis);
    float pos = axis == 0 ? padding.left : padding.top;
    float flexMultiplier = 0;
    float surplus = size - total.preferred;
    // Without flexible children the surplus moves the whole line according to the alignment.
    // Otherwise it is split by weight: 60 spare pixels over weights 1 and 2 give 20 and 40.
    if (surplus > 0) {
        if (total.flexible == 0)
            pos = StartOffset(axis, total.preferred - (axis == 0 ? padding.horizontal() : padding.vertical()));
        else flexMultiplier = surplus / total.flexible;
    }
    // Below the preferred total, every child shrinks by the same fraction of its range: minimum
    // 100, preferred 200 and size 150 give 0.5. Equal totals would divide by zero, so they use 0.
    // Below the minimum, children stay at their minimum and overflow.
    float lerp = total.min != total.preferred
                     ? std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f)
                     : 0.0f;
    for (RectTransform* c : children) {
        Sizes s = ChildSizes(*c, axis);
        float childSize = s.min + (s.preferred - s.min) * lerp + s.flexible * flexMultiplier;
        float own = axis == 0 ? c->size().x : c->size().y;
        if (control) c->SetAlongAxisFromTopLeft(axis, pos, childSize);
        else c->SetAlongAxisFromTopLeft(axis, pos + (childSize - own) * align);
        // Advances by the slot, not the child's own size, so an uncontrolled child still takes up
        // its full share.
        pos += childSize + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    ArrangeAxis(0);
    ArrangeAxis(1);
}

namespace {
// The fields live in the shared base, while the builder is typed on the concrete group, hence the
// template.
template <class T>
void DescribeLine(ComponentTypeBuilder<T>& t) {
    using H = HorizontalOrVerticalLayoutGroup;
    DescribeLayoutGroupFields(t);
    t.Field("spacing", &H::spacing);
    t.Field("childControlWidth", &H::childControlWidth);
    t.Field("childControlHeight", &H::childControlHeight);
    t.Field("childForceExpandWidth", &H::childForceExpandWidth);
    t.Field("childForceExpandHeight", &H::childForceExpandHeight);
}
}  // namespace

void HorizontalLayoutGroup::DescribeType(ComponentTypeBuilder<HorizontalLayoutGroup>& t) { DescribeLine(t); }
void VerticalLayoutGroup::DescribeType(ComponentTypeBuilder<VerticalLayoutGroup>& t) { DescribeLine(t); }

}  // namespace Platform
