/*
 * Converts a group's margins to and from JSON and works out where its content begins along an
 * axis.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

void to_json(nlohmann::json& j, const RectOffset& o) {
    j = {{"left", o.left}, {"right", o.right}, {"top", o.top}, {"bottom", o.bottom}};
}
void from_json(const nlohmann::json& j, RectOffset& o) {
    // A missing key keeps the value o already has.
    o.left = j.value("left", o.left);
    o.right = j.value("right", o.right);
    o.top = j.value("top", o.top);
    o.bottom = j.value("bottom", o.bottom);
}

RectTransform* LayoutGroup::rectTransform() const { return RectOf(this); }

float LayoutGroup::StartOffset(int axis, float contentSize) const {
    Vector2 size = rectTransform()->size();
    float available = (axis == 0 ? size.x - padding.horizontal() : size.y - padding.vertical());
    float align = axis == 0 ? AnchorX(childAlignment) : 1.0f - AnchorY(childAlignment);
    // With a width of 200, margins of 10 and content of 100, centring gives 10 + (180 - 100) * 0.5
    // = 50. Vertical offsets run down from the top, hence the flipped AnchorY.
    return (axis == 0 ? padding.left : padding.top) + (available - contentSize) * align;
}

}  // namespace Platform
