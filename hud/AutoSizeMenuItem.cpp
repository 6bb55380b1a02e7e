/*
 * Sets a menu container's height from its active children. Enabling starts a repeating real-time
 * poll and disabling stops it. Each poll counts the shown children and leaves early while the
 * count matches the last one handled; otherwise it measures from the first shown child to the last
 * and writes the new height.
 */
#include "hud/AutoSizeMenuItem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "framework/RectTransformExtension.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/RectTransform.h"

using namespace Platform;

namespace Tumbleworks {

// Goes through the corners and back, so the centre moves as the box grows; a point already inside
// changes nothing.
void AutoSizeMenuItem::Bounds::Encapsulate(Vector2 point) {
    Vector2 lo{std::min(center.x - extents.x, point.x), std::min(center.y - extents.y, point.y)};
    Vector2 hi{std::max(center.x + extents.x, point.x), std::max(center.y + extents.y, point.y)};
    center = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
    extents = {(hi.x - lo.x) / 2, (hi.y - lo.y) / 2};
}

void AutoSizeMenuItem::Awake() {
    Transform* parent = transform()->parent();
    contentSizeFitterParent = parent ? parent->gameObject()->GetComponent<ContentSizeFitter>() : nullptr;
}

void AutoSizeMenuItem::OnEnable() {
    // No count equals -1, so the first poll after enabling resizes even an empty menu.
    cntChildTemp = -1;
    Tweens::Kill(tweenAutoSize);
    // Real time: the menus are used while the game is paused.
    tweenAutoSize = Tweens::Delay(
                        kPollSeconds, [this] { Poll(); }, TweenClock::Real)
                        .SetLoops(-1)
                        .BindTo(this);
}

void AutoSizeMenuItem::OnDisable() {
    Tweens::Kill(tweenAutoSize);
    tweenAutoSize = {};
}

void AutoSizeMenuItem::Poll() {
    Transform* self = transform();
    // Hidden items' buttons are inactive children the grid leaves out: only shown ones count.
    std::vector<GameObject*> shown;
    for (int i = 0; i < self->childCount(); ++i)
        if (GameObject* g = self->GetChild(i)->gameObject(); g->activeSelf()) shown.push_back(g);
    int count = static_cast<int>(shown.size());
    // Only the number is compared: swapping one shown child for another, or resizing one, does not
    // trigger a new measurement.
    if (count == cntChildTemp) return;
    ContentSizeFitter* fitter = contentSizeFitterParent.Get();
    if (fitter) fitter->SetEnabled(false);
    cntChildTemp = count;
    RectTransform* rect = RectOf(gameObject());
    float height = kEmptyHeight;
    if (count > 0) {
        RectTransform* first = RectOf(shown.front());
        RectTransform* last = RectOf(shown.back());
        if (first && last) {
            // The anchored position is taken as the child's centre. With heights of 100, a first
            // child at y -50 and a last at -290 span 0 to -340, so the half height is 170 and the
            // result 340.
            boundChild = {first->anchoredPosition(), first->sizeDelta() / 2};
            Vector2 lastPos = last->anchoredPosition();
            boundChild.Encapsulate({lastPos.x, lastPos.y - last->sizeDelta().y / 2});
            height = boundChild.extents.y * 2;
        }
    }
    // Only a height is worked out here, so NaN goes in the width's place.
    VexaFramework::RectTransformExtension::ChangeSizeDelta(rect, std::numeric_limits<float>::quiet_NaN(), height);
    if (fitter) fitter->SetEnabled(true);
}

}  // namespace Tumbleworks
