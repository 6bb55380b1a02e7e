/*
 * Enters the render components in the component registry under their type names, once per process.
 */
#include "platform/render/RenderTypes.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace Platform {

void RegisterRenderTypes() {
    static bool registered = false;
    if (registered) return;
    // Set before the registrations, so a call made during one of them returns at once instead of
    // starting over.
    registered = true;
    RegisterComponentType<Animator>("Animator");
    RegisterComponentType<Camera>("Camera");
    RegisterComponentType<LineRenderer>("LineRenderer");
    RegisterComponentType<ParticleSystem>("ParticleSystem");
    RegisterComponentType<SpriteRenderer>("SpriteRenderer");
}

}  // namespace Platform
