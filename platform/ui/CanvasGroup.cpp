/*
 * Answers what the enabled groups on an object and its ancestors add up to. The three queries
 * share one upward walk, ForGroups, and differ in how they combine the values.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace Platform {

namespace {
template <class F>
void ForGroups(const GameObject* g, F&& f) {
    for (; g; g = g->parent())
        for (auto& c : g->components())
            if (auto* cg = dynamic_cast<CanvasGroup*>(c.get()); cg && cg->enabled()) f(*cg);
}
}  // namespace

float CanvasGroup::AlphaOf(const GameObject* g) {
    float a = 1;
    // Two groups of 0.5 give 0.25; with no group the result stays 1.
    ForGroups(g, [&](CanvasGroup& cg) { a *= cg.alpha; });
    return a;
}
bool CanvasGroup::InteractableAt(const GameObject* g) {
    bool on = true;
    // One false group turns the whole chain off; a true one nearer to g cannot turn it back on.
    ForGroups(g, [&](CanvasGroup& cg) { on = on && cg.interactable; });
    return on;
}
bool CanvasGroup::BlocksRaycastsAt(const GameObject* g) {
    bool on = true;
    ForGroups(g, [&](CanvasGroup& cg) { on = on && cg.blocksRaycasts; });
    return on;
}

void CanvasGroup::DescribeType(ComponentTypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha);
    t.Field("interactable", &CanvasGroup::interactable);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace Platform
