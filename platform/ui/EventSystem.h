#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "platform/core/FrameSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/ui/EventHandlers.h"

namespace Platform {

class Engine;

/// The UI's frame system. In the input phase (before behaviours and the play field run) it
/// raycasts every touch against the canvases and delivers pointer events; in the layout phase
/// it fits canvases to the screen and runs layout groups and fitters. Create one per engine
/// (the app and UI tests do); it registers itself with the current engine.
class EventSystem : public FrameSystem {
public:
    EventSystem();
    ~EventSystem() override;
    static EventSystem* current();

    /// Runs right after the SDL event pump (-1000) has made this frame's input, before every
    /// other input consumer.
    int Priority() const override { return -900; }
    void OnInput() override;
    void OnLayout() override;

    /// Movement in pixels before a press turns into a drag.
    float pixelDragThreshold = 10;

    /// True when this frame's touch at that index was over a raycast target when the UI
    /// processed it (false for an index without a touch). Not inverted.
    static bool IsPointerOverGameObject(int touchIndex);
    /// The same test by finger id.
    static bool IsPointerIdOverGameObject(int fingerId);

    /// Topmost raycast target under a screen point (canvas order, then drawing order).
    static GameObject* Raycast(Vector2 screenPoint);

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* g);

    /// First object from g upwards with an enabled component answering H.
    template <class H>
    static GameObject* GetEventHandler(GameObject* g) {
        for (; g; g = g->parent())
            if (HasHandler<H>(g)) return g;
        return nullptr;
    }
    template <class H>
    static bool HasHandler(const GameObject* g) {
        for (auto& c : g->components())
            if (Answers<H>(*c)) return true;
        return false;
    }
    template <class H>
    static bool Answers(Component& c) {
        if (!dynamic_cast<H*>(&c) || !c.isActiveAndEnabled()) return false;
        auto* filter = dynamic_cast<IEventFilter*>(&c);
        return !filter || filter->AcceptsEvent(typeid(H));
    }
    /// Calls f on every enabled component of g answering H; false when there was none.
    template <class H, class F>
    static bool Execute(GameObject* g, F&& f) {
        if (!g) return false;
        std::vector<Ref<Component>> targets;
        for (auto& c : g->components())
            if (Answers<H>(*c)) targets.emplace_back(c.get());
        for (auto& t : targets)
            if (Component* c = t.Get()) Guarded("UI pointer event", [&] { f(*dynamic_cast<H*>(c)); });
        return !targets.empty();
    }

    /// Joins the current renderer's overlay passes (done by itself each frame until it has).
    void AttachToRenderer();

private:
    void ProcessTouch(PointerEventData& p, int touchIndex, const struct Touch& t);
    void Release(PointerEventData& p, bool canceled);
    void UpdateHover(PointerEventData& p, GameObject* hit);

    Engine* engine_ = nullptr;
    uint64_t engineEpoch_ = 0;
    EventSystem* previous_ = nullptr;
    std::map<int, PointerEventData> pointers_;  // by finger id
    std::vector<bool> overByIndex_;
    std::map<int, bool> overById_;
    int64_t overFrame_ = -1;
    Ref<GameObject> selected_;
    uint32_t rendererEpoch_ = 0;  // the renderer holding our overlay pass (0: none)
    int overlayHandle_ = 0;
};

}  // namespace Platform
