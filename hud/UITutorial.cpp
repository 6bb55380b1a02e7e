/*
 * Runs a paged popup in which one page is visible at rest and two during a slide. ForceShowTut
 * picks the page by type, while NextTut and PrevTut first settle the current page and then call
 * SlideTo, whose end calls SnapToTut to restore the resting layout. These methods share
 * currentIndexTut, the child position of the page in the strip, which also selects the dot.
 * GetAllComponents must run first, as it fills the references, the dots and the page map.
 */
#include "hud/UITutorial.h"

#include "framework/GameConfig.h"
#include "framework/GameMgr.h"
#include "framework/PrefsMgr.h"
#include "framework/SimplePool.h"
#include "framework/TransformExtension.h"
#include "framework/UIMgr.h"
#include "hud/ItemUITutorialType.h"
#include "platform/assets/Instantiator.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Screen.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIAnimator.h"
#include "services/AdsMgr.h"
#include "services/FirebaseRemoteKey.h"
#include "services/RemoteConfigMgr.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
constexpr const char* kDotTemplate = "UI/dotUI";

// Accepts null, so callers can pass the result of a failed lookup, and skips the call when the
// object already has the wanted state.
void SetActive(GameObject* g, bool on) {
    if (g && g->activeSelf() != on) g->SetActive(on);
}
}  // namespace

// Compares height over width with the reference. With a reference of 1100 by 600 (about 0.545), a
// screen of 2200 by 600 has 0.273 and gives 0.5, while 800 by 600 has 0.75 and gives 1, so pages
// are never enlarged. A zero or negative size gives 1.
float UITutorial::PageScale(float width, float height) {
    const Vector2 origin = GameConfig::OriginScreenResolution;
    if (width <= 0 || height <= 0) return 1;
    float ratio = height / width, reference = origin.y / origin.x;
    return ratio > reference ? 1.0f : ratio / reference;
}

void UITutorial::Awake() {
    BaseUI::Awake();
    GameMgr* game = GameMgr::instance;
    if (game && game->uiMgr) game->uiMgr->uiTutorial = this;
}

