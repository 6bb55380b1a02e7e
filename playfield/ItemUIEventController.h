#pragma once
#include "framework/SharedEnums.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/EventHandlers.h"

namespace Tumbleworks {

/// On an item button of a menu: a press tells the play field which item it began on, so that
/// dragging the finger out of the menu makes that item; every release asks for an interstitial.
class ItemUIEventController : public Platform::Behaviour,
                              public Platform::IPointerDownHandler,
                              public Platform::IPointerUpHandler {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<ItemUIEventController>& t);

    ObjectID idItem = ObjectID::None;
    /// The in-game screen names the item of each button it builds.
    void SetIdItem(ObjectID id) { idItem = id; }

    void OnPointerDown(Platform::PointerEventData&) override;
    void OnPointerUp(Platform::PointerEventData&) override;
};

}  // namespace Tumbleworks
