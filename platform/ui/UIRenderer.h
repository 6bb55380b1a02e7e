#pragma once

struct SDL_Renderer;

namespace Platform {

/// Draws every enabled root canvas in stacking order, each tree in sibling order, with the
/// rectangle masks as clip rectangles; a canvas that drew the same as last frame is copied from its
/// picture (CanvasCache). The EventSystem runs it as the renderer's overlay pass.
class UIRenderer {
public:
    /// Returns the number of draw calls.
    static int DrawAll(SDL_Renderer* r);
};

}  // namespace Platform
