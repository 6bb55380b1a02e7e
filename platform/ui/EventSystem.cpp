/*
 * Turns touches into pointer, click, drag, hover and selection calls on interface objects. OnInput
 * fits the canvases, releases pointers whose touch is gone, then runs the remaining touches
 * through ProcessTouch, which raycasts, fires the handlers and ends in Release when the finger
 * lifts. State per finger lives in pointers_ until its release, and the over-interface results are
 * kept for the static queries of the same frame. OnLayout refits the canvases, rebuilds dirty
 * layouts and makes sure the renderer has the pass that draws the interface.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UIRenderer.h"

namespace Platform {

namespace {

EventSystem* g_current = nullptr;

// Looks at the groups on this object alone; Walk stops at a blocked object, which covers its
// descendants.
bool BlocksHere(const GameObject& g) {
    for (auto& c : g.components())
        if (auto* cg = dynamic_cast<CanvasGroup*>(c.get()); cg && cg->enabled() && !cg->blocksRaycasts) return false;
    return true;
}

// Pre-order walk in drawing order: the last hit is the topmost.
void Walk(const GameObject& g, Vector2 p, bool clipped, GameObject*& best) {
    if (!g.activeInHierarchy() || !BlocksHere(g)) return;
    // A separate flag, because a mask clips the children but not the graphics on its own object.
    bool clipChildren = clipped;
    for (auto& c : g.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* gr = dynamic_cast<Graphic*>(c.get()); gr && gr->raycastTarget && !clipped && gr->Raycast(p))
            best = const_cast<GameObject*>(&g);
        if (auto* m = dynamic_cast<RectMask2D*>(c.get()); m && !m->clipRect().Contains(p)) clipChildren = true;
    }
    for (auto& child : g.children()) Walk(*child, p, clipChildren, best);
}

// Touch 1 is always the pinch stand-in; touch 0 is the wheel's partner finger unless the mouse
// button is really down or just went up.
bool IsPinchStandIn(const Touch& t) {
    if (t.fingerId == 1) return true;
    return t.fingerId == 0 && !Input::GetMouseButton() && !Input::GetMouseButtonUp();
}

std::vector<GameObject*> Chain(GameObject* g) {
    std::vector<GameObject*> out;
    for (; g; g = g->parent()) out.push_back(g);
    return out;
}

}  // namespace

EventSystem::EventSystem() : engine_(&Engine::Get()), engineEpoch_(engine_->epoch()), previous_(g_current) {
    g_current = this;
    engine_->AddSystem(this);
}

void EventSystem::AttachToRenderer() {
    Renderer* r = Renderer::Current();
    // A different epoch marks a new renderer, so the overlay pass is added once to each renderer
    // met here.
    if (!r || r->epoch() == rendererEpoch_) return;
    rendererEpoch_ = r->epoch();
    overlayHandle_ = r->AddOverlayPass([](SDL_Renderer* sdl) { UIRenderer::DrawAll(sdl); });
}

EventSystem::~EventSystem() {
    // The epochs are compared so that the pass and the system are taken out only of the renderer
    // and engine they were added to.
    if (Renderer* r = Renderer::Current(); r && r->epoch() == rendererEpoch_) r->RemoveOverlayPass(overlayHandle_);
    if (Engine::CurrentEpoch() == engineEpoch_) engine_->RemoveSystem(this);
    // Destroying a system that is not the current one leaves g_current alone.
    if (g_current == this) g_current = previous_;
}

EventSystem* EventSystem::current() { return g_current; }

GameObject* EventSystem::Raycast(Vector2 screenPoint) {
    auto canvases = Canvas::Sorted();
    // Sorted is bottom first, so the reverse walk tries the topmost canvas first; one hit there
    // hides the canvases below.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        GameObject* best = nullptr;
        Walk(*(*it)->gameObject(), screenPoint, false, best);
        if (best) return best;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int touchIndex) {
    EventSystem* es = g_current;
    // Results from an earlier frame do not count: without an OnInput this frame the answer is
    // false.
    if (!es || es->overFrame_ != Time::frameCount()) return false;
    return touchIndex >= 0 && touchIndex < static_cast<int>(es->overByIndex_.size()) &&
           es->overByIndex_[static_cast<size_t>(touchIndex)];
}

bool EventSystem::IsPointerIdOverGameObject(int fingerId) {
    EventSystem* es = g_current;
    if (!es || es->overFrame_ != Time::frameCount()) return false;
    auto it = es->overById_.find(fingerId);
    return it != es->overById_.end() && it->second;
}

void EventSystem::SetSelectedGameObject(GameObject* g) {
    GameObject* old = selected_.Get();
    if (old == g) return;
    // Stored before the calls, so a handler that reads or changes the selection works from the new
    // one.
    selected_ = g;
    Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(g, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::UpdateHover(PointerEventData& p, GameObject* hit) {
    GameObject* old = p.pointerEnter.Get();
    if (old == hit) return;
    auto oldChain = Chain(old), newChain = Chain(hit);
    auto in = [](const std::vector<GameObject*>& v, GameObject* g) {
        return std::find(v.begin(), v.end(), g) != v.end();
    };
    p.pointerEnter = hit;
    for (GameObject* g : oldChain) {
        // Stops at the first shared ancestor: when the pointer goes from one button to another in
        // the same panel, the panel gets neither exit nor enter.
        if (in(newChain, g)) break;
        Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(p); });
    }
    for (GameObject* g : newChain) {
        if (in(oldChain, g)) break;
        Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p); });
    }
}

void EventSystem::ProcessTouch(PointerEventData& p, int touchIndex, const Touch& t) {
    p.touchIndex = touchIndex;
    // A new press has no earlier position to measure from, so its delta is zero.
    p.delta = t.phase == TouchPhase::Began ? Vector2{} : t.position - p.position;
    p.position = t.position;
    p.used = false;
    GameObject* hit = Raycast(t.position);
    p.pointerCurrentRaycast = {hit, t.position};

    if (t.phase == TouchPhase::Began) {
        p.pressPosition = t.position;
        p.pointerPressRaycast = p.pointerCurrentRaycast;
        p.eligibleForClick = true;
        p.dragging = false;
        UpdateHover(p, hit);
        // Pressing where nothing is selectable clears the selection, as the lookup then yields
        // null.
        SetSelectedGameObject(GetEventHandler<ISelectHandler>(hit));
        GameObject* press = GetEventHandler<IPointerDownHandler>(hit);
        Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
        // Comes after the down call, so an object with just a click handler can still be the press
        // target.
        if (!press) press = GetEventHandler<IPointerClickHandler>(hit);
        p.pointerPress = press;
        p.rawPointerPress = hit;
        p.pointerDrag = GetEventHandler<IDragHandler>(hit);
        Execute<IInitializePotentialDragHandler>(
            p.pointerDrag.Get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
        return;
    }

    UpdateHover(p, hit);
    if (GameObject* drag = p.pointerDrag.Get()) {
        // Distance is taken from the press point, so slow movement adds up until it reaches the
        // threshold.
        if (!p.dragging && Vector2::Distance(p.position, p.pressPosition) >= pixelDragThreshold) {
            Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
            p.dragging = true;
            // A drag taken by a parent (a scroll view) cancels the press of the element under it.
            if (p.pointerPress.Get() != drag) {
                Execute<IPointerUpHandler>(p.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
                p.eligibleForClick = false;
                p.pointerPress = nullptr;
                p.rawPointerPress = nullptr;
            }
        }
        // The frame that begins a drag also reaches this, so OnBeginDrag is followed by OnDrag if
        // the finger moved; a still finger sends none.
        if (p.dragging && p.delta != Vector2{})
            Execute<IDragHandler>(p.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(p); });
    }
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) Release(p, t.phase == TouchPhase::Canceled);
}

void EventSystem::Release(PointerEventData& p, bool canceled) {
    GameObject* press = p.pointerPress.Get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    // The click target comes from the latest raycast, not the press, so a press released over some
    // other element is no click.
    GameObject* clickTarget = GetEventHandler<IPointerClickHandler>(p.pointerCurrentRaycast.gameObject.Get());
    if (!canceled && press && press == clickTarget && p.eligibleForClick)
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    // OnEndDrag comes after up and click, while pointerDrag is still set; the targets are cleared
    // just below.
    if (p.dragging) Execute<IEndDragHandler>(p.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(p); });
    p.dragging = false;
    p.pointerPress = p.rawPointerPress = p.pointerDrag = nullptr;
    UpdateHover(p, nullptr);  // a lifted finger hovers nothing
}

void EventSystem::OnInput() {
    // Fitting first makes the raycasts below use the current screen size.
    Canvas::FitAll();
    const auto& touches = Input::touches();
    overFrame_ = Time::frameCount();
    overByIndex_.assign(touches.size(), false);
    overById_.clear();
    // Pointers whose touch vanished without an end are released as cancelled.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        bool present =
            std::any_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == it->first; });
        if (!present) {
            Release(it->second, true);
            it = pointers_.erase(it);
        } else {
            ++it;
        }
    }
    for (size_t i = 0; i < touches.size(); ++i) {
        const Touch t = touches[i];
        if (IsPinchStandIn(t)) {
            // The wheel and Ctrl + drag fingers only zoom the play field: they are tested for
            // being over the interface but press nothing.
            overByIndex_[i] = overById_[t.fingerId] = Raycast(t.position) != nullptr;
            continue;
        }
        // Starts from a fresh state, so nothing from an earlier use of the same finger id carries
        // over.
        if (t.phase == TouchPhase::Began) pointers_[t.fingerId] = PointerEventData{};
        PointerEventData& p = pointers_[t.fingerId];
        p.pointerId = t.fingerId;
        ProcessTouch(p, static_cast<int>(i), t);
        // Read before the entry is erased, so a finger still counts as over the interface in the
        // frame it lifts.
        bool over = p.pointerCurrentRaycast.gameObject.Get() != nullptr;
        overByIndex_[i] = over;
        overById_[t.fingerId] = over;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) pointers_.erase(t.fingerId);
    }
    if (GameObject* sel = selected_.Get()) {
        // An object that was deactivated loses the selection instead of getting the per-frame
        // update.
        if (!sel->activeInHierarchy()) SetSelectedGameObject(nullptr);
        else Execute<IUpdateSelectedHandler>(sel, [](IUpdateSelectedHandler& h) { h.OnUpdateSelected(); });
    }
}

void EventSystem::OnLayout() {
    AttachToRenderer();
    // The fit is repeated here so that layout works with the screen size and canvases as they are
    // now, not as OnInput found them.
    Canvas::FitAll();
    std::vector<GameObject*> roots;
    for (Canvas* c : Canvas::Sorted()) roots.push_back(c->gameObject());
    LayoutRebuilder::RebuildIfDirty(roots);
}

}  // namespace Platform
