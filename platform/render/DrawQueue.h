#pragma once
#include <SDL_render.h>

#include <vector>

namespace Platform {

class Texture;

/// Sends quads and triangles to one SDL renderer in the order given. Triangles gather in runs of
/// one texture, one SDL_RenderGeometry call a run. Where copies are the faster path (SDL's
/// software renderer, whose triangles cost two 64-bit divisions a pixel), a quad that is a
/// rectangle on the target showing an upright region of its texture in one colour is copied
/// instead: SDL_RenderCopy, SDL_RenderCopyEx when turned or mirrored; an upright flat one is filled
/// with copies of a square of its colour, which SDL blits faster than it fills.
/// Vertices are in target pixels (top-left origin, y down) with texture coordinates on the SDL
/// copy of the texture (v down, see Texture::Upload).
class DrawQueue {
public:
    /// How quads reach the renderer. Auto copies on the software renderer only; the others force
    /// one way (to compare both).
    enum class QuadPath { Auto, Copy, Geometry };
    static void SetQuadPath(QuadPath path);
    static QuadPath quadPath();

    /// Clears the active target of r when something is next drawn there through any DrawQueue,
    /// unless that is an opaque fill of the whole target, which leaves nothing of the clear to
    /// see. SettleClear clears now if still owed: callers settle before they change the target or
    /// draw past the queue, and at the end of a frame.
    static void ClearLater(SDL_Renderer* r, SDL_Color colour);
    static void SettleClear();
    /// Takes back a clear owed on r (false when none is), so that a layer can be drawn off-screen
    /// first; ClearLater owes it again.
    static bool TakeClear(SDL_Renderer* r, SDL_Color& colour);

    explicit DrawQueue(SDL_Renderer* r);
    ~DrawQueue() { Flush(); }
    DrawQueue(const DrawQueue&) = delete;
    DrawQueue& operator=(const DrawQueue&) = delete;

    /// A quad from its corners in order around it; a null texture draws flat colour.
    void Quad(Texture* texture, const SDL_Vertex (&corners)[4]);
    /// Triangles, three indices each into the vertices. Quads among them (four vertices indexed
    /// 0 1 2 0 2 3) are drawn as quads. False, drawing nothing, for a bad index or a partial triangle.
    bool Triangles(Texture* texture, const SDL_Vertex* vertices, int count, const int* indices, int indexCount);
    /// Draws the gathered run.
    void Flush();

    /// SDL draw calls so far (runs, copies and fills).
    int drawCalls() const { return drawCalls_; }
    /// False once SDL refused a draw or a texture could not be uploaded.
    bool ok() const { return ok_; }

    struct CopyPlan;

private:
    bool Copy(Texture* texture, const SDL_Vertex (&corners)[4]);
    bool Fill(const SDL_Vertex (&corners)[4]);
    /// A square of the colour to fill with (without alpha when the colour is translucent), kept
    /// for the render device; null on another renderer or when it cannot be made.
    SDL_Texture* FillTile(SDL_Color colour);
    /// The texture with the colour modulation applied, made again when the texture is uploaded
    /// again; null when too large.
    static Texture* Tinted(Texture& texture, SDL_Color colour);
    void Issue(Texture* texture, const CopyPlan& plan, SDL_Color colour);
    void Append(Texture* texture, const SDL_Vertex* vertices, int count, const int* indices, int indexCount);

    bool copies() const;
    /// Settles a clear owed on this renderer before drawing; none is needed when the draw
    /// overwrites the whole target.
    void PayClear(const SDL_FRect* overwritten);

    SDL_Renderer* renderer_;
    bool software_ = false;
    Texture* texture_ = nullptr;  // of the gathered run; null is flat colour
    SDL_Texture* gpu_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    int drawCalls_ = 0;
    bool ok_ = true;
};

}  // namespace Platform
