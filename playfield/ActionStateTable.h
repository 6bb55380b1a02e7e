#pragma once
#include <utility>
#include <vector>

#include "framework/SharedEnums.h"

namespace Tumbleworks {

/// An object's on/off table of action states, kept in the order its keys were added (the menus
/// mark their buttons from it and saving records its true entries in this order).
class ActionStateTable {
public:
    using Entry = std::pair<ActionObjectType, bool>;

    /// The state's value; false for a state the table does not hold.
    bool Get(ActionObjectType action) const {
        for (const auto& [key, value] : entries_)
            if (key == action) return value;
        return false;
    }
    /// Writes the state, adding it at the end when the table does not hold it yet.
    void Set(ActionObjectType action, bool value) {
        for (auto& [key, v] : entries_)
            if (key == action) {
                v = value;
                return;
            }
        entries_.emplace_back(action, value);
    }
    bool Contains(ActionObjectType action) const {
        for (const auto& e : entries_)
            if (e.first == action) return true;
        return false;
    }
    /// Every state false, keys kept.
    void SetAllFalse() {
        for (auto& e : entries_) e.second = false;
    }
    int size() const { return static_cast<int>(entries_.size()); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace Tumbleworks
