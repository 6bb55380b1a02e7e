/*
 * Adds callbacks to an object's event trigger; the overload without event data wraps its action
 * and passes it to the other, which ignores a null object.
 */
#include "framework/GameobjectExtension.h"

namespace VexaFramework {

void GameobjectExtension::AddEventTriggerEvent(Platform::GameObject* go, Platform::EventTriggerType type,
                                               std::function<void(Platform::PointerEventData&)> callback) {
    if (!go || !callback) return;
    Platform::EventTrigger::On(*go).AddEntry(type, std::move(callback));
}

void GameobjectExtension::AddEventTriggerEvent(Platform::GameObject* go, Platform::EventTriggerType type,
                                               std::function<void()> action) {
    // Tested before wrapping, since the lambda below is never empty and would hide a missing
    // action.
    if (!action) return;
    AddEventTriggerEvent(go, type, [action = std::move(action)](Platform::PointerEventData&) { action(); });
}

}  // namespace VexaFramework
