/*
 * Passes the editor's sorting order and sprite on to the sprite renderer of the part's own object;
 * without such a renderer both calls do nothing.
 */
#include "modeditor/BasePartMod.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace Tumbleworks {

void BasePartMod::ChangeSortingOrder(int order) {
    if (auto* renderer = gameObject()->GetComponent<Platform::SpriteRenderer>()) renderer->sortingOrder = order;
}

void BasePartMod::ChangeSprite(std::shared_ptr<Platform::Sprite> sprite) {
    if (auto* renderer = gameObject()->GetComponent<Platform::SpriteRenderer>()) renderer->sprite = std::move(sprite);
}

}  // namespace Tumbleworks
