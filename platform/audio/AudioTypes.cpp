/*
 * Enters AudioSource in the component registry under its type name; a static flag makes repeated
 * calls do nothing.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"

namespace Platform {

void RegisterAudioTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterComponentType<AudioSource>("AudioSource");
}

}  // namespace Platform
