#pragma once
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Platform {

/// A clickable element: a press and release on it (not turned into a drag) fires onClick.
class Button : public Selectable, public IPointerClickHandler {
public:
    static void DescribeType(ComponentTypeBuilder<Button>& t);
    UIEvent<> onClick;
    void OnPointerClick(PointerEventData&) override;
};

}  // namespace Platform
