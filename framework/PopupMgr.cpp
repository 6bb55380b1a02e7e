/*
 * Opens screens and toasts by taking instances from SimplePool and parenting them to one of the
 * scene's canvases, which the constructor looks up by name. A screen name leads through uiPrefabs
 * to a path and, after the first successful load, to a template kept in the same row; hiding and
 * the active check pass that template to the pool to find its last active instance. Toasts share
 * one template instead, and dictPopupTexts holds their texts until a delayed action on the game
 * manager removes them. That action captures this object, which must therefore outlive the delay.
 */
#include "framework/PopupMgr.h"

#include <stdexcept>

#include "framework/GameConfig.h"
#include "framework/GameMgr.h"
#include "framework/PopupText.h"
#include "framework/SimplePool.h"
#include "framework/TransformExtension.h"
#include "framework/UIConfig.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

using namespace Platform;

namespace VexaFramework {

namespace {
Transform* RequireCanvas(const char* name) {
    GameObject* g = Engine::Get().Find(name);
    if (!g) throw std::runtime_error(std::string("the scene has no canvas \"") + name + "\"");
    return g->transform();
}

// A null parent ends in the same exception as a name that is not found, so callers may pass
// parent() on without a test.
GameObject* RequireUnder(Transform* parent, const char* name) {
    Transform* t = parent ? TransformExtension::FindTransformRecursive(parent, name) : nullptr;
    if (!t) throw std::runtime_error(std::string("the scene has no \"") + name + "\"");
    return t->gameObject();
}

bool IsPopupCanvas(CanvasType c) {
    return c == CanvasType::CanvasPopupHome || c == CanvasType::CanvasPopupGameplay ||
           c == CanvasType::CanvasPopupGeneral;
}
}  // namespace

PopupMgr::PopupMgr(GameMgr* owner) : gameMgr(owner) {
    trCanvasHome = RequireCanvas("CanvasHome");
    trCanvasPopupHome = RequireCanvas("CanvasPopupHome");
    trCanvasGameplay = RequireCanvas("CanvasGameplay");
    trCanvasPopupGameplay = RequireCanvas("CanvasPopupGameplay");
    trCanvasPopupGeneral = RequireCanvas("CanvasPopupGeneral");
    GameObject* first = RequireUnder(RequireCanvas("CanvasLoading"), "firstLoading");
    ObjectLoading = first;
    first->SetActive(true);
    // The search starts at firstLoading's parent, so the overlay has to sit somewhere below that
    // same parent.
    loadingOverlay = RequireUnder(first->transform()->parent(), "loadingOverlay");
    popupTextPrefab = Resources::Load<Template>("UI/PopupText");
    // Rows start with a path and no template; ShowPopup fills the template in at the first
    // opening.
    for (auto& [name, path] : UIConfig::UIPrefabPath()) uiPrefabs[name] = UIInfo{nullptr, path, false};
}

Transform* PopupMgr::CanvasOf(CanvasType canvasType) const {
    switch (canvasType) {
        case CanvasType::CanvasMainHome:
            return trCanvasHome.Get();
        case CanvasType::CanvasPopupHome:
            return trCanvasPopupHome.Get();
        case CanvasType::CanvasGameplay:
            return trCanvasGameplay.Get();
        case CanvasType::CanvasPopupGameplay:
            return trCanvasPopupGameplay.Get();
        case CanvasType::CanvasPopupGeneral:
            return trCanvasPopupGeneral.Get();
    }
    // A value without a case gives null, and the callers in this class then skip SetParent.
    return nullptr;
}

// The pointer leads into the map itself, so a template or flag set through it is kept for later
// calls. It stays valid when other rows are added, as std::map does not move its nodes.
PopupMgr::UIInfo* PopupMgr::Info(UIName popupname) {
    auto it = uiPrefabs.find(popupname);
    if (it == uiPrefabs.end()) {
        Log::Error("PopupMgr: no screen path for " + EnumName(popupname));
        return nullptr;
    }
    return &it->second;
}

GameObject* PopupMgr::ShowPopup(UIName popupname, CanvasType canvasType) {
    UIInfo* info = Info(popupname);
    if (!info) return nullptr;
    if (!info->uiPrefab) {
        auto t = Resources::Load<Template>(info->uiResoucePath);
        // Only a valid template is kept, so a failed load is tried again at the next call.
        if (t && t->valid()) info->uiPrefab = t;
    }
    Log::Info(EnumName(popupname));
    if (!info->uiPrefab) {
        if (!info->reportedMissing) Log::Error("PopupMgr: missing screen template " + info->uiResoucePath);
        info->reportedMissing = true;
        // The player stays where they were and is told; the caller keeps its own screen.
        ShowPopupText(kNotAvailableText, CanvasType::CanvasPopupGeneral);
        return nullptr;
    }
    GameObject* instance = SimplePool::Spawn(info->uiPrefab, Vector3{}, 0);
    if (!instance) return nullptr;
    if (Transform* canvas = CanvasOf(canvasType)) {
        instance->transform()->SetParent(canvas, false);
        // A popup goes to the end of its canvas's children, after those opened before it; main
        // screens keep the place SetParent gives them.
        if (IsPopupCanvas(canvasType)) instance->transform()->SetAsLastSibling();
    }
    // Scale and rectangle are set at each showing, because a pooled instance may still carry
    // values from an earlier use.
    instance->transform()->SetLocalScale({1, 1, 1});
    if (auto* rect = RectOf(instance)) {
        rect->SetAnchoredPosition({0, 0});
        float screenWidth = static_cast<float>(Screen::width());
        // Turns the safe area's left edge into a share of the screen width and then into the units
        // of OriginScreenResolution. If that reference were 1920 wide, an edge at 100 on a screen
        // of 2000 would give 100 / 2000 * 1920 = 96. A width of 0 gives no inset and avoids the
        // division.
        float inset = screenWidth > 0 ? Screen::safeArea().x / screenWidth * GameConfig::OriginScreenResolution.x : 0;
        rect->SetOffsetMin({inset, 0});
        rect->SetOffsetMax({0, 0});
    }
    return instance;
}

void PopupMgr::HidePopUp(UIName popupname) {
    UIInfo* info = Info(popupname);
    // Without a kept template ShowPopup has not opened this screen, so there is nothing to hide
    // and no load is started.
    if (!info || !info->uiPrefab) return;
    if (GameObject* last = SimplePool::GetLastActiveobj(info->uiPrefab.get())) SimplePool::Despawn(last);
}

bool PopupMgr::CheckPopupActive(UIName popupname) {
    UIInfo* info = Info(popupname);
    // A name without a row is logged by Info and answered with false, just like a screen whose
    // template was never loaded.
    if (!info || !info->uiPrefab) return false;
    GameObject* last = SimplePool::GetLastActiveobj(info->uiPrefab.get());
    return last && last->activeSelf();
}

// Each pointer is tested by itself, so an empty one does not keep the other canvas from switching.
void PopupMgr::SetCanvasPair(Transform* a, Transform* b, bool active) {
    if (a) a->gameObject()->SetActive(active);
    if (b) b->gameObject()->SetActive(active);
}

void PopupMgr::ActiveCanvasHome() { SetCanvasPair(trCanvasHome.Get(), trCanvasPopupHome.Get(), true); }
void PopupMgr::DeactiveCanvasHome() { SetCanvasPair(trCanvasHome.Get(), trCanvasPopupHome.Get(), false); }
void PopupMgr::ActiveCanvasGameplay() { SetCanvasPair(trCanvasGameplay.Get(), trCanvasPopupGameplay.Get(), true); }
void PopupMgr::DeactiveCanvasGameplay() { SetCanvasPair(trCanvasGameplay.Get(), trCanvasPopupGameplay.Get(), false); }

void PopupMgr::ShowPopupText(const std::string& content, CanvasType canvasType) {
    // The key is the text alone, so a text showing on one canvas is also held back on the others.
    // The entry stays until the timer below runs, even if the toast was despawned earlier.
    if (dictPopupTexts.count(content)) return;
    GameObject* toast = SimplePool::Spawn(popupTextPrefab, Vector3{}, 0);
    if (!toast) return;
    // Written only after the spawn succeeded; an entry without a toast would have no timer to
    // remove it and would block the text.
    dictPopupTexts[content] = toast;
    if (Transform* canvas = CanvasOf(canvasType)) toast->transform()->SetParent(canvas, false);
    toast->transform()->SetLocalScale({1, 1, 1});
    if (auto* rect = RectOf(toast)) {
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
        rect->SetAnchoredPosition({0, 0});
    }
    auto* popupText = toast->GetComponent<PopupText>();
    if (popupText) popupText->SetContent(content);
    toast->transform()->SetAsLastSibling();
    // The timer hides only this showing: the pool may hand the instance to another text after
    // it was hidden early, and that one keeps its own 3 s.
    Ref<PopupText> shown(popupText);
    // Read after SetContent, which raises the serial. If that call made it 5, the timer remembers
    // 5; once the instance is reused for another text it is 6, and the timer leaves the toast
    // alone.
    uint64_t serial = popupText ? popupText->showSerial() : 0;
    gameMgr->DelayAction(GameConfig::TIME_HIDE_POPUP_TEXT, [this, content, shown, serial] {
        PopupText* p = shown.Get();
        if (p && p->showSerial() == serial && p->gameObject()->activeSelf()) SimplePool::Despawn(p->gameObject());
        // Erased whether or not the toast was despawned here, as otherwise this text could not be
        // shown again.
        dictPopupTexts.erase(content);
    });
}

}  // namespace VexaFramework
