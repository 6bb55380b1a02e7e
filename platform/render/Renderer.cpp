#include "platform/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/DrawQueue.h"
#include "platform/render/GeometryRenderer.h"
#include "platform/render/LayerCache.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"

namespace Platform {

namespace {
Renderer* g_current = nullptr;
bool g_staticCache = true;

SDL_Color ToSdl(Color c) {
    Color32 b = Color32::From(c);
    return {b.r, b.g, b.b, b.a};
}

bool InMask(const Camera& camera, const Component& c) {
    return (camera.cullingMask >> (c.gameObject()->layer() & 31)) & 1u;
}

/// One axis of an upright quad: its ends a and b in target pixels with texture coordinates ua
/// and ub on a texture n texels long. An end past the target is brought back to the target's edge,
/// rounded outward to a whole texel so the picture does not shift (SDL's software triangles take
/// whole texels at the corners); a texel larger than the target is cut where the target ends.
void CutAxis(float& a, float& b, float& ua, float& ub, float size, float n) {
    const float A = a, B = b, UA = ua, UB = ub;
    if (std::fabs(B - A) < 1e-3f) return;
    bool flat = std::fabs(UB - UA) * n < 1e-6f;
    auto cut = [&](float end, float uEnd, float& outEnd, float& outU) {
        float e = std::clamp(end, 0.0f, size);
        if (e == end) return;
        outEnd = e;
        if (flat) return;
        float t = (UA + (e - A) / (B - A) * (UB - UA)) * n, tEnd = uEnd * n;
        outU = t / n;
        float whole = tEnd < t ? std::max(std::floor(t), tEnd) : std::min(std::ceil(t), tEnd);
        float wholeEnd = A + (whole / n - UA) / (UB - UA) * (B - A);
        if (wholeEnd >= -size && wholeEnd <= 2 * size) outEnd = wholeEnd, outU = whole / n;
    };
    cut(A, UA, a, ua);
    cut(B, UB, b, ub);
}

/// Cuts an upright, unmirrored quad (corners around it from p[0] at the lower left, p[1] beside it
/// in x, p[3] above it) down to the target with its texture coordinates: SDL 2.26's software
/// triangles read outside the texture for quads reaching far past the target, and its scaled copies
/// past the target's edge go through a surface as large as the copy. Mirrored quads are left whole
/// (the triangle path draws cut mirrored quads wrongly). False when nothing is left to draw.
bool CutToTarget(SDL_FPoint (&p)[4], SDL_FPoint (&uv)[4], float w, float h, float tw, float th) {
    constexpr float kEps = 1e-3f;
    bool upright = std::fabs(p[0].y - p[1].y) < kEps && std::fabs(p[2].y - p[3].y) < kEps &&
                   std::fabs(p[1].x - p[2].x) < kEps && std::fabs(p[3].x - p[0].x) < kEps;
    if (!upright || p[0].x > p[1].x || p[0].y < p[3].y) return true;
    float x0 = p[0].x, x1 = p[1].x, y0 = p[0].y, y1 = p[3].y;
    if (std::max(x0, x1) <= 0 || std::min(x0, x1) >= w || std::max(y0, y1) <= 0 || std::min(y0, y1) >= h) return false;
    float u0 = uv[0].x, u1 = uv[1].x, v0 = uv[0].y, v1 = uv[3].y;
    CutAxis(x0, x1, u0, u1, w, tw);
    CutAxis(y0, y1, v0, v1, h, th);
    p[0] = {x0, y0}, p[1] = {x1, y0}, p[2] = {x1, y1}, p[3] = {x0, y1};
    uv[0] = {u0, v0}, uv[1] = {u1, v0}, uv[2] = {u1, v1}, uv[3] = {u0, v1};
    return true;
}
}  // namespace

/// World to target pixels (SDL's top-left origin) for one camera.
struct Renderer::View {
    Rect world;
    float w, h, kx, ky;  // pixels per world unit
    View(Rect worldRect, int width, int height)
        : world(worldRect),
          w(static_cast<float>(width)),
          h(static_cast<float>(height)),
          kx(w / world.width),
          ky(h / world.height) {}
    SDL_FPoint operator()(Vector2 p) const { return {(p.x - world.x) * kx, h - (p.y - world.y) * ky}; }
    /// A local-to-world matrix followed by this view, so that a corner costs one multiply.
    Matrix3 Of(const Matrix3& m) const {
        return {kx * m.a, -ky * m.b, kx * m.c, -ky * m.d, (m.tx - world.x) * kx, h - (m.ty - world.y) * ky};
    }
};

/// Buffers kept across frames so a steady scene draws without allocating.
struct Renderer::Batch {
    explicit Batch(SDL_Renderer* r) : queue(r) {}
    DrawQueue queue;
    std::vector<SDL_Vertex> vertices;
    std::vector<SpriteQuad> quads;
    std::vector<WorldVertex> worldVertices;
    std::vector<int> worldIndices;
    /// One renderer of either kind with its sorting keys.
    struct Item {
        int layer, order;
        uint64_t serial;
        SpriteRenderer* sprite;
        GeometryRenderer* geometry;
        bool operator==(const Item&) const = default;
    };
    std::vector<Item> gathered, lastGathered;  // in the order the renderers were enabled
    std::vector<Item> items;                   // lastGathered in draw order

