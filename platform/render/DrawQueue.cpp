#include "platform/render/DrawQueue.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Texture.h"

namespace Platform {

namespace {

DrawQueue::QuadPath g_path = DrawQueue::QuadPath::Auto;

struct OwedClear {
    SDL_Renderer* renderer = nullptr;  // null: none owed
    SDL_Color colour{};
};
OwedClear g_owed;

constexpr float kPixelSlack = 1e-2f;  // float noise on corners meant to meet, in pixels
constexpr float kTexelSlack = 1e-2f;
constexpr float kSnap = 1e-3f;  // an edge this close past a pixel centre is on it
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
constexpr int kTileSide = 128;
constexpr size_t kMaxTiles = 32;
constexpr size_t kMaxTwinPixels = 4u << 20;  // of tinted twins, 16 MB

bool SameColour(const SDL_Vertex (&q)[4]) {
    auto eq = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    return eq(q[0].color, q[1].color) && eq(q[0].color, q[2].color) && eq(q[0].color, q[3].color);
}

// The pixels whose centres lie in [from, to) are those from Edge(from) up to Edge(to).
int Edge(float v) { return static_cast<int>(std::floor(v + 0.5f - kSnap)); }

bool Parallelogram(const SDL_FPoint& p0, const SDL_FPoint& p1, const SDL_FPoint& p2, const SDL_FPoint& p3,
                   float slack) {
    return std::fabs(p1.x + p3.x - p0.x - p2.x) <= slack && std::fabs(p1.y + p3.y - p0.y - p2.y) <= slack;
}

/// The pixels an upright rectangle covers; false when it covers none.
bool Cover(const SDL_Vertex (&q)[4], SDL_FRect& out) {
    float x0 = q[0].position.x, x1 = x0, y0 = q[0].position.y, y1 = y0;
    for (const auto& v : q) {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    int l = Edge(x0), r = Edge(x1), t = Edge(y0), b = Edge(y1);
    out = {static_cast<float>(l), static_cast<float>(t), static_cast<float>(r - l), static_cast<float>(b - t)};
    return r > l && b > t;
}

}  // namespace

/// A quad as one copy of a texture region: where it lands, turned by angle degrees clockwise
/// about the middle of dst and mirrored by flip first.
struct DrawQueue::CopyPlan {
    SDL_Rect src{};
    SDL_FRect dst{};
    double angle = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    bool ex = false;
    bool empty = false;
};

namespace {

bool PlanCopy(const SDL_Vertex (&q)[4], int tw, int th, DrawQueue::CopyPlan& plan) {
    const SDL_FPoint &p0 = q[0].position, &p1 = q[1].position, &p2 = q[2].position, &p3 = q[3].position;
    if (!Parallelogram(p0, p1, p2, p3, kPixelSlack)) return false;
    const float e1x = p1.x - p0.x, e1y = p1.y - p0.y, e3x = p3.x - p0.x, e3y = p3.y - p0.y;
    const float l1 = std::hypot(e1x, e1y), l3 = std::hypot(e3x, e3y);
    if (l1 < kPixelSlack || l3 < kPixelSlack) return false;
    if (std::fabs(e1x * e3x + e1y * e3y) > 1e-3f * l1 * l3) return false;  // sheared

    // Texture coordinates in texels; the region must be a rectangle along the quad's sides.
    const float w = static_cast<float>(tw), h = static_cast<float>(th);
    SDL_FPoint t[4];
    for (int i = 0; i < 4; ++i) t[i] = {q[i].tex_coord.x * w, q[i].tex_coord.y * h};
    if (!Parallelogram(t[0], t[1], t[2], t[3], kTexelSlack)) return false;
    float ux, uy, vx, vy, du, dv;  // the sides along which u and v change, and by how much
    if (std::fabs(t[1].y - t[0].y) <= kTexelSlack && std::fabs(t[3].x - t[0].x) <= kTexelSlack) {
        ux = e1x, uy = e1y, du = t[1].x - t[0].x, vx = e3x, vy = e3y, dv = t[3].y - t[0].y;
    } else if (std::fabs(t[1].x - t[0].x) <= kTexelSlack && std::fabs(t[3].y - t[0].y) <= kTexelSlack) {
        ux = e3x, uy = e3y, du = t[3].x - t[0].x, vx = e1x, vy = e1y, dv = t[1].y - t[0].y;
    } else {
        return false;
    }
    if (std::fabs(du) < 0.5f || std::fabs(dv) < 0.5f) return false;
    const float u0 = std::min(t[0].x, t[0].x + du), u1 = std::max(t[0].x, t[0].x + du);
    const float v0 = std::min(t[0].y, t[0].y + dv), v1 = std::max(t[0].y, t[0].y + dv);
    if (u0 < -kTexelSlack || v0 < -kTexelSlack || u1 > w + kTexelSlack || v1 > h + kTexelSlack) return false;
    int sx = static_cast<int>(std::lround(u0)), sy = static_cast<int>(std::lround(v0));
    plan.src = {sx, sy, std::max(1, static_cast<int>(std::lround(u1)) - sx),
                std::max(1, static_cast<int>(std::lround(v1)) - sy)};

    // Screen directions of growing u and v (down the texture).
    if (du < 0) ux = -ux, uy = -uy;
    if (dv < 0) vx = -vx, vy = -vy;
    const float ul = std::hypot(ux, uy), vl = std::hypot(vx, vy);
    double angle = ToDegrees(std::atan2(uy, ux));
    bool mirrored = vx * -uy + vy * ux < 0;  // v runs against the turned texture's down
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    if (mirrored) {
        // Mirrored one way is the other way mirrored and half a turn on; take the smaller turn.
        if (std::fabs(angle) > 90) {
            angle += angle > 0 ? -180 : 180;
            flip = SDL_FLIP_HORIZONTAL;
        } else {
            flip = SDL_FLIP_VERTICAL;
        }
    }
    const double quarter = std::round(angle / 90) * 90;
    if (std::fabs(angle - quarter) < 1e-3) angle = quarter == -180 ? 180 : quarter;

    if (angle == 0 || std::fabs(angle) == 180) {
        // Upright (or half turned): the pixels whose centres it covers.
        plan.empty = !Cover(q, plan.dst);
    } else {
        const float dw = std::max(1.0f, std::round(ul)), dh = std::max(1.0f, std::round(vl));
        const float cx = (p0.x + p2.x) * 0.5f, cy = (p0.y + p2.y) * 0.5f;
        plan.dst = {std::floor(cx - dw * 0.5f + 0.5f), std::floor(cy - dh * 0.5f + 0.5f), dw, dh};
    }
    plan.angle = angle;
    plan.flip = flip;
    plan.ex = angle != 0 || flip != SDL_FLIP_NONE;
    return true;
}

}  // namespace

void DrawQueue::ClearLater(SDL_Renderer* r, SDL_Color colour) {
    if (g_owed.renderer && g_owed.renderer != r) SettleClear();
    g_owed = {r, colour};
}

void DrawQueue::SettleClear() {
    if (!g_owed.renderer) return;
    SDL_Renderer* r = g_owed.renderer;
    g_owed.renderer = nullptr;
    SDL_SetRenderDrawColor(r, g_owed.colour.r, g_owed.colour.g, g_owed.colour.b, g_owed.colour.a);
    SDL_RenderClear(r);
}

bool DrawQueue::TakeClear(SDL_Renderer* r, SDL_Color& colour) {
    if (!r || g_owed.renderer != r) return false;
    colour = g_owed.colour;
    g_owed.renderer = nullptr;
    return true;
}

void DrawQueue::PayClear(const SDL_FRect* overwritten) {
    if (g_owed.renderer != renderer_) return;
    int w = 0, h = 0;
    if (overwritten && !SDL_RenderIsClipEnabled(renderer_) && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 &&
        overwritten->x <= 0 && overwritten->y <= 0 && overwritten->x + overwritten->w >= static_cast<float>(w) &&
        overwritten->y + overwritten->h >= static_cast<float>(h)) {
        g_owed.renderer = nullptr;  // every pixel is written over: the clear would not show
        return;
    }
    SettleClear();
}

void DrawQueue::SetQuadPath(QuadPath path) { g_path = path; }
DrawQueue::QuadPath DrawQueue::quadPath() { return g_path; }

DrawQueue::DrawQueue(SDL_Renderer* r) : renderer_(r) {
    SDL_RendererInfo info;
    software_ = r && SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

bool DrawQueue::copies() const { return g_path == QuadPath::Copy || (g_path == QuadPath::Auto && software_); }

void DrawQueue::Quad(Texture* texture, const SDL_Vertex (&corners)[4]) {
    if (!renderer_) return;
    if (copies() && SameColour(corners)) {
        if (corners[0].color.a == 0) return;
        if (texture ? Copy(texture, corners) : Fill(corners)) return;
    }
    Append(texture, corners, 4, kQuadIndices, 6);
}

bool DrawQueue::Triangles(Texture* texture, const SDL_Vertex* vertices, int count, const int* indices, int indexCount) {
    if (indexCount <= 0 || indexCount % 3 != 0 || count <= 0) return false;
    for (int i = 0; i < indexCount; ++i)
        if (indices[i] < 0 || indices[i] >= count) return false;
    if (!renderer_) return true;
    if (!copies()) {
        Append(texture, vertices, count, indices, indexCount);
        return true;
    }
    for (int k = 0; k < indexCount;) {
        const int* at = indices + k;
        int b = at[0];
        if (k + 6 <= indexCount && b + 3 < count && at[1] == b + 1 && at[2] == b + 2 && at[3] == b && at[4] == b + 2 &&
            at[5] == b + 3) {
            const SDL_Vertex quad[4] = {vertices[b], vertices[b + 1], vertices[b + 2], vertices[b + 3]};
            Quad(texture, quad);
            k += 6;
            continue;
        }
        const SDL_Vertex tri[3] = {vertices[at[0]], vertices[at[1]], vertices[at[2]]};
        Append(texture, tri, 3, kQuadIndices, 3);
        k += 3;
    }
    return true;
}

bool DrawQueue::Copy(Texture* texture, const SDL_Vertex (&corners)[4]) {
    CopyPlan plan;
    if (!PlanCopy(corners, texture->width(), texture->height(), plan)) return false;
    if (!plan.empty) Issue(texture, plan, corners[0].color);
    return true;
}

bool DrawQueue::Fill(const SDL_Vertex (&corners)[4]) {
    const SDL_FPoint &p0 = corners[0].position, &p1 = corners[1].position, &p3 = corners[3].position;
    if (!Parallelogram(p0, p1, corners[2].position, p3, kPixelSlack)) return false;
    bool upright = (std::fabs(p1.x - p0.x) <= kPixelSlack && std::fabs(p3.y - p0.y) <= kPixelSlack) ||
                   (std::fabs(p1.y - p0.y) <= kPixelSlack && std::fabs(p3.x - p0.x) <= kPixelSlack);
    if (!upright) return false;
    SDL_FRect rect;
    if (!Cover(corners, rect)) return true;
    const SDL_Color c = corners[0].color;
    const bool opaque = c.a == 255;
    Flush();
    PayClear(opaque ? &rect : nullptr);
    ++drawCalls_;
    // SDL fills rectangles row by row slowly, and blends them pixel by pixel through its generic
    // colour mapping; copies of a square of the colour take its fast blitters: a plain copy when
    // opaque, a blend at the copy's alpha of an image without alpha otherwise. That blend leaves
    // the target opaque, right for the screen only: other targets blend the slow way.
    SDL_Texture* tile = opaque || !SDL_GetRenderTarget(renderer_) ? FillTile(c) : nullptr;
    if (!tile) {
        SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        if (SDL_RenderFillRectF(renderer_, &rect) != 0) ok_ = false;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return true;
    }
    if (!opaque) SDL_SetTextureAlphaMod(tile, c.a);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    const float x0 = std::max(rect.x, 0.0f), y0 = std::max(rect.y, 0.0f);
    const float x1 = std::min(rect.x + rect.w, static_cast<float>(ow)),
                y1 = std::min(rect.y + rect.h, static_cast<float>(oh));
    for (float y = y0; y < y1; y += kTileSide)
        for (float x = x0; x < x1; x += kTileSide) {
            SDL_FRect part{x, y, std::min<float>(kTileSide, x1 - x), std::min<float>(kTileSide, y1 - y)};
            SDL_Rect src{0, 0, static_cast<int>(part.w), static_cast<int>(part.h)};
            if (SDL_RenderCopyF(renderer_, tile, &src, &part) != 0) ok_ = false;
        }
    return true;
}

SDL_Texture* DrawQueue::FillTile(SDL_Color c) {
    // Kept for the render device only: its epoch says when SDL freed them with their renderer.
    struct Tile {
        uint32_t key;
        SDL_Texture* texture;
        uint64_t used;
    };
    static std::vector<Tile> tiles;
    static uint32_t tilesEpoch = 0;
    static uint64_t clock = 0;
    if (renderer_ != RenderDevice::renderer()) return nullptr;
    if (tilesEpoch != RenderDevice::epoch()) {
        tiles.clear();
        tilesEpoch = RenderDevice::epoch();
    }
    const bool opaque = c.a == 255;
    const uint32_t rgb =
        static_cast<uint32_t>(c.r) | static_cast<uint32_t>(c.g) << 8 | static_cast<uint32_t>(c.b) << 16;
    const uint32_t key = rgb | (opaque ? 0xff000000u : 0u);
    ++clock;
    for (auto& t : tiles)
        if (t.key == key) {
            t.used = clock;
            return t.texture;
        }
    if (tiles.size() >= kMaxTiles) {
        auto oldest =
            std::min_element(tiles.begin(), tiles.end(), [](const Tile& a, const Tile& b) { return a.used < b.used; });
        SDL_DestroyTexture(oldest->texture);
        tiles.erase(oldest);
    }
    // Opaque tiles have the target's format and are copied as they are; the others have no alpha
    // channel, so that SDL blends them at the copy's alpha with its constant-alpha blitter.
    SDL_Texture* t = SDL_CreateTexture(renderer_, opaque ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_XBGR8888,
                                       SDL_TEXTUREACCESS_STATIC, kTileSide, kTileSide);
    if (!t) return nullptr;
    std::vector<uint32_t> pixels(static_cast<size_t>(kTileSide) * kTileSide, key);
    SDL_UpdateTexture(t, nullptr, pixels.data(), kTileSide * 4);
    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    tiles.push_back({key, t, clock});
    return t;
}

Texture* DrawQueue::Tinted(Texture& texture, SDL_Color c) {
    struct Twin {
        uint64_t id;
        uint32_t rgba;
        int version;  // the upload of the texture it was made from
        int seenVersion;
        int64_t seenFrame;  // when that upload was first seen
        std::unique_ptr<Texture> texture;
        uint64_t used;
    };
    static auto& twins = *new std::vector<Twin>;  // outlives every renderer
    static size_t pixels = 0;
    static uint64_t clock = 0;
    const size_t n = static_cast<size_t>(texture.width()) * static_cast<size_t>(texture.height());
    if (n > kMaxTwinPixels / 4) return nullptr;
    const uint32_t rgba = static_cast<uint32_t>(c.r) | static_cast<uint32_t>(c.g) << 8 |
                          static_cast<uint32_t>(c.b) << 16 | static_cast<uint32_t>(c.a) << 24;
    ++clock;
    auto it =
        std::find_if(twins.begin(), twins.end(), [&](const Twin& t) { return t.id == texture.id() && t.rgba == rgba; });
    if (it == twins.end()) {
        while (!twins.empty() && pixels + n > kMaxTwinPixels) {
            auto oldest = std::min_element(twins.begin(), twins.end(),
                                           [](const Twin& a, const Twin& b) { return a.used < b.used; });
            pixels -= static_cast<size_t>(oldest->texture->width()) * static_cast<size_t>(oldest->texture->height());
            twins.erase(oldest);
        }
        auto twin = std::make_unique<Texture>(texture.width(), texture.height(), TextureFormat::RGBA8, texture.name);
        twin->filterMode = FilterMode::Point;
        twins.push_back({texture.id(), rgba, -1, -1, 0, std::move(twin), clock});
        pixels += n;
        it = twins.end() - 1;
    }
    it->used = clock;
    const int version = texture.uploadCount();
    if (it->version == version) return it->texture.get();
    // A texture that changes frame after frame (glyphs being added) is modulated until it settles,
    // rather than copied again each time.
    if (it->seenVersion != version) it->seenVersion = version, it->seenFrame = Time::frameCount();
    if (it->seenFrame == Time::frameCount()) return nullptr;
    // SDL's modulation, done once: each channel times the colour's over 255.
    const std::vector<Color32>& from = texture.raw32();
    std::vector<Color32> to(from.size());
    const uint32_t mod[4] = {c.r, c.g, c.b, c.a};
    const auto* in = reinterpret_cast<const uint8_t*>(from.data());
    auto* out = reinterpret_cast<uint8_t*>(to.data());
    for (size_t i = 0; i < from.size() * 4; ++i) out[i] = static_cast<uint8_t>(in[i] * mod[i & 3] / 255);
    it->texture->SetPixels32(0, 0, texture.width(), texture.height(), to);
    it->texture->Apply();
    it->version = version;
    return it->texture.get();
}

void DrawQueue::Issue(Texture* texture, const CopyPlan& plan, SDL_Color c) {
    SDL_Texture* gpu = texture->Upload(renderer_);
    if (!gpu) {
        ok_ = false;
        return;
    }
    bool tinted = (c.r & c.g & c.b & c.a) != 255;
    // SDL's software blitter modulates colour pixel by pixel through its slow generic path; a
    // copy of a tinted twin of the texture is a plain blend.
    const Texture* source = texture;
    if (tinted && software_) {
        Texture* twin = Tinted(*texture, c);
        if (SDL_Texture* twinGpu = twin ? twin->Upload(renderer_) : nullptr) {
            gpu = twinGpu;
            source = twin;
            tinted = false;
        }
    }
    Flush();
    PayClear(nullptr);
    // A twin holds the copy's alpha in its texels.
    const bool opaque = source->opaque() && (source != texture || c.a == 255);
    SDL_SetTextureBlendMode(gpu, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (tinted) {
        SDL_SetTextureColorMod(gpu, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(gpu, c.a);
    }
    int rc = 0;
    if (plan.ex) {
        SDL_FPoint centre{plan.dst.w * 0.5f, plan.dst.h * 0.5f};
        rc = SDL_RenderCopyExF(renderer_, gpu, &plan.src, &plan.dst, plan.angle, &centre, plan.flip);
    } else {
        rc = SDL_RenderCopyF(renderer_, gpu, &plan.src, &plan.dst);
    }
    // Triangles take their colour from the vertices alone; the next copy sets its own.
    if (tinted) {
        SDL_SetTextureColorMod(gpu, 255, 255, 255);
        SDL_SetTextureAlphaMod(gpu, 255);
    }
    ++drawCalls_;
    if (rc != 0) ok_ = false;
}

void DrawQueue::Append(Texture* texture, const SDL_Vertex* vertices, int count, const int* indices, int indexCount) {
    if (texture != texture_ || vertices_.empty()) {
        if (texture != texture_) Flush();
        texture_ = texture;
        gpu_ = texture ? texture->Upload(renderer_) : nullptr;
    }
    if (texture && !gpu_) {
        ok_ = false;
        return;
    }
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
}

void DrawQueue::Flush() {
    if (indices_.empty()) return;
    PayClear(nullptr);
    // SDL refuses the whole run for one texture coordinate outside 0..1, and a tiled sprite's
    // last tile can compute 1.0000001.
    for (auto& v : vertices_) {
        v.tex_coord.x = std::clamp(v.tex_coord.x, 0.0f, 1.0f);
        v.tex_coord.y = std::clamp(v.tex_coord.y, 0.0f, 1.0f);
    }
    if (gpu_) {
        const bool opaque = texture_->opaque() && std::all_of(vertices_.begin(), vertices_.end(),
                                                              [](const SDL_Vertex& v) { return v.color.a == 255; });
        SDL_SetTextureBlendMode(gpu_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    if (SDL_RenderGeometry(renderer_, gpu_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size())) != 0)
        ok_ = false;
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
}

}  // namespace Platform
