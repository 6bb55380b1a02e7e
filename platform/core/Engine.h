#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/FrameSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace Platform {

class Behaviour;
class Component;
class GameObject;

/// The main loop and the owner of scenes, clocks and frame systems. One engine is current at a
/// time (the app's, or a test fixture's).
class Engine {
public:
    Engine();
    ~Engine();
    /// Destroys every object (with callbacks); call before tearing down the frame systems.
    void Shutdown();
    static Engine& Get();
    static bool Exists();
    /// Tells this engine from every other one of the run, an earlier one at the same address
    /// included: each engine made takes the next number, from 1; none is reused.
    uint64_t epoch() const { return epoch_; }
    /// The current engine's epoch; 0 when none exists.
    static uint64_t CurrentEpoch();

    /// Runs one frame of realDelta seconds of wall time, in this order:
    ///   wall-clock delayed actions, input and UI pointer events,
    ///   pending first-frame callbacks,
    ///   fixed steps (fixed update, physics step and its callbacks, after-step routines),
    ///   update, timed routines, tweens, effects (animators, particles), late update, UI layout, render,
    ///   end-of-frame routines, deferred destruction, pending scene loads.
    void Frame(float realDelta);

    /// Wall time of the last frame's parts, in milliseconds: the fixed steps (physics), the
    /// render phase (draw) and the whole frame.
    struct FrameTimes {
        double physics = 0, draw = 0, total = 0;
    };
    const FrameTimes& lastFrameTimes() const { return frameTimes_; }

    void AddSystem(FrameSystem* s);
    void RemoveSystem(FrameSystem* s);

    /// The engine's own system of type T (routine scheduler, tween manager, physics world...),
    /// made and added on first use and freed at shutdown, after every object is gone.
    template <class T>
    T& System() {
        if (T* t = FindSystem<T>()) return *t;
        std::unique_ptr<T> made(new T());  // may itself ask for other systems
        T* raw = made.get();
        owned_.push_back({typeid(T), std::move(made)});
        AddSystem(raw);
        return *raw;
    }
    /// The system of type T if it was made, else null.
    template <class T>
    T* FindSystem() const {
        for (auto& o : owned_)
            if (o.type == typeid(T)) return static_cast<T*>(o.system.get());
        return nullptr;
    }

    TimeState& time() { return time_; }

    // Scenes.
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    /// Replaces the active scene at the end of this frame: every root not kept across loads is
    /// destroyed, then build() fills the new scene. The callback runs once the scene is built.
    void LoadScene(const std::string& name, std::function<void(Scene&)> build, std::function<void()> done = nullptr);
    bool sceneLoadPending() const { return pendingLoad_ != nullptr; }
    /// First active object with that name, in any scene.
    GameObject* Find(std::string_view name) const;

    // Destruction.
    void Destroy(Object* o);
    /// Destroys what was asked for (also run by Frame at its end).
    void FlushDestroyed();

    // Lifecycle batching: objects made inside a batch get their callbacks only at Commit.
    void BeginBatch() { ++batchDepth_; }
    void EndBatch() { --batchDepth_; }
    bool inBatch() const { return batchDepth_ > 0; }

    /// Wall-clock delayed action drained on the main loop (not cancellable; exceptions logged).
    void PostDelayed(double seconds, std::function<void()> action);
    /// Next frame on the main loop.
    void Post(std::function<void()> action) { PostDelayed(0, std::move(action)); }

    // Application state.
    int targetFrameRate = 90;
    bool quitRequested = false;
    void Quit() { quitRequested = true; }
    void NotifyFocus(bool focused);
    void NotifyPause(bool paused);
    void NotifyQuit();
    /// Overrides the wall clock used by delayed actions (tests).
    double wallClock() const { return time_.realtime; }

    // Internal: used by components.
    void RegisterBehaviour(Behaviour* b);
    void UnregisterBehaviour(Behaviour* b);

private:
    FrameTimes frameTimes_;
    void RunStarts();
    static void DisableTree(GameObject& g);
    static void DestroyCallbacks(GameObject& g);
    template <class F>
    void ForBehaviours(F&& f);
    template <class F>
    void ForSystems(F&& f);
    void RunDelayed();
    void FinishSceneLoad();

    TimeState time_;
    std::unique_ptr<Scene> active_, persistent_;
    std::vector<FrameSystem*> systems_;
    struct OwnedSystem {
        std::type_index type;
        std::unique_ptr<FrameSystem> system;
    };
    std::vector<OwnedSystem> owned_;
    std::vector<Behaviour*> behaviours_;
    bool behavioursHoles_ = false;
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<Ref<Object>> destroyQueue_;
    struct Delayed {
        double due;
        uint64_t seq;
        std::function<void()> action;
    };
    std::vector<Delayed> delayed_;
    uint64_t delayedSeq_ = 0;
    struct PendingLoad {
        std::string name;
        std::function<void(Scene&)> build;
        std::function<void()> done;
    };
    std::unique_ptr<PendingLoad> pendingLoad_;
    int batchDepth_ = 0;
    uint64_t epoch_;
    Engine* previous_ = nullptr;
};

}  // namespace Platform
