/*
 * Turns each sorted canvas into a draw list, then puts the lists on the screen, reusing recorded
 * pictures for canvases at rest. DrawAll works in two passes: the first walks every object tree
 * with a Walker and hands the finished list to the canvas's cache; the second goes through the
 * non-empty canvases in the same order and either submits lists or draws a picture. The caches
 * carry the state between the passes and from frame to frame, so every cache takes its new list
 * before the second pass asks whether it is busy or changed.
 */
#include "platform/ui/UIRenderer.h"

#include <optional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/LayerCache.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasCache.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UIDrawList.h"

namespace Platform {

namespace {

// Rectangles that do not meet give a zero size, never a negative one: x spans 0 to 10 and 20 to 30
// give x0 = 20, x1 = 10 and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

struct Walker {
    UIDrawList& list;
    std::optional<Rect> applied;
    bool hasApplied = false;

    void UseClip(const std::optional<Rect>& clip) {
        // An empty applied can mean "no clip" or "nothing set yet"; hasApplied tells them apart,
        // so the first call always reaches the list.
        if (hasApplied && applied == clip) return;
        list.SetClip(clip ? &*clip : nullptr);
        applied = clip;
        hasApplied = true;
    }

    void Draw(const GameObject& g, std::optional<Rect> clip) {
        if (!g.activeInHierarchy()) return;
        // This check runs ahead of all drawing because a group at zero alpha hides its whole
        // subtree, not just its own graphics.
        for (auto& c : g.components())
            if (auto* cg = dynamic_cast<CanvasGroup*>(c.get()); cg && cg->enabled() && cg->alpha <= 0) return;
        // A mask narrows only childClip, so graphics on the mask's own object still draw under the
        // clip that came from above.
        std::optional<Rect> childClip = clip;
        for (auto& c : g.components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* gr = dynamic_cast<Graphic*>(c.get())) {
                // Skips only the graphic, so a mask later in the component list is still read.
                if (clip && (clip->width <= 0 || clip->height <= 0)) continue;
                UseClip(clip);
                gr->Populate(list);
            }
            if (auto* m = dynamic_cast<RectMask2D*>(c.get())) {
                Rect own = m->clipRect();
                childClip = childClip ? Intersect(*childClip, own) : own;
            }
        }
        for (auto& child : g.children()) Draw(*child, childClip);
    }
};

}  // namespace

int UIRenderer::DrawAll(SDL_Renderer* r) {
    std::vector<Canvas*> drawn;
    for (Canvas* c : Canvas::Sorted()) {
        UIDrawList list(r);
        Walker w{list, std::nullopt};
        w.Draw(*c->gameObject(), std::nullopt);
        // Ends the list without a clip, so its last rectangle does not carry over to whatever is
        // drawn next.
        if (w.hasApplied && w.applied) list.SetClip(nullptr);
        c->cache().Take(std::move(list));
        if (!c->cache().list().empty()) drawn.push_back(c);
        else c->cache().picture().Release();
    }
    int calls = 0;
    auto submit = [&](size_t from, size_t to, bool intoPicture) {
        for (size_t k = from; k < to; ++k) {
            CanvasCache& cache = drawn[k]->cache();
            calls += cache.list().Submit(r);
            if (intoPicture) cache.CountRedraw();
            else cache.CountImmediate();
        }
    };
    for (size_t i = 0; i < drawn.size();) {
        CanvasCache& head = drawn[i]->cache();
        // A busy canvas is drawn alone and ends the run before it. With canvas 2 of 0 to 3 busy, 0
        // and 1 share a picture, 2 is submitted directly and 3 starts a new run.
        if (!CanvasCache::enabled() || head.busy()) {
            head.picture().Release();
            submit(i, i + 1, false);
            ++i;
            continue;
        }
        // The canvases at rest from here up share the head's picture.
        size_t end = i + 1;
        while (end < drawn.size() && !drawn[end]->cache().busy()) ++end;
        // Comparing the ids in order catches a canvas that joined, left or moved within the run,
        // even when no single canvas changed.
        std::vector<uint64_t> ids;
        bool changed = false;
        for (size_t k = i; k < end; ++k) {
            ids.push_back(drawn[k]->instanceId());
            changed = changed || drawn[k]->cache().changed();
            if (k > i) drawn[k]->cache().picture().Release();
        }
        LayerCache& picture = head.picture();
        if (!changed && head.pictured() == ids && picture.Valid()) {
            calls += picture.Draw() ? 1 : 0;
        } else if (picture.Begin()) {
            submit(i, end, true);
            const bool ok = picture.End() && picture.Draw();
            // A run has at least one id, so the empty list after a failure cannot match next frame
            // and the picture is recorded again.
            head.pictured() = ok ? ids : std::vector<uint64_t>{};
            if (!ok) submit(i, end, false);
        } else {
            submit(i, end, false);
        }
        i = end;
    }
    return calls;
}

}  // namespace Platform
