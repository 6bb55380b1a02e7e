#pragma once
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace Platform {

class Component;

/// Base of the components whose public fields the layout pass reads: texts, layout elements,
/// layout groups and size fitters. Plain field writes pass no setter, so instead of trusting
/// every writer to mark the layout dirty, the pass compares each live input's hash of those
/// fields once a frame (a few hundred hashes, where a rebuild walks every canvas).
class LayoutInput {
public:
    LayoutInput();
    LayoutInput(const LayoutInput&) = delete;
    LayoutInput& operator=(const LayoutInput&) = delete;
    virtual ~LayoutInput();

    /// True when any running input's fields differ from what the last call saw, or one is new
    /// since then; each one's hash is remembered for the next call. Inputs on inactive objects or
    /// disabled are skipped: turning them on again changes the object tree, which owes a pass.
    static bool AnyFieldsChanged();

protected:
    /// A hash of every field of this component that a layout reads.
    virtual uint64_t LayoutFieldsHash() const = 0;

    /// FNV-1a over the bytes of plain values (numbers, enums, flags).
    template <class... T>
    static uint64_t HashOf(const T&... values) {
        uint64_t h = 1469598103934665603ull;
        (Mix(h, values), ...);
        return h;
    }

private:
    template <class T>
    static void Mix(uint64_t& h, const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
    }

    size_t slot_;
    uint64_t seen_ = 0;
    bool seenOnce_ = false;
    // The component this input is, found on the first check (not yet known while constructing).
    const Component* owner_ = nullptr;
    bool ownerKnown_ = false;
};

}  // namespace Platform
