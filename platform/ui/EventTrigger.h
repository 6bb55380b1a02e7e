#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/UIEvent.h"

namespace Platform {

enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    Drag,
    BeginDrag,
    EndDrag,
    InitializePotentialDrag
};

/// Per-event-type entries on any element. Every entry of the event's type runs, in the order
/// entries were added; adding the same callback twice runs it twice. The trigger takes only
/// the event types it has entries for, so other events still reach the elements around it.
class EventTrigger : public Component,
                     public IEventFilter,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IDragHandler,
                     public IBeginDragHandler,
                     public IEndDragHandler,
                     public IInitializePotentialDragHandler {
public:
    struct Entry {
        EventTriggerType eventID;
        UIEvent<PointerEventData&> callback;
    };
    std::vector<Entry> triggers;

    /// Appends an entry for the type holding one callback.
    Entry& AddEntry(EventTriggerType type, std::function<void(PointerEventData&)> callback);
    /// The object's trigger, added when it has none.
    static EventTrigger& On(GameObject& g);

    bool AcceptsEvent(const std::type_info& handler) const override;
    void OnPointerEnter(PointerEventData& e) override { Run(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Run(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Run(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Run(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Run(EventTriggerType::PointerClick, e); }
    void OnDrag(PointerEventData& e) override { Run(EventTriggerType::Drag, e); }
    void OnBeginDrag(PointerEventData& e) override { Run(EventTriggerType::BeginDrag, e); }
    void OnEndDrag(PointerEventData& e) override { Run(EventTriggerType::EndDrag, e); }
    void OnInitializePotentialDrag(PointerEventData& e) override { Run(EventTriggerType::InitializePotentialDrag, e); }

private:
    bool Has(EventTriggerType type) const;
    void Run(EventTriggerType type, PointerEventData& e);
};

}  // namespace Platform
