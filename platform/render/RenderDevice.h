#pragma once
#include <cstdint>

struct SDL_Renderer;

namespace Platform {

/// The SDL renderer the GPU copies of textures live on. Each attach or detach starts a new
/// epoch: textures made on an earlier renderer know theirs is gone (SDL freed it with it).
class RenderDevice {
public:
    static SDL_Renderer* renderer();
    static uint32_t epoch();
    static void Attach(SDL_Renderer* r);
    /// Call before SDL_DestroyRenderer.
    static void Detach();
};

}  // namespace Platform
