#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Rect.h"
#include "platform/core/Vector2.h"
#include "platform/render/DrawQueue.h"

namespace Platform {

class Texture;

/// The UI of one canvas for one frame, gathered in drawing order and sent to the renderer by
/// Submit through a DrawQueue: triangles in runs of the same texture and clip rectangle,
/// rectangles as copies where the renderer copies faster. Positions are screen pixels from the
/// bottom-left, texture coordinates have v up. Two lists compare equal when they would draw the
/// same picture: the same commands on the same textures at the same versions.
class UIDrawList {
public:
    /// Gathers for the renderer's active target (its height turns y down).
    explicit UIDrawList(SDL_Renderer* r);

    /// Quad from four screen corners (bottom-left, top-left, top-right, bottom-right) and the
    /// matching texture coordinates.
    void Quad(Texture* texture, const Vector2 p[4], const Vector2 uv[4], Color color);
    /// Triangle fan around p[0].
    void Fan(Texture* texture, const std::vector<Vector2>& p, const std::vector<Vector2>& uv, Color color);
    /// Clip rectangle in screen pixels for what follows; null clears it.
    void SetClip(const Rect* clip);

    /// Uploads the textures drawn and notes their versions, once everything is gathered (a text
    /// adds its glyphs to its atlas as it goes).
    void Seal();
    /// Draws the gathered commands onto the renderer's active target; returns the draw calls.
    int Submit(SDL_Renderer* r) const;
    bool SameAs(const UIDrawList& other) const;
    /// True when nothing would be drawn.
    bool empty() const { return !drawing_; }

private:
    struct Command {
        enum class Kind { Quad, Triangles, Clip, NoClip } kind;
        Texture* texture = nullptr;  // valid in the frame it was gathered only
        uint64_t textureId = 0;
        int textureVersion = 0;
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        Rect clip{};
    };
    SDL_Vertex Vertex(Vector2 p, SDL_Color c, Vector2 uv) const { return {{p.x, height_ - p.y}, c, {uv.x, 1 - uv.y}}; }
    Command& Add(Command::Kind kind, Texture* texture);

    SDL_Renderer* renderer_;
    float height_ = 0;  // of the target, to turn y down
    bool drawing_ = false;
    std::vector<Command> commands_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace Platform
