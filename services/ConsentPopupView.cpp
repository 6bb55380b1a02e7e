/*
 * Builds the consent form from plain UI objects and hands the player's choice to the caller's
 * function. Present draws a dimmed background, a panel with the text and two buttons, all under
 * one canvas held in root_. Both buttons share one pending answer, so a single choice gets
 * through. Clear removes the whole tree and serves replacement, answering and destruction alike.
 */
#include "services/ConsentPopupView.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace VexaFramework {

using namespace Platform;

namespace {
GameObject* Box(GameObject* parent, const char* name, Vector2 pos, Vector2 size, Color color) {
    GameObject* g = GameObject::Create(name, parent);
    auto* r = g->AddComponent<RectTransform>();
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(pos);
    g->AddComponent<Image>()->color = color;
    return g;
}

void Label(GameObject* parent, const std::string& s, int fontSize) {
    GameObject* g = GameObject::Create("txt_content", parent);
    g->AddComponent<RectTransform>()->Stretch();
    auto* t = g->AddComponent<Text>();
    t->fontSize = fontSize;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = Color{1, 1, 1, 1};
    // The label covers its button, so it must let presses through to it.
    t->raycastTarget = false;
    t->SetText(s);
}
}  // namespace

ConsentPopupView::~ConsentPopupView() { Clear(); }

void ConsentPopupView::Present(const std::string& text, std::function<void(bool)> answer) {
    // At most one form exists: a new one replaces whatever is still open.
    Clear();
    // Without an engine nothing can be drawn, and the answer function is not called.
    if (!Engine::Exists()) return;
    GameObject* canvas = GameObject::Create("ConsentPopup");
    // Keeps the form up when the game changes scene before the player has answered.
    canvas->dontDestroyOnLoad = true;
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    root_ = Ref<GameObject>(canvas);
    GameObject* bg = Box(canvas, "bg", {0, 0}, {0, 0}, Color{0, 0, 0, 0.7f});
    bg->GetComponent<RectTransform>()->Stretch();
    GameObject* panel = Box(canvas, "panel", {0, 0}, {700, 380}, Color{0.17f, 0.23f, 0.29f, 1});
    GameObject* body = GameObject::Create("body", panel);
    auto* r = body->AddComponent<RectTransform>();
    r->SetSizeDelta({640, 220});
    r->SetAnchoredPosition({0, 50});
    Label(body, text, 24);

    // Answered once: the first press wins, then the popup goes.
    auto pending = std::make_shared<std::function<void(bool)>>(std::move(answer));
    auto choose = [this, pending](bool accepted) {
        if (!*pending) return;
        // The answer moves to a local first, because Clear destroys the buttons whose listeners
        // hold it.
        auto fn = std::move(*pending);
        *pending = nullptr;
        // Clearing comes before the call, so an answer that presents another form does not have
        // that new form removed.
        Clear();
        fn(accepted);
    };
    // The button centres lie 280 apart and each is 220 wide, which leaves a gap of 60 between
    // them.
    GameObject* decline = Box(panel, "bt_decline", {-140, -120}, {220, 70}, Color{0.35f, 0.42f, 0.49f, 1});
    decline->AddComponent<Button>()->onClick.AddListener([choose] { choose(false); });
    Label(decline, "Decline", 28);
    GameObject* accept = Box(panel, "bt_accept", {140, -120}, {220, 70}, Color{0.18f, 0.55f, 0.34f, 1});
    accept->AddComponent<Button>()->onClick.AddListener([choose] { choose(true); });
    Label(accept, "Accept", 28);
}

void ConsentPopupView::Clear() {
    // The destructor also comes here, possibly after the engine is gone; then only the reference
    // is dropped.
    if (GameObject* g = root_.Get(); g && Engine::Exists()) Engine::Get().Destroy(g);
    root_ = {};
}

}  // namespace VexaFramework
