#include "platform/ui/UIRenderer.h"

#include <optional>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UIDrawList.h"

namespace Platform {

namespace {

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
        if (hasApplied && applied == clip) return;
        list.SetClip(clip ? &*clip : nullptr);
        applied = clip;
        hasApplied = true;
    }

    void Draw(const GameObject& g, std::optional<Rect> clip) {
        if (!g.activeInHierarchy()) return;
        for (auto& c : g.components())
            if (auto* cg = dynamic_cast<CanvasGroup*>(c.get()); cg && cg->enabled() && cg->alpha <= 0) return;
        std::optional<Rect> childClip = clip;
        for (auto& c : g.components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* gr = dynamic_cast<Graphic*>(c.get())) {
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
    UIDrawList list(r);
    Walker w{list, std::nullopt};
    for (Canvas* c : Canvas::Sorted()) w.Draw(*c->gameObject(), std::nullopt);
    list.Flush();
    if (w.hasApplied && w.applied) list.SetClip(nullptr);
    return list.drawCalls();
}

}  // namespace Platform
