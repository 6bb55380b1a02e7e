#include "platform/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/GeometryRenderer.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"

namespace Platform {

namespace {
Renderer* g_current = nullptr;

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
/// triangles read outside the texture for quads reaching far past the target. Mirrored quads are
/// left whole (that path draws cut mirrored quads wrongly). False when nothing is left to draw.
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
/// SDL's software renderer draws a quad whose corners form an upright rectangle as a plain copy
/// of its texture rectangle, which keeps mirroring but drops a quarter turn of the texture (a UI
/// icon turned 90 degrees, a body resting on its side). Such quads get one corner moved by a
/// hundredth of a pixel, which sends them through the triangle path that maps them as given.
template <class V>
void KeepQuarterTurns(std::vector<V>& vertices, const std::vector<int>& indices) {
    constexpr float kEps = 1e-3f;
    for (size_t i = 0; i + 6 <= indices.size(); i += 6) {
        int b = indices[i];
        if (b < 0 || static_cast<size_t>(b) + 4 > vertices.size() || indices[i + 1] != b + 1 ||
            indices[i + 2] != b + 2 || indices[i + 3] != b || indices[i + 4] != b + 2 || indices[i + 5] != b + 3)
            continue;
        const auto& p0 = vertices[static_cast<size_t>(b)];
        const auto& p1 = vertices[static_cast<size_t>(b) + 1];
        float dx = std::fabs(p1.position.x - p0.position.x), dy = std::fabs(p1.position.y - p0.position.y);
        float du = std::fabs(p1.tex_coord.x - p0.tex_coord.x), dv = std::fabs(p1.tex_coord.y - p0.tex_coord.y);
        bool turned = (dx < kEps && dy > kEps && du > 1e-6f && dv < 1e-6f) ||
                      (dy < kEps && dx > kEps && dv > 1e-6f && du < 1e-6f);
        if (turned) vertices[static_cast<size_t>(b) + 1].position.x += 0.01f;
    }
}

}  // namespace

/// World to target pixels (SDL's top-left origin) for one camera.
struct Renderer::View {
    Rect world;
    float w, h;
    SDL_FPoint operator()(Vector2 p) const {
        return {(p.x - world.x) / world.width * w, h - (p.y - world.y) / world.height * h};
    }
};

/// Buffers kept across frames so a steady scene draws without allocating.
struct Renderer::Batch {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    Texture* texture = nullptr;  // what the gathered triangles draw with; null is flat colour
    SDL_Texture* gpu = nullptr;
    std::vector<SpriteQuad> quads;
    std::vector<WorldVertex> worldVertices;
    std::vector<int> worldIndices;
    /// One renderer of either kind in the camera's draw order.
    struct Item {
        int layer, order;
        uint64_t serial;
        SpriteRenderer* sprite;
        GeometryRenderer* geometry;
    };
    std::vector<Item> items;

    void Quad(const SDL_FPoint (&p)[4], SDL_Color c, const SDL_FPoint (&uv)[4]) {
        int base = static_cast<int>(vertices.size());
        for (int i = 0; i < 4; ++i) vertices.push_back({p[i], c, uv[i]});
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    }
};

Renderer::Renderer(SDL_Renderer* renderer) : renderer_(renderer), batch_(std::make_unique<Batch>()) {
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
    SDL_Color clear = ToSdl(emptyColor);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);

    std::vector<Camera*> cameras = Camera::All();
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    for (Camera* c : cameras) {
        Ref<Camera> ref(c);
        if (ref) Guarded("render camera", [&] { RenderCamera(*c); });
    }
    DebugDraw::Clear();

    RenderTexture::SetActive(nullptr);
    auto passes = passes_;  // a pass may add or remove passes
    for (auto& p : passes) Guarded("overlay pass", [&] { p.run(renderer_); });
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
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
        SDL_RenderClear(renderer_);
    }
    DrawScene(camera, w, h);
    if (!target) DrawDebug(camera, w, h);
}

void Renderer::Flush() {
    Batch& b = *batch_;
    if (b.indices.empty()) return;
    KeepQuarterTurns(b.vertices, b.indices);
    SDL_RenderGeometry(renderer_, b.gpu, b.vertices.data(), static_cast<int>(b.vertices.size()), b.indices.data(),
                       static_cast<int>(b.indices.size()));
    ++drawCalls_;
    b.vertices.clear();
    b.indices.clear();
}

bool Renderer::Bind(Texture* texture) {
    Batch& b = *batch_;
    if (texture != b.texture) {
        Flush();
        b.texture = texture;
        b.gpu = texture ? texture->Upload(renderer_) : nullptr;
    }
    return !texture || b.gpu;
}

