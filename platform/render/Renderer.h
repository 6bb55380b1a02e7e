#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/FrameSystem.h"
#include "platform/core/Rect.h"
#include "platform/core/Vector2.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Platform {

class Camera;
class GeometryRenderer;
class SpriteRenderer;
class Texture;

/// Draws the scene in the render phase over one SDL renderer: every enabled camera in ascending
/// depth with its visible sprite and geometry renderers (particles, lines) sorted together by
/// (sorting layer, order, creation), then the debug shapes over the cameras that draw to the
/// screen, then the overlay passes (the UI) in screen space. Everything goes through a DrawQueue:
/// triangles in runs of one texture, and on the software renderer quads as copies.
/// Presenting is left to the application, so a frame can be read back first.
class Renderer : public FrameSystem {
public:
    /// Becomes the render device and joins the current engine's frame.
    explicit Renderer(SDL_Renderer* renderer);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    static Renderer* Current();
    SDL_Renderer* sdl() const { return renderer_; }
    /// The render device epoch this renderer's attach began: tells it from an earlier renderer at
    /// the same address, and tells it whether it is still the attached device.
    uint32_t epoch() const { return epoch_; }
    int Priority() const override { return 100; }
    void OnRender() override;

    /// Draws one camera into its target now (capture cameras, icons); the active target is kept.
    void RenderCamera(Camera& camera);

    /// A screen-space vertex: position in pixels from the bottom-left (y up), tint, and
    /// normalised texture coordinates with v up (v = texture pixel y / height).
    struct Vertex {
        Vector2 position;
        Color color = Color::White();
        Vector2 uv;
    };
    /// Draws triangles (three vertices each, or indexed) onto the active target; a null texture
    /// draws flat colour. For overlay passes.
    static bool DrawTriangles(SDL_Renderer* r, Texture* texture, const std::vector<Vertex>& vertices,
                              const std::vector<int>& indices = {});

    /// Clips later draws to a rectangle in screen pixels from the bottom-left of the active
    /// target (UI masks); null clears the clip.
    static void SetClipRect(SDL_Renderer* r, const Rect* screenRect);

    /// An overlay pass runs every frame after all cameras, onto the screen, in ascending order
    /// (the UI draws its canvases here through a DrawQueue). A pass that draws with SDL itself
    /// calls DrawQueue::SettleClear first (the screen's clear may still be owed). Returns a handle
    /// for removal.
    using OverlayPass = std::function<void(SDL_Renderer*)>;
    int AddOverlayPass(OverlayPass pass, int order = 0);
    void RemoveOverlayPass(int handle);

    /// Cleared to this when no camera draws to the screen.
    Color emptyColor = Color::Black();

    // Last frame's statistics.
    int spritesDrawn() const { return spritesDrawn_; }
    int drawCalls() const { return drawCalls_; }
    /// Times the picture of the static layers was drawn again, and frames they were drawn
    /// straight onto the screen (they changed two frames running, or the cache is off).
    int staticRedraws() const { return staticRedraws_; }
    int staticImmediateFrames() const { return staticImmediate_; }

    /// Off: the static layers are drawn every frame like every other renderer (benchmarks compare).
    static void SetStaticCache(bool on);

private:
    struct Pass {
        int handle, order;
        OverlayPass run;
    };
    struct View;
    void DrawScene(Camera& camera, int width, int height);
    /// The sprite and geometry renderers in draw order, sorted again only when they changed.
    void Order();
    /// The sprite's quads on the target into the batch's vertices; false when none shows.
    bool SpriteVertices(SpriteRenderer& r, const View& view);
    void DrawSprite(SpriteRenderer& r, const View& view);
    /// Draws the static renderers at the bottom of the draw order, from their picture where it
    /// holds them; returns how many items of the order they are.
    size_t DrawStatic(Camera& camera, const View& view);
    void DrawGeometry(GeometryRenderer& g, const View& view);
    void DrawDebug(Camera& camera, int width, int height);

    SDL_Renderer* renderer_;
    uint32_t epoch_ = 0;
    bool inFrame_ = false;
    std::vector<Pass> passes_;
    int nextHandle_ = 1;
    int spritesDrawn_ = 0, drawCalls_ = 0;
    int staticRedraws_ = 0, staticImmediate_ = 0;
    struct Batch;
    std::unique_ptr<Batch> batch_;
};

}  // namespace Platform
