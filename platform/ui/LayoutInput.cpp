/*
 * Keeps a list of the living layout inputs and polls their field hashes for changes. Construction
 * and destruction maintain it, and slot_ must match the object's index there.
 */
#include "platform/ui/LayoutInput.h"

#include <vector>

#include "platform/core/Component.h"

namespace Platform {

namespace {
std::vector<LayoutInput*>& Live() {
    static std::vector<LayoutInput*> live;
    return live;
}
}  // namespace

LayoutInput::LayoutInput() : slot_(Live().size()) { Live().push_back(this); }

LayoutInput::~LayoutInput() {
    // Swap-remove keeps a destroy storm of many texts linear.
    auto& live = Live();
    LayoutInput* last = live.back();
    // If this object is itself the last, both writes change nothing and the pop removes it.
    live[slot_] = last;
    last->slot_ = slot_;
    live.pop_back();
}

bool LayoutInput::AnyFieldsChanged() {
    bool changed = false;
    for (LayoutInput* in : Live()) {
        if (!in->ownerKnown_) {
            in->owner_ = dynamic_cast<const Component*>(in);
            in->ownerKnown_ = true;
        }
        if (in->owner_ && !in->owner_->isActiveAndEnabled()) continue;
        uint64_t h = in->LayoutFieldsHash();
        // No early return on a change: the remaining hashes must be stored too, or they would
        // report again next time.
        if (in->seenOnce_ && h == in->seen_) continue;
        in->seen_ = h;
        in->seenOnce_ = true;
        changed = true;
    }
    return changed;
}

}  // namespace Platform
