#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace Platform

namespace Tumbleworks {

/// The trigger rectangle of the hold-and-drag multi-selection: its sprite is drawn from a corner
/// pivot, and its box follows the drawn rectangle, whichever way the finger went.
class RectMultilSelectController : public Platform::Behaviour {
public:
    Platform::Ref<Platform::BoxCollider2D> boxCollider2D;
    Platform::Ref<Platform::SpriteRenderer> spriteRenderer;
    /// While true, overlaps are ignored.
    bool isIgnoreTrigger = false;
    /// Selection entries the rectangle has added and not yet removed.
    int totalObjectSelected = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace Tumbleworks
