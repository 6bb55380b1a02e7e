#include "playfield/RectMultilSelectController.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"

using namespace Platform;

namespace Tumbleworks {

void RectMultilSelectController::Awake() {
    boxCollider2D = gameObject()->GetComponent<BoxCollider2D>();
    spriteRenderer = gameObject()->GetComponent<SpriteRenderer>();
}

void RectMultilSelectController::OnEnable() {
    isIgnoreTrigger = false;
    totalObjectSelected = 0;
}

void RectMultilSelectController::OnDisable() { totalObjectSelected = 0; }

void RectMultilSelectController::Update() {
    BoxCollider2D* box = boxCollider2D.Get();
    SpriteRenderer* sprite = spriteRenderer.Get();
    if (!box || !sprite) return;
    Vector2 drawn = sprite->size;
    Vector2 size{std::fabs(drawn.x), std::fabs(drawn.y)};
    Vector2 offset = drawn * 0.5f;
    // Only a change rebuilds the shape, so a still rectangle keeps its contacts.
    if (box->size() != size) box->SetSize(size);
    if (box->offset() != offset) box->SetOffset(offset);
}

}  // namespace Tumbleworks
