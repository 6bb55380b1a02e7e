/*
 * Waits briefly, loads the target scene and reports a failed load, or a loaded scene that brought
 * no game manager, as a failed start-up.
 */
#include "framework/LoadingMgr.h"

#include "framework/GameMgr.h"
#include "framework/StartupStatus.h"
#include "platform/assets/SceneLoader.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/routine/Routines.h"

using namespace Platform;

namespace VexaFramework {

void LoadingMgr::Start() {
    if (targetSceneName.empty()) targetSceneName = "Home";
    Routines::Start(this, LoadTarget());
}

Routine LoadingMgr::LoadTarget() {
    co_await WaitForSeconds(timeFakeLoading);
    // Copied because the completion callback may run after this routine has ended, or after the
    // static name has changed.
    std::string name = targetSceneName;
    auto op = SceneLoader::LoadSceneAsync(name);
    op->OnCompleted([op, name] {
        if (!op->error().empty()) StartupStatus::Fail("scene \"" + name + "\" could not be loaded: " + op->error());
        else if (!GameMgr::instance && !StartupStatus::failed())
            StartupStatus::Fail("scene \"" + name + "\" has no game manager");
    });
}

void LoadingMgr::DescribeType(Platform::ComponentTypeBuilder<LoadingMgr>& t) {
    t.Field("timeFakeLoading", &LoadingMgr::timeFakeLoading);
}

}  // namespace VexaFramework
