/*
 * Runs per-type callback lists for pointer events. EventSystem::Answers first asks AcceptsEvent,
 * which maps the handler interface to an event type and looks for an entry of that type. Once
 * accepted, the matching On... method forwards to Run, which invokes the entries stored in
 * triggers.
 */
#include "platform/ui/EventTrigger.h"

#include <typeindex>
#include <utility>

#include "platform/core/GameObject.h"

namespace Platform {

// The returned reference points into the triggers vector, so adding another entry may reallocate
// and leave it dangling.
EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType type, std::function<void(PointerEventData&)> callback) {
    triggers.push_back(Entry{type, {}});
    triggers.back().callback.AddListener(std::move(callback));
    return triggers.back();
}

EventTrigger& EventTrigger::On(GameObject& g) {
    if (auto* t = g.GetComponent<EventTrigger>()) return *t;
    return *g.AddComponent<EventTrigger>();
}

bool EventTrigger::Has(EventTriggerType type) const {
    for (auto& e : triggers)
        if (e.eventID == type) return true;
    return false;
}

bool EventTrigger::AcceptsEvent(const std::type_info& handler) const {
    static const std::pair<std::type_index, EventTriggerType> table[] = {
        {typeid(IPointerEnterHandler), EventTriggerType::PointerEnter},
        {typeid(IPointerExitHandler), EventTriggerType::PointerExit},
        {typeid(IPointerDownHandler), EventTriggerType::PointerDown},
        {typeid(IPointerUpHandler), EventTriggerType::PointerUp},
        {typeid(IPointerClickHandler), EventTriggerType::PointerClick},
        {typeid(IDragHandler), EventTriggerType::Drag},
        {typeid(IBeginDragHandler), EventTriggerType::BeginDrag},
        {typeid(IEndDragHandler), EventTriggerType::EndDrag},
        {typeid(IInitializePotentialDragHandler), EventTriggerType::InitializePotentialDrag},
    };
    // A handler interface that has no row in the table is refused.
    for (auto& [t, type] : table)
        if (t == std::type_index(handler)) return Has(type);
    return false;
}

void EventTrigger::Run(EventTriggerType type, PointerEventData& e) {
    // Entries added by a callback wait for the next event.
    size_t n = triggers.size();
    // The second bound covers a callback that removes entries and leaves fewer than n.
    for (size_t i = 0; i < n && i < triggers.size(); ++i)
        if (triggers[i].eventID == type) {
            // Invoked through a local copy because the callback may grow or clear triggers, which
            // would destroy the entry while it runs.
            auto callback = triggers[i].callback;
            callback.Invoke(e);
        }
}

}  // namespace Platform
