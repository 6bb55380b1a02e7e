/*
 * Decides whether a layout pass is owed, walks the object trees to run it, and answers which
 * children take part and what sizes an object wants. A pass works from parent to child, since a
 * child's own layout depends on the size its parent gave it.
 */
#include "platform/ui/LayoutRebuilder.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

void LayoutRebuilder::Rebuild(GameObject& root) {
    if (!root.activeInHierarchy()) return;
    // Fitting comes before arranging, so the group places its children in the final size.
    if (auto* f = root.GetComponent<ContentSizeFitter>(); f && f->isActiveAndEnabled()) f->Fit();
    if (auto* g = root.GetComponent<LayoutGroup>(); g && g->isActiveAndEnabled()) g->Arrange();
    for (size_t i = 0; i < root.children().size(); ++i) Rebuild(*root.children()[i]);
}

bool LayoutRebuilder::RebuildIfDirty(const std::vector<GameObject*>& roots) {
    // What the last pass left; a pass is owed while anything moved since.
    static uint64_t seenTree = ~0ull, seenDirty = ~0ull;
    static std::vector<uint64_t> seenRoots;
    std::vector<uint64_t> ids;
    ids.reserve(roots.size());
    // Ids rather than pointers, since a new object can reuse a freed address.
    for (GameObject* r : roots) ids.push_back(r->instanceId());
    // Called outside the condition below so that it runs on each call and its stored hashes stay
    // current.
    bool fields = LayoutInput::AnyFieldsChanged();
    if (!fields && Object::TreeEpoch() == seenTree && dirtyEpoch_ == seenDirty && ids == seenRoots) return false;
    // Recorded before the pass, so a MarkDirty during it leaves the counters unequal and the next
    // call runs again.
    seenTree = Object::TreeEpoch();
    seenDirty = dirtyEpoch_;
    seenRoots = std::move(ids);
    ++passes_;
    for (GameObject* r : roots) Rebuild(*r);
    return true;
}

LayoutSizes LayoutRebuilder::SizesOf(const RectTransform& rt, int axis) {
    LayoutSizes s;
    const LayoutElement* explicitElement = nullptr;
    for (auto& c : rt.gameObject()->components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* le = dynamic_cast<LayoutElement*>(c.get())) {
            // Held back until the loop ends, so component order does not matter; with several, the
            // last active one counts.
            explicitElement = le;
            continue;
        }
        if (auto* e = dynamic_cast<ILayoutElement*>(c.get())) {
            s.min = std::max(s.min, e->MinSize(axis));
            s.preferred = std::max(s.preferred, e->PreferredSize(axis));
            s.flexible = std::max(s.flexible, e->FlexibleSize(axis));
        }
    }
    if (explicitElement) {
        if (explicitElement->MinSize(axis) >= 0) s.min = explicitElement->MinSize(axis);
        if (explicitElement->PreferredSize(axis) >= 0) s.preferred = explicitElement->PreferredSize(axis);
        if (explicitElement->FlexibleSize(axis) >= 0) s.flexible = explicitElement->FlexibleSize(axis);
    }
    // Keeps preferred from falling below min: an explicit preferred of 50 with a min of 60 gives
    // 60.
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

std::vector<RectTransform*> LayoutRebuilder::LayoutChildren(const GameObject& g) {
    std::vector<RectTransform*> out;
    for (auto& child : g.children()) {
        // One destroyed this frame is still a child until the frame ends; it takes no room.
        if (!child->activeInHierarchy() || child->IsDestroying()) continue;
        RectTransform* r = RectOf(child.get());
        if (!r) continue;
        // A disabled LayoutElement does not exclude its child, even with ignoreLayout set.
        if (auto* le = child->GetComponent<LayoutElement>(); le && le->isActiveAndEnabled() && le->ignoreLayout)
            continue;
        out.push_back(r);
    }
    return out;
}

}  // namespace Platform
