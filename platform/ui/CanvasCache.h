#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/LayerCache.h"
#include "platform/ui/UIDrawList.h"

namespace Platform {

/// What a root canvas drew last frame, and the picture it heads. The draw list is the change mark:
/// every layout, text, image, colour, animation or scroll change shows in it, so nothing a setter
/// forgot to mark can leave an old picture on the screen. A canvas that drew the same as last
/// frame rests; one that changed twice running (a tween, a scroll being dragged) is drawn straight
/// onto the screen until it rests. Consecutive canvases that do not change share one picture,
/// held by the lowest of them (UIRenderer).
class CanvasCache {
public:
    /// Takes this frame's list; true when it differs from last frame's.
    bool Take(UIDrawList list);
    const UIDrawList& list() const { return *last_; }
    /// Changed this frame and the frame before.
    bool busy() const { return changed_ && changedBefore_; }
    bool changed() const { return changed_; }

    /// The picture this canvas heads, and the canvases it holds (by instance id, bottom first).
    LayerCache& picture() { return picture_; }
    std::vector<uint64_t>& pictured() { return pictured_; }

    /// Times this canvas was drawn into a picture, and frames it was drawn straight onto the screen.
    int redraws() const { return redraws_; }
    int immediateFrames() const { return immediate_; }
    void CountRedraw() { ++redraws_; }
    void CountImmediate() { ++immediate_; }

    /// Off: every canvas draws straight onto the screen every frame (benchmarks compare).
    static void SetEnabled(bool on);
    static bool enabled();

private:
    std::unique_ptr<UIDrawList> last_;
    bool changed_ = false, changedBefore_ = false;
    LayerCache picture_;
    std::vector<uint64_t> pictured_;
    int redraws_ = 0, immediate_ = 0;
};

}  // namespace Platform