    /// The static layers of this frame and of the last: their quads on the screen, and per quad
    /// run the texture with its version (the view and camera lead the key).
    struct StaticRun {
        Texture* texture;  // valid this frame only
        int first, count;
    };
    std::vector<SDL_Vertex> staticVertices, lastStaticVertices;
    std::vector<StaticRun> staticRuns;
    std::vector<uint64_t> staticKey, lastStaticKey;
    bool staticChanged = false;
    LayerCache staticPicture;
};

Renderer::Renderer(SDL_Renderer* renderer) : renderer_(renderer), batch_(std::make_unique<Batch>(renderer)) {
    RenderDevice::Attach(renderer);
    epoch_ = RenderDevice::epoch();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    g_current = this;
    if (Engine::Exists()) Engine::Get().AddSystem(this);
}

Renderer::~Renderer() {
    if (Engine::Exists()) Engine::Get().RemoveSystem(this);
    if (g_current == this) g_current = nullptr;
    if (RenderDevice::epoch() == epoch_) RenderDevice::Detach();  // a later renderer may use the same SDL one
}

Renderer* Renderer::Current() { return g_current; }

int Renderer::AddOverlayPass(OverlayPass pass, int order) {
    int handle = nextHandle_++;
    passes_.push_back({handle, order, std::move(pass)});
    std::stable_sort(passes_.begin(), passes_.end(), [](const Pass& a, const Pass& b) { return a.order < b.order; });
    return handle;
}

void Renderer::RemoveOverlayPass(int handle) {
    std::erase_if(passes_, [handle](const Pass& p) { return p.handle == handle; });
}

void Renderer::OnRender() {
    spritesDrawn_ = drawCalls_ = 0;
    RenderTexture::SetActive(nullptr);  // whatever the game left bound, the frame starts on the screen
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    Screen::SetSize(w, h);

    std::vector<Camera*> cameras = Camera::All();
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // Clears of the screen wait for its first draw: a later clear replaces them, and an opaque
    // fill over the whole screen (a UI background) makes them unneeded.
    DrawQueue::ClearLater(renderer_, ToSdl(emptyColor));
    inFrame_ = true;
    for (Camera* c : cameras) {
        Ref<Camera> ref(c);
        if (ref) Guarded("render camera", [&] { RenderCamera(*c); });
    }
    DebugDraw::Clear();

    RenderTexture::SetActive(nullptr);
    auto passes = passes_;  // a pass may add or remove passes
    for (auto& p : passes) Guarded("overlay pass", [&] { p.run(renderer_); });
    DrawQueue::SettleClear();
    inFrame_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    RenderTexture::SetActive(nullptr);
}

void Renderer::RenderCamera(Camera& camera) {
    RenderTexture* target = camera.targetTexture.get();
    ScopedRenderTarget scope(target);
    if (!scope.ok()) return;
    int w = 0, h = 0;
    if (target) w = target->width(), h = target->height();
    else SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (camera.clearBackground) {
        SDL_Color bg = ToSdl(camera.backgroundColor);
        if (!target) {
            DrawQueue::ClearLater(renderer_, bg);
        } else {
            SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
            SDL_RenderClear(renderer_);
        }
    }
    DrawScene(camera, w, h);
    if (!target) DrawDebug(camera, w, h);
    if (!inFrame_) DrawQueue::SettleClear();  // a capture outside the frame leaves nothing owed
}

void Renderer::Order() {
    Batch& b = *batch_;
    b.gathered.clear();
    for (SpriteRenderer* r : SpriteRenderer::All())
        b.gathered.push_back({r->sortingLayerValue(), r->sortingOrder, r->serial(), r, nullptr});
    for (GeometryRenderer* g : GeometryRenderer::All())
        b.gathered.push_back({g->sortingLayerValue(), g->sortingOrder, g->serial(), nullptr, g});
    // The same renderers (serials are never reused) with the same keys keep last frame's order.
    if (b.gathered == b.lastGathered) return;
    b.items = b.gathered;
    std::sort(b.items.begin(), b.items.end(), [](const Batch::Item& x, const Batch::Item& y) {
        if (x.layer != y.layer) return x.layer < y.layer;
        if (x.order != y.order) return x.order < y.order;
        return x.serial < y.serial;
    });
    b.lastGathered.swap(b.gathered);
}

void Renderer::SetStaticCache(bool on) { g_staticCache = on; }

void Renderer::DrawScene(Camera& camera, int width, int height) {
    Batch& b = *batch_;
    View view(camera.worldRect(), width, height);
    Order();
    const int callsBefore = b.queue.drawCalls();
    const size_t first = camera.targetTexture ? 0 : DrawStatic(camera, view);
    for (size_t i = first; i < b.items.size(); ++i) {
        auto& item = b.items[i];
        if (SpriteRenderer* r = item.sprite) {
            if (r->sprite && r->sprite->texture && InMask(camera, *r)) DrawSprite(*r, view);
        } else if (InMask(camera, *item.geometry) && item.geometry->bounds().Overlaps(view.world)) {
            DrawGeometry(*item.geometry, view);
        }
    }
    b.queue.Flush();
    drawCalls_ += b.queue.drawCalls() - callsBefore;
}

size_t Renderer::DrawStatic(Camera& camera, const View& view) {
    Batch& b = *batch_;
    b.staticVertices.clear();
    b.staticRuns.clear();
    b.staticKey.clear();
    uint64_t bits[2];
    const float rect[4] = {view.world.x, view.world.y, view.world.width, view.world.height};
    std::memcpy(bits, rect, sizeof rect);
    b.staticKey.insert(b.staticKey.end(), {camera.instanceId(), bits[0], bits[1], static_cast<uint64_t>(view.w),
                                           static_cast<uint64_t>(view.h)});
    size_t n = 0;
    for (; n < b.items.size(); ++n) {
        SpriteRenderer* r = b.items[n].sprite;
        if (!r || !r->staticLayer) break;
        if (!r->sprite || !r->sprite->texture || !InMask(camera, *r) || !SpriteVertices(*r, view)) continue;
        Texture* tex = r->sprite->texture.get();
        tex->Upload(renderer_);  // before its version joins the key
        b.staticRuns.push_back({tex, static_cast<int>(b.staticVertices.size()), static_cast<int>(b.vertices.size())});
        b.staticVertices.insert(b.staticVertices.end(), b.vertices.begin(), b.vertices.end());
        b.staticKey.insert(b.staticKey.end(), {tex->id(), static_cast<uint64_t>(tex->uploadCount())});
        ++spritesDrawn_;
    }
    if (n == 0) return 0;
    const bool changedBefore = b.staticChanged;
    b.staticChanged = b.staticKey != b.lastStaticKey || b.staticVertices.size() != b.lastStaticVertices.size() ||
                      (!b.staticVertices.empty() && std::memcmp(b.staticVertices.data(), b.lastStaticVertices.data(),
                                                                b.staticVertices.size() * sizeof(SDL_Vertex)) != 0);
    b.staticKey.swap(b.lastStaticKey);
    b.lastStaticVertices = b.staticVertices;
    auto submit = [&] {
        for (const auto& run : b.staticRuns)
            for (int i = run.first; i + 4 <= run.first + run.count; i += 4) {
                const SDL_Vertex* v = b.staticVertices.data() + i;
                const SDL_Vertex quad[4] = {v[0], v[1], v[2], v[3]};
                b.queue.Quad(run.texture, quad);
            }
        b.queue.Flush();
    };
    LayerCache& picture = b.staticPicture;
    if (b.staticRuns.empty()) return n;
    // A view that moves frame after frame (a pan being dragged) draws straight onto the screen.
    if (!g_staticCache || (b.staticChanged && changedBefore)) {
        picture.Invalidate();
        submit();
        ++staticImmediate_;
        return n;
    }
    b.queue.Flush();
    if (!b.staticChanged && picture.Valid()) {
        picture.Draw();
        return n;
    }
    if (picture.Begin()) {
        submit();
        if (picture.End() && picture.Draw()) {
            ++staticRedraws_;
            return n;
        }
    }
    submit();
    ++staticImmediate_;
    return n;
}

bool Renderer::SpriteVertices(SpriteRenderer& r, const View& view) {
    Batch& b = *batch_;
    b.vertices.clear();
    r.BuildQuads(b.quads);
    if (b.quads.empty()) return false;
    Texture* tex = r.sprite->texture.get();
    const Matrix3 m = view.Of(r.transform()->localToWorldMatrix());
    const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    const float iw = 1.0f / tw, ih = 1.0f / th;
    const SDL_Color tint = ToSdl(r.color);
    // The corners serve the culling and the draw alike.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& q : b.quads) {
        const float u0 = q.uv.x * iw, u1 = (q.uv.x + q.uv.width) * iw;
        const float v0 = 1 - q.uv.y * ih, v1 = 1 - (q.uv.y + q.uv.height) * ih;
        const Vector2 local[4] = {q.min, {q.max.x, q.min.y}, q.max, {q.min.x, q.max.y}};
        SDL_FPoint p[4], uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        for (int i = 0; i < 4; ++i) {
            Vector2 w = m.MultiplyPoint(local[i]);
            p[i] = {w.x, w.y};
            x0 = std::min(x0, w.x), x1 = std::max(x1, w.x), y0 = std::min(y0, w.y), y1 = std::max(y1, w.y);
        }
        if (!CutToTarget(p, uv, view.w, view.h, tw, th)) continue;
        for (int i = 0; i < 4; ++i) b.vertices.push_back({p[i], tint, uv[i]});
    }
    return !(x1 < 0 || y1 < 0 || x0 > view.w || y0 > view.h || !(x0 <= x1 && y0 <= y1));
}

