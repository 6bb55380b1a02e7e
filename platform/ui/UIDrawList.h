#pragma once
#include <vector>

#include "platform/core/Rect.h"
#include "platform/render/Renderer.h"

namespace Platform {

class Texture;

/// Collects the triangles of the UI for one frame and sends them to the renderer in runs of
/// the same texture and clip rectangle (one draw call per run).
class UIDrawList {
public:
    explicit UIDrawList(SDL_Renderer* r);
    ~UIDrawList() { Flush(); }

    /// Quad from four screen corners (bottom-left, top-left, top-right, bottom-right) and the
    /// matching texture coordinates.
    void Quad(Texture* texture, const Vector2 p[4], const Vector2 uv[4], Color color);
    /// Triangle fan around p[0].
    void Fan(Texture* texture, const std::vector<Vector2>& p, const std::vector<Vector2>& uv, Color color);
    /// Clip rectangle in screen pixels for what follows; null clears it.
    void SetClip(const Rect* clip);
    void Flush();
    int drawCalls() const { return drawCalls_; }

private:
    void Use(Texture* texture);
    SDL_Renderer* renderer_;
    Texture* texture_ = nullptr;
    std::vector<Renderer::Vertex> vertices_;
    std::vector<int> indices_;
    int drawCalls_ = 0;
};

}  // namespace Platform
