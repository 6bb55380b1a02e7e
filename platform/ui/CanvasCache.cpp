/*
 * Compares a canvas's sealed draw list with the one kept from the previous Take; the first list
 * always counts as changed.
 */
#include "platform/ui/CanvasCache.h"

namespace Platform {

namespace {
bool g_enabled = true;
}  // namespace

void CanvasCache::SetEnabled(bool on) { g_enabled = on; }
bool CanvasCache::enabled() { return g_enabled; }

bool CanvasCache::Take(UIDrawList list) {
    list.Seal();
    changedBefore_ = changed_;
    changed_ = !last_ || !list.SameAs(*last_);
    last_ = std::make_unique<UIDrawList>(std::move(list));
    return changed_;
}

}  // namespace Platform
