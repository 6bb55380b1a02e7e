/*
 * Draws a house ad over the game and keeps it in step with the overlay that owns the ad's timing.
 * Showing builds the canvas once, updates rewrite the countdown and the close button's state, and
 * closing destroys everything. Presses travel the other way: the panel and the close button
 * forward them to the overlay, which decides what they do. The view holds only references to the
 * parts it changes later.
 */
#include "services/HouseAdView.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/AdOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace VexaFramework {

using namespace Platform;

namespace {
Text* AddText(GameObject* parent, const char* name, Vector2 pos, Vector2 size, int fontSize, const std::string& s) {
    GameObject* g = GameObject::Create(name, parent);
    auto* r = g->AddComponent<RectTransform>();
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(pos);
    auto* t = g->AddComponent<Text>();
    t->fontSize = fontSize;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = Color{1, 1, 1, 1};
    // Texts lie over the clickable panel and the close button, so they must not catch the press
    // themselves.
    t->raycastTarget = false;
    t->SetText(s);
    return t;
}
}  // namespace

HouseAdView::~HouseAdView() { Clear(); }

void HouseAdView::Build(AdOverlay& overlay) {
    GameObject* canvas = GameObject::Create("HouseAdOverlay");
    canvas->dontDestroyOnLoad = true;
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    root_ = Ref<GameObject>(canvas);

    GameObject* panel = GameObject::Create("panel", canvas);
    panel->AddComponent<RectTransform>()->Stretch();
    panel->AddComponent<Image>()->color = Color{0.08f, 0.1f, 0.16f, 0.97f};
    // The button listeners keep this bare pointer, so the overlay must stay alive until the view
    // has been cleared.
    AdOverlay* target = &overlay;
    panel->AddComponent<Button>()->onClick.AddListener([target] { target->Click(); });

    AddText(canvas, "txt_brand", {0, 150}, {800, 60}, 26, "HOUSE AD");
    AddText(canvas, "txt_title", {0, 40}, {900, 90}, 40, overlay.details().title);
    // Starts empty; OnAdShown runs an update right after building, which fills it in.
    countdown_ = Ref<Text>(AddText(canvas, "txt_countdown", {0, -70}, {400, 60}, 32, ""));

    GameObject* close = GameObject::Create("bt_close", canvas);
    auto* r = close->AddComponent<RectTransform>();
    // Both anchors sit in the top-right corner, so the button keeps its distance from that corner
    // on any screen size.
    r->SetAnchorMin({1, 1});
    r->SetAnchorMax({1, 1});
    r->SetSizeDelta({70, 70});
    r->SetAnchoredPosition({-50, -50});
    close->AddComponent<Image>()->color = Color{0.85f, 0.2f, 0.2f, 1};
    auto* button = close->AddComponent<Button>();
    // The press only asks for closing; the view stays until OnAdClosed arrives.
    button->onClick.AddListener([target] { target->RequestClose(); });
    AddText(close, "txt_close", {0, 0}, {70, 70}, 34, "X");
    close_ = Ref<Button>(button);
}

void HouseAdView::OnAdShown(AdOverlay& overlay) {
    // Removes an ad still on screen, so two canvases never overlap.
    Clear();
    if (!Engine::Exists()) return;
    Build(overlay);
    OnAdUpdated(overlay);
}

void HouseAdView::OnAdUpdated(AdOverlay& overlay) {
    if (Text* t = countdown_.Get()) {
        // Rounds up so that the count reaches zero only when the time is over: 4.2 seconds left
        // shows 5, and 0.3 shows 1. At zero a rewarded ad shows its message and other ads show
        // nothing.
        double left = std::ceil(overlay.remaining());
        t->SetText(left > 0 ? std::to_string(static_cast<int>(left))
                            : (overlay.details().rewarded ? "Reward earned" : ""));
    }
    // The button is visible from the start but takes no press until the overlay allows closing.
    if (Button* b = close_.Get()) b->SetInteractable(overlay.canClose());
}

void HouseAdView::OnAdClosed(AdOverlay&) { Clear(); }

void HouseAdView::Clear() {
    if (GameObject* g = root_.Get(); g && Engine::Exists()) Engine::Get().Destroy(g);
    // All three references are reset together, so an update that comes after closing finds nothing
    // to change.
    root_ = {};
    countdown_ = {};
    close_ = {};
}

}  // namespace VexaFramework
