#pragma once
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/FrameSystem.h"

namespace Platform {

/// Ties a lazily made frame system to the engine that is current when it is first used, and
/// notices when that engine has shut down (its delayed actions are cleared then), so a service
/// can be made again for the next engine without touching the old one.
class EngineBinding {
public:
    /// True while bound to the current engine and that engine has not shut down.
    bool Alive() const;
    void Bind(FrameSystem* system);
    /// Leaves the engine's system list when the engine still runs.
    void Unbind();

private:
    Engine* engine_ = nullptr;
    FrameSystem* system_ = nullptr;
    std::weak_ptr<int> token_;
};

/// One instance of T per running engine, made on first use.
template <class T>
class PerEngine {
public:
    static T& Get() {
        Slot& s = slot();
        if (!s.instance || !s.binding.Alive()) {
            s.binding.Unbind();
            s.instance.reset();
            s.instance = std::make_unique<T>();
            s.binding.Bind(s.instance.get());
        }
        return *s.instance;
    }
    /// The live instance, or null when none was made for the current engine.
    static T* Peek() {
        Slot& s = slot();
        return s.instance && s.binding.Alive() ? s.instance.get() : nullptr;
    }
    static void Reset() {
        Slot& s = slot();
        s.binding.Unbind();
        s.instance.reset();
    }

private:
    struct Slot {
        std::unique_ptr<T> instance;
        EngineBinding binding;
    };
    static Slot& slot() {
        static Slot s;
        return s;
    }
};

}  // namespace Platform
