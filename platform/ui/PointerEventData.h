#pragma once
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

namespace Platform {

class GameObject;

/// What a raycast found under a pointer.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Vector2 screenPosition;
};

/// One pointer (touch) as the UI sees it, handed to every pointer handler.
struct PointerEventData {
    int pointerId = 0;      // the touch's finger id
    int touchIndex = 0;     // its index among this frame's touches
    Vector2 position;       // screen pixels, bottom-left origin
    Vector2 delta;          // since the last frame
    Vector2 pressPosition;  // where the press began
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;  // deepest hovered element
    Ref<GameObject> pointerPress;  // element that received the down (the click goes there)
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;  // element that receives the drag events
    bool eligibleForClick = false;
    bool dragging = false;
    bool used = false;
    void Use() { used = true; }
};

}  // namespace Platform
