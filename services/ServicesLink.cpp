#include "services/ServicesLink.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routines.h"
#include "framework/EnumNames.h"

namespace VexaFramework {

namespace {
ServicesLink::Flags g_flags;
ServicesLink::Hooks g_hooks;
AdsMgr* g_ads = nullptr;
RemoteConfigMgr* g_remote = nullptr;

struct OwnHost {
    const void* engine = nullptr;
    Platform::Ref<Platform::GameObject> object;
};
OwnHost g_host;

Platform::GameObject* Host() {
    if (g_hooks.routineHost)
        if (Platform::GameObject* g = g_hooks.routineHost()) return g;
    if (!Platform::Engine::Exists()) return nullptr;
    const void* engine = &Platform::Engine::Get();
    if (g_host.engine != engine || !g_host.object) {
        Platform::GameObject* g = Platform::GameObject::Create("ServicesRoutines");
        g->dontDestroyOnLoad = true;
        g_host = {engine, Platform::Ref<Platform::GameObject>(g)};
    }
    return g_host.object.Get();
}

Platform::Routine Delay(float seconds, std::function<void()> action) {
    co_await Platform::WaitForSeconds(seconds);
    Platform::Guarded("delayed service action", action);
}
}  // namespace

ServicesLink::Flags& ServicesLink::flags() { return g_hooks.flags ? g_hooks.flags() : g_flags; }
ServicesLink::Hooks& ServicesLink::hooks() { return g_hooks; }

void ServicesLink::ShowToast(const std::string& text) {
    if (g_hooks.showToast)
        g_hooks.showToast(text);
    else
        Platform::Log::Info("Toast: " + text);
}

bool ServicesLink::IsPopupActive(UIName name) { return g_hooks.isPopupActive && g_hooks.isPopupActive(name); }

void ServicesLink::ShowPopup(UIName name, CanvasType canvas) {
    if (g_hooks.showPopup)
        g_hooks.showPopup(name, canvas);
    else
        Platform::Log::Info("ShowPopup " + EnumName(name) + " on " + EnumName(canvas));
}

Platform::RoutineHandle ServicesLink::StartRoutine(Platform::Routine routine) {
    Platform::GameObject* host = Host();
    if (!host) return {};
    return Platform::Routines::Start(host, std::move(routine));
}

Platform::RoutineHandle ServicesLink::DelayScaled(float seconds, std::function<void()> action) {
    return StartRoutine(Delay(seconds, std::move(action)));
}

AdsMgr*& ServicesLink::adsMgr() { return g_ads; }
RemoteConfigMgr*& ServicesLink::remoteConfigMgr() { return g_remote; }

void ServicesLink::Reset() {
    g_flags = Flags{};
    g_hooks = Hooks{};
    g_host = {};
}

}  // namespace VexaFramework
