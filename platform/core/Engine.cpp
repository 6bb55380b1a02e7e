/*
 * Runs the frame loop over two kinds of listener, frame systems and behaviours, and owns the
 * active and the persistent scene. Frame sets the order: clocks, delayed actions, input, pending
 * starts, fixed steps, updates, layout, drawing, and last destruction and scene change. Destroy
 * and LoadScene only record a request, which is carried out later by FlushDestroyed and
 * FinishSceneLoad. Behaviours may come and go during a loop, so those loops go by index and a
 * removed one leaves a null slot until the list is compacted.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Platform {

namespace {
Engine* g_current = nullptr;
// Counts engines made so far. The first gets epoch 1, which leaves 0 for CurrentEpoch to return
// when there is no engine.
uint64_t g_lastEpoch = 0;
}  // namespace

Engine::Engine()
    : active_(std::make_unique<Scene>("Main")),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")),
      epoch_(++g_lastEpoch) {
    // The engine that was current is restored by the destructor, so nested engines must be
    // destroyed last made first.
    previous_ = g_current;
    g_current = this;
}

Engine::~Engine() {
    Shutdown();
    g_current = previous_;
}

void Engine::Shutdown() {
    // Everything still alive gets its disable and destruction callbacks before it is freed.
    for (Scene* s : {active_.get(), persistent_.get()}) {
        if (!s) continue;
        // Destroy only queues, so the root list does not change under this loop; the flush below
        // does the removal.
        for (auto& r : s->roots_) Destroy(r.get());
    }
    FlushDestroyed();
    // Owned systems go last made first, each leaving the system list before it is freed.
    while (!owned_.empty()) {
        auto gone = std::move(owned_.back().system);
        owned_.pop_back();
        RemoveSystem(gone.get());
    }
    behaviours_.clear();
    pendingStart_.clear();
    delayed_.clear();
}

Engine& Engine::Get() { return *g_current; }
bool Engine::Exists() { return g_current != nullptr; }
uint64_t Engine::CurrentEpoch() { return g_current ? g_current->epoch_ : 0; }

void Engine::AddSystem(FrameSystem* s) {
    if (std::find(systems_.begin(), systems_.end(), s) != systems_.end()) return;
    systems_.push_back(s);
    // Lower priorities run first, and the stable sort keeps systems of equal priority in the order
    // they were added.
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](FrameSystem* a, FrameSystem* b) { return a->Priority() < b->Priority(); });
}

void Engine::RemoveSystem(FrameSystem* s) { std::erase(systems_, s); }

template <class F>
void Engine::ForSystems(F&& f) {
    for (size_t i = 0; i < systems_.size(); ++i) {
        FrameSystem* s = systems_[i];
        Guarded("frame system", [&] { f(*s); });
    }
}

template <class F>
void Engine::ForBehaviours(F&& f) {
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        // Skips slots emptied during the pass and behaviours still waiting for Start.
        if (b && b->started_) f(*b);
    }
    // Compacting waits until the pass is over, because moving entries earlier would make the loop
    // skip some. Each slot_ must then be rewritten to match the new position.
    if (behavioursHoles_) {
        std::erase(behaviours_, nullptr);
        for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->slot_ = static_cast<int>(i);
        behavioursHoles_ = false;
    }
}

void Engine::RegisterBehaviour(Behaviour* b) {
    if (b->slot_ >= 0) return;
    b->slot_ = static_cast<int>(behaviours_.size());
    behaviours_.push_back(b);
    // A behaviour that is enabled again after its Start is not queued a second time.
    if (!b->started_) pendingStart_.emplace_back(b);
}

void Engine::UnregisterBehaviour(Behaviour* b) {
    if (b->slot_ < 0) return;
    // Nulling the slot instead of erasing it keeps the slot_ of every other behaviour correct.
    behaviours_[static_cast<size_t>(b->slot_)] = nullptr;
    b->slot_ = -1;
    behavioursHoles_ = true;
}

void Engine::RunStarts() {
    // The size is read again each turn, so behaviours registered by a Start are started in this
    // same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* b = pendingStart_[i].Get();
        // A behaviour disabled before its Start is dropped here; enabling it registers it again
        // and queues it anew. If it was switched off and on while waiting it is queued twice, and
        // started_ stops the second entry.
        if (!b || b->started_ || !b->isActiveAndEnabled()) continue;
        b->started_ = true;
        Guarded("Start", [&] { b->Start(); });
    }
    pendingStart_.clear();
}

void Engine::Frame(float realDelta) {
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    };
    const auto frameStart = Clock::now();
    TimeState& t = time_;
    if (!std::isfinite(realDelta) || realDelta < 0) {
        Log::Warning("Engine: frame delta must be finite and not negative; 0 used");
        realDelta = 0;
    }
    // Caps the step that game time sees, so a long stall does not cause a burst of fixed steps.
    // realtime below still advances by the full delta.
    t.unscaledDeltaTime = std::min(realDelta, Time::kMaxFrameDelta);
    t.deltaTime = t.unscaledDeltaTime * t.timeScale;
    t.unscaledTime += t.unscaledDeltaTime;
    t.time += t.deltaTime;
    t.realtime += realDelta;
    ++t.frameCount;

    RunDelayed();
    ForSystems([](FrameSystem& s) { s.OnInput(); });
    RunStarts();

    // Fixed steps: scaled time accumulates; at scale 0 none run.
    const auto physicsStart = Clock::now();
    if (t.timeScale > 0) {
        t.fixedAccumulator += t.deltaTime;
        float frameDelta = t.deltaTime;
        // The small tolerance lets a step run when rounding leaves the sum just short of it. With
        // a fixed step of 0.02, a delta of 0.05 runs two steps and carries 0.01 into the next
        // frame.
        while (t.fixedAccumulator + 1e-7 >= t.fixedDeltaTime) {
            t.fixedAccumulator -= t.fixedDeltaTime;
            t.inFixedStep = true;
            // During a step deltaTime reads as the fixed step, so code shared by Update and
            // FixedUpdate can use the same field; the frame's value is put back afterwards.
            t.deltaTime = t.fixedDeltaTime;
            ForBehaviours([](Behaviour& b) { Guarded("FixedUpdate", [&] { b.FixedUpdate(); }); });
            float dt = t.fixedDeltaTime;
            ForSystems([dt](FrameSystem& s) { s.OnFixedStep(dt); });
            t.fixedTime += dt;
            ForSystems([](FrameSystem& s) { s.OnAfterFixedStep(); });
            t.inFixedStep = false;
            t.deltaTime = frameDelta;
            // Behaviours created in this step get their Start before the next step or Update.
            RunStarts();
        }
    }

    const auto physicsEnd = Clock::now();
    ForBehaviours([](Behaviour& b) { Guarded("Update", [&] { b.Update(); }); });
    ForSystems([](FrameSystem& s) { s.OnRoutines(); });
    ForSystems([](FrameSystem& s) { s.OnTweens(); });
    ForSystems([](FrameSystem& s) { s.OnEffects(); });
    ForBehaviours([](Behaviour& b) { Guarded("LateUpdate", [&] { b.LateUpdate(); }); });
    ForSystems([](FrameSystem& s) { s.OnLayout(); });
    const auto drawStart = Clock::now();
    ForSystems([](FrameSystem& s) { s.OnRender(); });
    const auto drawEnd = Clock::now();
    ForSystems([](FrameSystem& s) { s.OnEndOfFrame(); });
    FlushDestroyed();
    FinishSceneLoad();
    frameTimes_ = {ms(physicsStart, physicsEnd), ms(drawStart, drawEnd), ms(frameStart, Clock::now())};
}

// Marks the object and queues it. The mark makes a second call on the same object do nothing.
void Engine::Destroy(Object* o) {
    if (!o || o->destroying_) return;
    if (auto* c = dynamic_cast<Component*>(o); c && c->IsTransform()) {
        Log::Warning("Destroy: a transform goes only with its object");
        return;
    }
    o->destroying_ = true;
    Object::TreeChanged();
    destroyQueue_.emplace_back(o);
}

void Engine::DisableTree(GameObject& g) {
    for (size_t i = 0; i < g.components().size(); ++i) g.components()[i]->UpdateLive(false);
    for (size_t i = 0; i < g.children().size(); ++i) DisableTree(*g.children()[i]);
}
void Engine::DestroyCallbacks(GameObject& g) {
    g.destroying_ = true;
    Object::TreeChanged();
    for (size_t i = 0; i < g.components().size(); ++i) {
        Component* c = g.components()[i].get();
        // OnDestroy goes only to components that had their Awake, and clearing the flag prevents a
        // second call.
        if (c->awoken_) Guarded("OnDestroy", [&] { c->OnDestroy(); });
        c->awoken_ = false;
    }
    for (size_t i = 0; i < g.children().size(); ++i) DestroyCallbacks(*g.children()[i]);
}

void Engine::FlushDestroyed() {
    int rounds = 0;
    // Callbacks may destroy more objects, which form the next round. After 64 rounds the rest
    // stays queued for a later flush, so callbacks that keep destroying cannot hang the frame.
    while (!destroyQueue_.empty() && rounds++ < 64) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        ForSystems([](FrameSystem& s) { s.OnBeforeDestroy(); });
        for (auto& ref : queue) {
            Object* o = ref.Get();
            // An object queued along with its parent may already have been freed with it.
            if (!o) continue;
            if (auto* g = dynamic_cast<GameObject*>(o)) {
                // The whole tree is disabled before the first OnDestroy, so no OnDestroy runs
                // while another part of the tree is still live.
                DisableTree(*g);
                DestroyCallbacks(*g);
                auto owned = g->Detach();  // freed here, children last to first
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                GameObject* owner = c->gameObject();
                c->UpdateLive(false);
                if (c->awoken_) Guarded("OnDestroy", [&] { c->OnDestroy(); });
                c->awoken_ = false;
                std::erase_if(owner->components_, [c](auto& p) { return p.get() == c; });
            }
        }
    }
}

void Engine::LoadScene(const std::string& name, std::function<void(Scene&)> build, std::function<void()> done) {
    // A second request before the load happens replaces the first, whose build and done never run.
    pendingLoad_ = std::make_unique<PendingLoad>(PendingLoad{name, std::move(build), std::move(done)});
}

void Engine::FinishSceneLoad() {
    if (!pendingLoad_) return;
    // Taking the request out first lets build or done ask for another load, which then waits for
    // the next call.
    auto load = std::move(pendingLoad_);
    // Objects kept across loads move to the persistent scene first.
    auto& roots = active_->roots_;
    for (size_t i = 0; i < roots.size();) {
        if (roots[i]->dontDestroyOnLoad) {
            auto g = std::move(roots[i]);
            // The index stays put after an erase, since the next root has moved into this place.
            roots.erase(roots.begin() + static_cast<long>(i));
            g->scene_ = persistent_.get();
            persistent_->roots_.push_back(std::move(g));
        } else {
            ++i;
        }
    }
    for (auto& r : roots) Destroy(r.get());
    // The old scene must still exist while its objects get their callbacks, so it is replaced only
    // after this.
    FlushDestroyed();
    active_ = std::make_unique<Scene>(load->name);
    if (load->build) Guarded("scene build", [&] { load->build(*active_); });
    if (load->done) Guarded("scene loaded", [&] { load->done(); });
}

// Searches the active scene before the persistent one and skips inactive roots. A match inside an
// earlier root's tree wins over a later root of that name.
GameObject* Engine::Find(std::string_view name) const {
    for (Scene* s : {active_.get(), persistent_.get()})
        for (auto& r : s->roots_) {
            if (!r->activeInHierarchy()) continue;
            if (r->name == name) return r.get();
            GameObject* hit = nullptr;
            r->Visit(false, [&](const GameObject& g) {
                if (g.name == name) hit = const_cast<GameObject*>(&g);
                return hit == nullptr;
            });
            if (hit) return hit;
        }
    return nullptr;
}

void Engine::PostDelayed(double seconds, std::function<void()> action) {
    // Due times use realtime, so neither the time scale nor the frame cap delays them. A negative
    // delay counts as 0.
    delayed_.push_back({time_.realtime + std::max(0.0, seconds), delayedSeq_++, std::move(action)});
}

void Engine::RunDelayed() {
    if (delayed_.empty()) return;
    // Due actions are moved out before any runs, so an action may post another without disturbing
    // this loop.
    std::vector<Delayed> due;
    for (size_t i = 0; i < delayed_.size();) {
        if (delayed_[i].due <= time_.realtime) {
            due.push_back(std::move(delayed_[i]));
            delayed_.erase(delayed_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    // Earlier due times run first, and equal ones run in the order they were posted.
    std::sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (auto& d : due) Guarded("delayed action", d.action);
}

void Engine::NotifyFocus(bool focused) {
    // Unlike ForBehaviours, this also reaches registered behaviours whose Start has not run yet.
    for (size_t i = 0; i < behaviours_.size(); ++i)
        if (Behaviour* b = behaviours_[i]) Guarded("OnApplicationFocus", [&] { b->OnApplicationFocus(focused); });
}

void Engine::NotifyPause(bool paused) {
    for (size_t i = 0; i < behaviours_.size(); ++i)
        if (Behaviour* b = behaviours_[i]) Guarded("OnApplicationPause", [&] { b->OnApplicationPause(paused); });
}

void Engine::NotifyQuit() {
    for (size_t i = 0; i < behaviours_.size(); ++i)
        if (Behaviour* b = behaviours_[i]) Guarded("OnApplicationQuit", [&] { b->OnApplicationQuit(); });
}

}  // namespace Platform
