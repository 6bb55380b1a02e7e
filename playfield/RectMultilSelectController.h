#pragma once
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class BoxCollider2D;
class GameObject;
class SpriteRenderer;
}  // namespace Platform

namespace Tumbleworks {

/// The trigger rectangle of the hold-and-drag multi-selection: its sprite is drawn from a corner
/// pivot, and its box follows the drawn rectangle, whichever way the finger went. Every placed
/// object it overlaps joins the play field's selection, highlighted, once: overlaps are counted
/// per object (a joined vehicle part counts for its vehicle), so an object with several
/// colliders enters with its first and leaves with its last.
class RectMultilSelectController : public Platform::Behaviour {
public:
    Platform::Ref<Platform::BoxCollider2D> boxCollider2D;
    Platform::Ref<Platform::SpriteRenderer> spriteRenderer;
    /// While true, overlaps are ignored.
    bool isIgnoreTrigger = false;
    /// Selection entries the rectangle has added and not yet removed.
    int totalObjectSelected = 0;

    /// The box shrinks to nothing (before the rectangle is shown at a new corner).
    void ZeroCollider();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter2D(Platform::Collider2D* other) override;
    void OnTriggerExit2D(Platform::Collider2D* other) override;

private:
    /// The selectable object that stands for a collider, or null.
    static Platform::GameObject* StandIn(Platform::Collider2D* collider);
    int& Overlaps(Platform::GameObject* g);

    std::vector<std::pair<Platform::Ref<Platform::GameObject>, int>> overlaps_;
};

}  // namespace Tumbleworks
