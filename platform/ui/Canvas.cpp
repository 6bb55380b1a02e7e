/*
 * Tracks enabled canvases in one shared list and fits the root ones to the screen. OnEnable adds a
 * canvas and OnDisable removes it; Sorted filters and orders the list, and FitAll fits what Sorted
 * returns. Nested canvases stay in the list, but sorting and fitting pass over them.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasCache.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

namespace {
std::vector<Canvas*>& Live() {
    static std::vector<Canvas*> list;
    return list;
}
uint64_t g_enableSeq = 0;
}  // namespace

Canvas::Canvas() = default;
Canvas::~Canvas() = default;

CanvasCache& Canvas::cache() {
    if (!cache_) cache_ = std::make_unique<CanvasCache>();
    return *cache_;
}

RectTransform* Canvas::rectTransform() const {
    RectTransform* r = RectOf(this);
    if (!r && gameObject()) r = gameObject()->AddComponent<RectTransform>();
    return r;
}

bool Canvas::isRootCanvas() const {
    GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
    // The search starts at the parent, so a canvas does not find itself.
    return !p || !p->GetComponentInParent<Canvas>(true);
}

Vector2 Canvas::size() const { return rectTransform()->size(); }

void Canvas::Awake() { FitToScreen(); }

void Canvas::OnEnable() {
    // A canvas that is disabled and enabled again gets a higher number and so moves above others
    // of equal sortingOrder.
    enableSeq_ = ++g_enableSeq;
    Live().push_back(this);
    FitToScreen();
}

void Canvas::OnDisable() { std::erase(Live(), this); }

void Canvas::FitToScreen() {
    if (!isRootCanvas()) return;
    Vector2 screen = Input::screenSize();
    float s = 1;
    if (auto* scaler = gameObject()->GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        s = scaler->ScaleFactorFor(screen);
    // fittedScreen_ starts at (-1, -1), so the first fit to a real screen size goes through; later
    // calls stop here until size or scale changes.
    if (screen == fittedScreen_ && s == scaleFactor_) return;
    fittedScreen_ = screen;
    scaleFactor_ = s;
    RectTransform* r = rectTransform();
    transform()->SetLocalScale({s, s, 1});
    r->SetAnchors({0, 0}, {0, 0});
    r->SetPivot({0.5f, 0.5f});
    r->SetAnchoredPosition(screen * 0.5f);
    // Dividing by the scale keeps the scaled rect as large as the screen: 2200 pixels at scale 2
    // give 1100 units.
    r->SetSizeDelta(screen / s);
}

std::vector<Canvas*> Canvas::Sorted() {
    std::vector<Canvas*> out;
    for (Canvas* c : Live())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->enableSeq_ < b->enableSeq_;
    });
    return out;
}

void Canvas::FitAll() {
    for (Canvas* c : Sorted()) c->FitToScreen();
}

void Canvas::DescribeType(ComponentTypeBuilder<Canvas>& t) { t.Field("sortingOrder", &Canvas::sortingOrder); }

}  // namespace Platform
