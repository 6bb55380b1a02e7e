/*
 * Sends each toast, popup and screen query to a hook if one is set, else to the game manager's
 * popup manager, else to a plain fallback. The choice is made afresh on each call, so a game
 * manager that starts later is picked up without notice. DelayScaled wraps its action in a routine
 * and hands it to StartRoutine, which needs an object from Host to run it on. The hooks, the
 * fallback variables and the fallback host are shared by all callers until Reset drops them.
 */
#include "services/ServicesLink.h"

#include <cstdint>
#include <memory>

#include "framework/EnumNames.h"
#include "framework/GameMgr.h"
#include "framework/PopupMgr.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routines.h"

namespace VexaFramework {

namespace {
ServicesLink::Hooks g_hooks;
RemoteConfigMgr* g_remote = nullptr;
std::unique_ptr<GeneralVariables> g_ownVariables;

// The epoch tells which engine the object was made under, so one left from an earlier engine is
// replaced, not reused.
struct OwnHost {
    uint64_t engineEpoch = 0;
    Platform::Ref<Platform::GameObject> object;
};
OwnHost g_host;

PopupMgr* Popups() { return GameMgr::instance ? GameMgr::instance->popupMgr.get() : nullptr; }

Platform::GameObject* Host() {
    if (GameMgr::instance && GameMgr::instance->gameObject()) return GameMgr::instance->gameObject();
    if (!Platform::Engine::Exists()) return nullptr;
    const uint64_t epoch = Platform::Engine::Get().epoch();
    if (g_host.engineEpoch != epoch || !g_host.object) {
        Platform::GameObject* g = Platform::GameObject::Create("ServicesRoutines");
        g->dontDestroyOnLoad = true;
        g_host = {epoch, Platform::Ref<Platform::GameObject>(g)};
    }
    return g_host.object.Get();
}

// Both parameters are taken by value: the coroutine outlives the call, and a reference could
// dangle when the wait ends.
Platform::Routine Delay(float seconds, std::function<void()> action) {
    co_await Platform::WaitForSeconds(seconds);
    Platform::Guarded("delayed service action", action);
}
}  // namespace

// Do not keep the reference: it names the state current at this call, and Reset destroys the
// link's own one.
GeneralVariables& ServicesLink::generalVariables() {
    if (GameMgr::instance && GameMgr::instance->generalVariables) return *GameMgr::instance->generalVariables;
    if (!g_ownVariables) g_ownVariables = std::make_unique<GeneralVariables>(nullptr);
    return *g_ownVariables;
}

ServicesLink::Hooks& ServicesLink::hooks() { return g_hooks; }

void ServicesLink::ShowToast(const std::string& text) {
    if (g_hooks.showToast) g_hooks.showToast(text);
    else if (PopupMgr* p = Popups()) p->ShowPopupText(text, CanvasType::CanvasPopupGeneral);
    else Platform::Log::Info("Toast: " + text);
}

bool ServicesLink::IsPopupActive(UIName name) {
    if (g_hooks.isPopupActive) return g_hooks.isPopupActive(name);
    PopupMgr* p = Popups();
    return p && p->CheckPopupActive(name);
}

void ServicesLink::ShowPopup(UIName name, CanvasType canvas) {
    if (g_hooks.showPopup) g_hooks.showPopup(name, canvas);
    else if (PopupMgr* p = Popups()) p->ShowPopup(name, canvas);
    else Platform::Log::Info("ShowPopup " + EnumName(name) + " on " + EnumName(canvas));
}

Platform::RoutineHandle ServicesLink::StartRoutine(Platform::Routine routine) {
    Platform::GameObject* host = Host();
    if (!host) return {};
    return Platform::Routines::Start(host, std::move(routine));
}

Platform::RoutineHandle ServicesLink::DelayScaled(float seconds, std::function<void()> action) {
    return StartRoutine(Delay(seconds, std::move(action)));
}

RemoteConfigMgr*& ServicesLink::remoteConfigMgr() { return g_remote; }

void ServicesLink::Reset() {
    g_ownVariables.reset();
    // These are static members, so dropping the instance above does not restore them.
    GeneralVariables::isInHome = true;
    GeneralVariables::isUseLoomit = true;
    GeneralVariables::isUsingBannerMax = false;
    GeneralVariables::posXBanner = 0;
    g_hooks = Hooks{};
    g_host = {};
}

}  // namespace VexaFramework
