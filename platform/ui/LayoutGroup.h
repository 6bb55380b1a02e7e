#pragma once
#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/TextAnchor.h"

namespace Platform {

class RectTransform;

/// Inner margins of a layout group.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};
void to_json(nlohmann::json& j, const RectOffset& o);
void from_json(const nlohmann::json& j, RectOffset& o);

/// Base of the layout groups: places the active children of its object (those not ignoring
/// layout) during the layout pass and reports the size they need.
class LayoutGroup : public Component, public ILayoutElement {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    virtual void Arrange() = 0;

protected:
    /// The base fields' hash; each group type adds its own.
    uint64_t BaseFieldsHash() const {
        return HashOf(padding.left, padding.right, padding.top, padding.bottom, childAlignment);
    }
    RectTransform* rectTransform() const;
    /// Offset from the start (left or top) edge at which content of that size starts.
    float StartOffset(int axis, float contentSize) const;
};

}  // namespace Platform
