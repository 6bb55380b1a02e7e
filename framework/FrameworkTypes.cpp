/*
 * Registers component types by name: first those of the audio, physics, render and UI modules,
 * then the framework's own. A static flag makes every later call return at once, so callers need
 * not track whether it has already run.
 */
#include "framework/FrameworkTypes.h"

#include "framework/AutoDeSpawn.h"
#include "framework/AutoDisable.h"
#include "framework/BaseUI.h"
#include "framework/GameMgr.h"
#include "framework/LoadingMgr.h"
#include "framework/MyParticle.h"
#include "framework/MySpawnParticle.h"
#include "framework/PopupText.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"

namespace VexaFramework {

void RegisterFrameworkTypes() {
    static bool registered = false;
    if (registered) return;
    // Set before the registrations, so a call made while they run would return instead of
    // registering again.
    registered = true;
    Platform::RegisterAudioTypes();
    Platform::RegisterPhysicsTypes();
    Platform::RegisterRenderTypes();
    Platform::RegisterUiTypes();
    // A new framework component needs its own line in this group, with its header included above.
    Platform::RegisterComponentType<AutoDeSpawn>("AutoDeSpawn");
    Platform::RegisterComponentType<AutoDisable>("AutoDisable");
    // Plain screens with no code of their own use the base directly.
    Platform::RegisterComponentType<BaseUI>("BaseUI");
    Platform::RegisterComponentType<GameMgr>("GameMgr");
    Platform::RegisterComponentType<LoadingMgr>("LoadingMgr");
    Platform::RegisterComponentType<MyParticle>("MyParticle");
    Platform::RegisterComponentType<MySpawnParticle>("MySpawnParticle");
    Platform::RegisterComponentType<PopupText>("PopupText");
}

}  // namespace VexaFramework