void Renderer::DrawSprite(SpriteRenderer& r, const View& view) {
    Batch& b = *batch_;
    if (!SpriteVertices(r, view)) return;
    Texture* tex = r.sprite->texture.get();
    for (size_t i = 0; i + 4 <= b.vertices.size(); i += 4) {
        const SDL_Vertex quad[4] = {b.vertices[i], b.vertices[i + 1], b.vertices[i + 2], b.vertices[i + 3]};
        b.queue.Quad(tex, quad);
    }
    ++spritesDrawn_;
}

void Renderer::DrawGeometry(GeometryRenderer& g, const View& view) {
    Batch& b = *batch_;
    b.worldVertices.clear();
    b.worldIndices.clear();
    Texture* tex = g.BuildGeometry(b.worldVertices, b.worldIndices);
    b.vertices.clear();
    for (auto& v : b.worldVertices) b.vertices.push_back({view(v.position), ToSdl(v.color), {v.uv.x, 1 - v.uv.y}});
    // A bad index or a partial triangle is refused for this renderer alone.
    b.queue.Triangles(tex, b.vertices.data(), static_cast<int>(b.vertices.size()), b.worldIndices.data(),
                      static_cast<int>(b.worldIndices.size()));
}

void Renderer::DrawDebug(Camera& camera, int width, int height) {
    Batch& b = *batch_;
    View view(camera.worldRect(), width, height);
    const int callsBefore = b.queue.drawCalls();
    for (auto& l : DebugDraw::lines()) {
        SDL_FPoint a = view(l.a), c = view(l.b);
        float dx = c.x - a.x, dy = c.y - a.y, len = std::sqrt(dx * dx + dy * dy);
        if (len < 1e-4f) dx = 1, dy = 0, len = 1;
        float nx = -dy / len * l.width * 0.5f, ny = dx / len * l.width * 0.5f;
        SDL_Color col = ToSdl(l.color);
        const SDL_Vertex quad[4] = {{{a.x + nx, a.y + ny}, col, {0, 0}},
                                    {{c.x + nx, c.y + ny}, col, {0, 0}},
                                    {{c.x - nx, c.y - ny}, col, {0, 0}},
                                    {{a.x - nx, a.y - ny}, col, {0, 0}}};
        b.queue.Quad(nullptr, quad);
    }
    static constexpr int kTriangle[3] = {0, 1, 2};
    for (auto& t : DebugDraw::triangles()) {
        SDL_Color c = ToSdl(t.color);
        const SDL_Vertex tri[3] = {{view(t.a), c, {0, 0}}, {view(t.b), c, {0, 0}}, {view(t.c), c, {0, 0}}};
        b.queue.Triangles(nullptr, tri, 3, kTriangle, 3);
    }
    b.queue.Flush();
    drawCalls_ += b.queue.drawCalls() - callsBefore;
}