// Meant to run once per instance: each run adds another set of dots and another animator listener.
void UITutorial::GetAllComponents() {
    BaseUI::GetAllComponents();
    auto find = [this](std::string_view name) -> Transform* {
        Transform* t = TransformExtension::FindTransformRecursive(transform(), name);
        if (!t) Log::Error("UITutorial: the layout has no \"" + std::string(name) + "\"");
        return t;
    };
    auto button = [&](std::string_view name) -> Button* {
        Transform* t = find(name);
        return t ? t->gameObject()->GetComponent<Button>() : nullptr;
    };
    btNext = button("bt_next");
    btPrev = button("bt_prev");
    Transform* strip = find("contentTut");
    rectContentTut = strip ? RectOf(strip->gameObject()) : nullptr;
    Transform* text = find("txtDesciptionTut");
    txtDesciptionTut = text ? text->gameObject()->GetComponent<Text>() : nullptr;
    trContainDots = find("containDots");
    animator_ = gameObject()->GetComponent<UIAnimator>();
    if (UIAnimator* animator = animator_.Get()) {
        Ref<UITutorial> self = this;
        animator->onStateEnd.AddListener([self](const std::string& state) {
            // \"show\" reports its end here as well, so the state name is checked; only the end of
            // \"hide\" returns the popup to the pool.
            if (UITutorial* popup = self.Get(); popup && state == "hide") popup->Despawn();
        });
    }
    if (!strip) return;
    float s = PageScale(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    auto dot = Resources::Load<Template>(kDotTemplate);
    if (!dot || !dot->valid()) Log::Error(std::string("UITutorial: missing template ") + kDotTemplate);
    for (int i = 0; i < strip->childCount(); ++i) {
        Transform* page = strip->GetChild(i);
        page->SetLocalScale({s, s, s});
        // The dot is added before the type check, so a page without a type still gets one. Dot i
        // therefore belongs to page i, which SnapToTut relies on.
        if (dot && dot->valid() && trContainDots) Instantiator::Instantiate(*dot, trContainDots->gameObject());
        auto* type = page->gameObject()->GetComponent<ItemUITutorialType>();
        if (!type) {
            Log::Error("UITutorial: the page \"" + page->gameObject()->name + "\" names no tutorial type");
            // Such a page can still be reached by paging, but ForceShowTut cannot find it.
            continue;
        }
        // emplace keeps the existing entry, so with two pages of one type the earlier one in the
        // strip is the one ForceShowTut opens.
        if (!dictTutObjects.emplace(type->tutType, page->gameObject()).second)
            Log::Error("UITutorial: a second page for " + std::string(EnumName(type->tutType)));
    }
}

void UITutorial::SetUIEvents() {
    BaseUI::SetUIEvents();
    if (Button* next = btNext.Get()) next->onClick.AddListener([this] { NextTut(); });
    if (Button* prev = btPrev.Get()) prev->onClick.AddListener([this] { PrevTut(); });
    TransformExtension::AddOnClickEventToButton(transform(), "bt_close", [this] { OnClickClose(); });
}

void UITutorial::OnEnable() {
    BaseUI::OnEnable();
    if (UIAnimator* animator = animator_.Get()) animator->Play("show");
    if (GameMgr* game = GameMgr::instance; game && game->adsMgr) game->adsMgr->HideBannerWithConfig();
}

// The banner is asked for again only when the remote value allows it, whereas OnEnable hides it
// without that check.
void UITutorial::OnDisable() {
    BaseUI::OnDisable();
    GameMgr* game = GameMgr::instance;
    if (game && game->adsMgr && RemoteConfigMgr::GetValueRemoteConfig<bool>(FirebaseRemoteKey::TurnOnBannerGameplay))
        game->adsMgr->ShowBannerWithConfig();
}

int UITutorial::pageCount() const { return rectContentTut ? rectContentTut->transform()->childCount() : 0; }

// Opens the popup at one page. An unknown type or a destroyed page is logged and leaves the
// current page as it was. With isShowBtNextPrev false, both paging buttons and the dots are
// hidden, which holds the player on this page.
void UITutorial::ForceShowTut(TutorialType tutType, bool isShowBtNextPrev) {
    auto it = dictTutObjects.find(tutType);
    GameObject* page = it != dictTutObjects.end() ? it->second.Get() : nullptr;
    if (!page) {
        Log::Error("UITutorial: no page for " + std::string(EnumName(tutType)));
        return;
    }
    currentIndexTut = page->transform()->GetSiblingIndex();
    SnapToTut(currentIndexTut);
    SetActive(btNext ? btNext->gameObject() : nullptr, isShowBtNextPrev);
    SetActive(btPrev ? btPrev->gameObject() : nullptr, isShowBtNextPrev);
    SetActive(trContainDots ? trContainDots->gameObject() : nullptr, isShowBtNextPrev);
}

// Puts the popup at rest on one page: the others hidden, the page and the strip both at zero. An
// index out of range changes nothing. It does not write currentIndexTut, so callers set that
// themselves.
void UITutorial::SnapToTut(int index) {
    RectTransform* strip = rectContentTut.Get();
    int n = pageCount();
    if (!strip || index < 0 || index >= n) return;
    Transform* dots = trContainDots.Get();
    // Yields null when there are fewer dots than pages or a dot has no child; SetActive then
    // ignores it.
    auto mark = [dots](int i) -> GameObject* {
        if (!dots || i >= dots->childCount() || dots->GetChild(i)->childCount() == 0) return nullptr;
        return dots->GetChild(i)->GetChild(0)->gameObject();
    };
    for (int i = 0; i < n; ++i) {
        SetActive(mark(i), false);
        SetActive(strip->transform()->GetChild(i)->gameObject(), false);
    }
    SetActive(mark(index), true);
    GameObject* page = strip->transform()->GetChild(index)->gameObject();
    SetActive(page, true);
    if (RectTransform* rect = RectOf(page)) rect->SetAnchoredPosition({0, 0});
    strip->SetAnchoredPosition({0, 0});
    // Showing a page is what marks it as seen. A type without a description clears the label,
    // while a page without a type leaves the previous text standing.
    if (auto* type = page->GetComponent<ItemUITutorialType>()) {
        PrefsMgr::ShowTutDone(type->tutType);
        auto text = GameConfig::DescriptionTutorials.find(type->tutType);
        if (Text* label = txtDesciptionTut.Get())
            label->SetText(text != GameConfig::DescriptionTutorials.end() ? text->second : std::string());
    }
}

// Places the new page beside the current one and moves the whole strip until the new page is
// centred. waitAt.x and stripTo must cancel out: a page waiting at 1000 in a strip moved to -1000
// ends at 0. The index is not checked here, so callers pass one within pageCount.
void UITutorial::SlideTo(int index, Vector2 waitAt, float stripTo) {
    RectTransform* strip = rectContentTut.Get();
    if (!strip) return;
    currentIndexTut = index;
    GameObject* page = strip->transform()->GetChild(index)->gameObject();
    SetActive(page, true);
    if (RectTransform* rect = RectOf(page)) rect->SetAnchoredPosition(waitAt);
    // Ends a slide still running from an earlier click, so that two tweens do not pull the strip
    // to different places.
    Tweens::Kill(strip);
    Ref<UITutorial> self = this;
    Ref<RectTransform> target = strip;
    Tweens::AnchoredX(
        strip, [target] { return target ? target->anchoredPosition() : Vector2{}; },
        [target](Vector2 v) {
            if (target) target->SetAnchoredPosition(v);
        },
        stripTo, kSlideSeconds)
        .SetEase(Ease::InOutSine)
        .SetClock(TweenClock::Real)
        .OnComplete([self] {
            // Swaps the shifted strip for the same picture at zero, ready for the next slide.
            if (UITutorial* popup = self.Get()) popup->SnapToTut(popup->currentIndexTut);
        });
}

void UITutorial::NextTut() {
    int n = pageCount();
    if (n == 0) return;
    // During a slide currentIndexTut already names the incoming page, so a second quick click
    // jumps to that page and slides on from there.
    SnapToTut(currentIndexTut);
    // The modulo wraps round: with 5 pages, index 4 goes to 0.
    SlideTo((currentIndexTut + 1) % n, posTutRight, -1000);
}

void UITutorial::PrevTut() {
    int n = pageCount();
    if (n == 0) return;
    SnapToTut(currentIndexTut);
    // n is added first because -1 % n is negative in C++: with 5 pages, index 0 gives (0 + 5 - 1)
    // % 5 = 4.
    SlideTo((currentIndexTut + n - 1) % n, posTutLeft, 1000);
}

void UITutorial::OnClickClose() {
    PrefsMgr::IsShowTutorial(true);
    // When \"hide\" starts, the listener from GetAllComponents despawns the popup at its end.
    // Without an animator, or if the state does not play, it is despawned at once.
    if (UIAnimator* animator = animator_.Get(); animator && animator->Play("hide")) return;
    Despawn();
}

void UITutorial::Despawn() { SimplePool::Despawn(gameObject()); }

}  // namespace Tumbleworks
