#pragma once
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Rect.h"
#include "platform/core/Vector2.h"
#include "platform/render/DrawQueue.h"

namespace Platform {

class Texture;

/// Sends the UI of one frame to the renderer in drawing order through a DrawQueue: triangles in
/// runs of the same texture and clip rectangle, rectangles as copies where the renderer copies
/// faster. Positions are screen pixels from the bottom-left, texture coordinates have v up.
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
    int drawCalls() const { return queue_.drawCalls(); }

private:
    SDL_Vertex Vertex(Vector2 p, SDL_Color c, Vector2 uv) const { return {{p.x, height_ - p.y}, c, {uv.x, 1 - uv.y}}; }
    SDL_Renderer* renderer_;
    float height_ = 0;  // of the target, to turn y down
    DrawQueue queue_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace Platform