namespace {
int ActiveHeight(SDL_Renderer* r) {
    if (RenderTexture* a = RenderTexture::active()) return a->height();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    return h;
}
}  // namespace

void Renderer::SetClipRect(SDL_Renderer* r, const Rect* screenRect) {
    if (!r) return;
    if (!screenRect) {
        SDL_RenderSetClipRect(r, nullptr);
        return;
    }
    int h = ActiveHeight(r);
    int x0 = static_cast<int>(std::floor(screenRect->x)),
        x1 = static_cast<int>(std::ceil(screenRect->x + screenRect->width));
    int y0 = static_cast<int>(std::floor(screenRect->y)),
        y1 = static_cast<int>(std::ceil(screenRect->y + screenRect->height));
    SDL_Rect clip{x0, h - y1, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(r, &clip);
}

bool Renderer::DrawTriangles(SDL_Renderer* r, Texture* texture, const std::vector<Vertex>& vertices,
                             const std::vector<int>& indices) {
    if (!r || vertices.empty()) return false;
    float h = static_cast<float>(ActiveHeight(r));
    std::vector<SDL_Vertex> out;
    out.reserve(vertices.size());
    for (auto& v : vertices) out.push_back({{v.position.x, h - v.position.y}, ToSdl(v.color), {v.uv.x, 1 - v.uv.y}});
    std::vector<int> all;
    if (indices.empty()) {
        all.resize(out.size());
        for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
    }
    const std::vector<int>& used = indices.empty() ? all : indices;
    DrawQueue queue(r);
    if (!queue.Triangles(texture, out.data(), static_cast<int>(out.size()), used.data(), static_cast<int>(used.size())))
        return false;
    queue.Flush();
    return queue.ok();
}

}  // namespace Platform