void Renderer::DrawScene(Camera& camera, int width, int height) {
    Batch& b = *batch_;
    View view{camera.worldRect(), static_cast<float>(width), static_cast<float>(height)};
    b.items.clear();
    for (SpriteRenderer* r : SpriteRenderer::All()) {
        if (!r->sprite || !r->sprite->texture || !InMask(camera, *r)) continue;
        if (!r->bounds().Overlaps(view.world)) continue;
        b.items.push_back({r->sortingLayerValue(), r->sortingOrder, r->serial(), r, nullptr});
    }
    for (GeometryRenderer* g : GeometryRenderer::All()) {
        if (!InMask(camera, *g) || !g->bounds().Overlaps(view.world)) continue;
        b.items.push_back({g->sortingLayerValue(), g->sortingOrder, g->serial(), nullptr, g});
    }
    std::sort(b.items.begin(), b.items.end(), [](const Batch::Item& x, const Batch::Item& y) {
        if (x.layer != y.layer) return x.layer < y.layer;
        if (x.order != y.order) return x.order < y.order;
        return x.serial < y.serial;
    });

    b.texture = nullptr;
    b.gpu = nullptr;
    for (auto& item : b.items) {
        if (item.sprite) DrawSprite(*item.sprite, view);
        else DrawGeometry(*item.geometry, view);
    }
    Flush();
}

void Renderer::DrawSprite(SpriteRenderer& r, const View& view) {
    Batch& b = *batch_;
    Texture* tex = r.sprite->texture.get();
    if (!Bind(tex)) return;
    const Matrix3& m = r.transform()->localToWorldMatrix();
    float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    SDL_Color tint = ToSdl(r.color);
    r.BuildQuads(b.quads);
    for (auto& q : b.quads) {
        SDL_FPoint p[4] = {view(m.MultiplyPoint(q.min)), view(m.MultiplyPoint({q.max.x, q.min.y})),
                           view(m.MultiplyPoint(q.max)), view(m.MultiplyPoint({q.min.x, q.max.y}))};
        float u0 = q.uv.x / tw, u1 = (q.uv.x + q.uv.width) / tw;
        float v0 = q.uv.y / th, v1 = (q.uv.y + q.uv.height) / th;
        SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        if (!CutToTarget(p, uv, view.w, view.h, tw, th)) continue;
        b.Quad(p, tint, uv);
    }
    ++spritesDrawn_;
}

void Renderer::DrawGeometry(GeometryRenderer& g, const View& view) {
    Batch& b = *batch_;
    b.worldVertices.clear();
    b.worldIndices.clear();
    Texture* tex = g.BuildGeometry(b.worldVertices, b.worldIndices);
    int count = static_cast<int>(b.worldVertices.size());
    // A bad index or a partial triangle would fail the whole batch's draw call, so such a
    // renderer is left out alone.
    if (b.worldIndices.empty() || b.worldIndices.size() % 3 != 0) return;
    for (int i : b.worldIndices)
        if (i < 0 || i >= count) return;
    if (!Bind(tex)) return;
    int base = static_cast<int>(b.vertices.size());
    for (auto& v : b.worldVertices) b.vertices.push_back({view(v.position), ToSdl(v.color), {v.uv.x, v.uv.y}});
    for (int i : b.worldIndices) b.indices.push_back(base + i);
}

void Renderer::DrawDebug(Camera& camera, int width, int height) {
    Batch& b = *batch_;
    Bind(nullptr);
    View view{camera.worldRect(), static_cast<float>(width), static_cast<float>(height)};
    SDL_FPoint none[4] = {};
    for (auto& l : DebugDraw::lines()) {
        SDL_FPoint a = view(l.a), c = view(l.b);
        float dx = c.x - a.x, dy = c.y - a.y, len = std::sqrt(dx * dx + dy * dy);
        if (len < 1e-4f) dx = 1, dy = 0, len = 1;
        float nx = -dy / len * l.width * 0.5f, ny = dx / len * l.width * 0.5f;
        SDL_FPoint p[4] = {{a.x + nx, a.y + ny}, {c.x + nx, c.y + ny}, {c.x - nx, c.y - ny}, {a.x - nx, a.y - ny}};
        b.Quad(p, ToSdl(l.color), none);
    }
    for (auto& t : DebugDraw::triangles()) {
        int base = static_cast<int>(b.vertices.size());
        SDL_Color c = ToSdl(t.color);
        for (Vector2 v : {t.a, t.b, t.c}) b.vertices.push_back({view(v), c, {0, 0}});
        for (int i = 0; i < 3; ++i) b.indices.push_back(base + i);
    }
    Flush();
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
    SDL_Texture* gpu = texture ? texture->Upload(r) : nullptr;
    if (texture && !gpu) return false;
    int h = ActiveHeight(r);
    std::vector<SDL_Vertex> out;
    out.reserve(vertices.size());
    for (auto& v : vertices)
        out.push_back({{v.position.x, static_cast<float>(h) - v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
    for (int i : indices)
        if (i < 0 || i >= static_cast<int>(out.size())) return false;
    KeepQuarterTurns(out, indices);
    return SDL_RenderGeometry(r, gpu, out.data(), static_cast<int>(out.size()),
                              indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size())) == 0;
}

}  // namespace Platform
