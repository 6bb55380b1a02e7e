/*
 * Keeps the current SDL renderer and a counter that both Attach and Detach raise.
 */
#include "platform/render/RenderDevice.h"

namespace Platform {

namespace {
SDL_Renderer* g_renderer = nullptr;
// Starts at 1, since a render target's stored epoch begins at 0.
uint32_t g_epoch = 1;
}  // namespace

SDL_Renderer* RenderDevice::renderer() { return g_renderer; }
uint32_t RenderDevice::epoch() { return g_epoch; }
void RenderDevice::Attach(SDL_Renderer* r) {
    g_renderer = r;
    ++g_epoch;
}
void RenderDevice::Detach() {
    g_renderer = nullptr;
    ++g_epoch;
}

}  // namespace Platform
