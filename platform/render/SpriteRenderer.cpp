/*
 * Turns a sprite, its draw mode and draw size into textured quads in local space, and keeps the
 * list of enabled renderers. BuildQuads chooses a single, nine-part or repeated layout, then
 * applies flips to the finished quads, so the layout helpers need no notion of flipping. The
 * bounds calculation runs the same BuildQuads and transforms the resulting corners, which keeps it
 * in step with the layout. OnEnable and OnDisable maintain the one list that All exposes by
 * reference.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Transform.h"
#include "platform/render/SortingLayer.h"

namespace Platform {

namespace {
// Indexed by the numeric value of SpriteDrawMode, so the order must match the enum. Adding a mode
// also means raising the loop limit in from_json.
const char* const kDrawModes[] = {"Simple", "Sliced", "Tiled"};

std::vector<SpriteRenderer*>& Live() {
    static std::vector<SpriteRenderer*> v;
    return v;
}

void AddQuad(std::vector<SpriteQuad>& out, Vector2 min, Vector2 max, Rect uv) {
    // Dropping empty quads here lets a missing border or a collapsed middle vanish without special
    // cases in the callers.
    if (max.x - min.x <= 0 || max.y - min.y <= 0) return;
    out.push_back({min, max, uv});
}

void Sliced(const Sprite& s, Vector2 size, std::vector<SpriteQuad>& out) {
    float ppu = s.pixelsPerUnit;
    Vector2 origin = {-s.pivot.x * size.x, -s.pivot.y * size.y};
    // Borders shrink together when the draw size is smaller than both of them.
    float bl = s.border.left / ppu, br = s.border.right / ppu, bb = s.border.bottom / ppu, bt = s.border.top / ppu;
    // Borders of 0.6 and 0.6 on a width of 0.9 give kx = 0.75, so both inner cuts land at 0.45 and
    // the middle column has no width.
    float kx = bl + br > size.x && bl + br > 0 ? size.x / (bl + br) : 1.0f;
    float ky = bb + bt > size.y && bb + bt > 0 ? size.y / (bb + bt) : 1.0f;
    float xs[4] = {0, bl * kx, size.x - br * kx, size.x};
    float ys[4] = {0, bb * ky, size.y - bt * ky, size.y};
    const Rect& r = s.rect;
    // Texture cuts keep the full border even when the drawn border shrank, so a squeezed corner
    // shows its whole picture at a smaller scale.
    float us[4] = {r.x, r.x + s.border.left, r.x + r.width - s.border.right, r.x + r.width};
    float vs[4] = {r.y, r.y + s.border.bottom, r.y + r.height - s.border.top, r.y + r.height};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            AddQuad(out, origin + Vector2{xs[i], ys[j]}, origin + Vector2{xs[i + 1], ys[j + 1]},
                    Rect{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]});
}

void Tiled(const Sprite& s, Vector2 size, std::vector<SpriteQuad>& out) {
    Vector2 tile = s.size();
    if (tile.x <= 0 || tile.y <= 0) return;
    Vector2 origin = {-s.pivot.x * size.x, -s.pivot.y * size.y};
    // Whole tiles, then a cut one at the far edges.
    int nx = static_cast<int>(std::ceil(size.x / tile.x - 1e-4f)),
        ny = static_cast<int>(std::ceil(size.y / tile.y - 1e-4f));
    // A size of 2.5 over tiles of 1 gives nx = 3, while the 1e-4 allowance keeps 3.00001 from
    // adding a sliver of a fourth tile. A grid over the limit yields no quads at all rather than a
    // partial fill.
    if (static_cast<long long>(nx) * ny > SpriteRenderer::kMaxTiles) return;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            float x = static_cast<float>(i) * tile.x, y = static_cast<float>(j) * tile.y;
            // At size 2.5 the third tile is 0.5 wide and takes the left half of the region, so the
            // picture is cut instead of squeezed.
            float w = std::min(tile.x, size.x - x), h = std::min(tile.y, size.y - y);
            AddQuad(out, origin + Vector2{x, y}, origin + Vector2{x + w, y + h},
                    Rect{s.rect.x, s.rect.y, s.rect.width * w / tile.x, s.rect.height * h / tile.y});
        }
}
}  // namespace

void to_json(nlohmann::json& j, SpriteDrawMode m) { j = kDrawModes[static_cast<int>(m)]; }

void from_json(const nlohmann::json& j, SpriteDrawMode& m) {
    std::string name = j.get<std::string>();
    for (int i = 0; i < 3; ++i)
        if (name == kDrawModes[i]) {
            m = static_cast<SpriteDrawMode>(i);
            return;
        }
    throw std::invalid_argument("unknown draw mode \"" + name + "\"");
}

uint64_t SpriteRenderer::NextSerial() { return SortingLayer::NextSerial(); }

int SpriteRenderer::sortingLayerValue() const { return SortingLayer::Value(sortingLayerName); }

void SpriteRenderer::BuildQuads(std::vector<SpriteQuad>& out) const {
    out.clear();
    if (!sprite || sprite->rect.width <= 0 || sprite->rect.height <= 0) return;
    Vector2 drawSize{std::fabs(size.x), std::fabs(size.y)};
    if (drawMode == SpriteDrawMode::Simple) {
        Rect b = sprite->localBounds();
        AddQuad(out, b.Min(), b.Max(), sprite->rect);
    } else if (drawMode == SpriteDrawMode::Sliced) {
        Sliced(*sprite, drawSize, out);
    } else {
        Tiled(*sprite, drawSize, out);
    }
    // Flips mirror about the pivot; the texture region is swapped to match.
    for (auto& q : out) {
        if (flipX) {
            q.min.x = -q.min.x, q.max.x = -q.max.x;
            // Negation turns 1..3 into -1..-3; the swap restores min below max as -3..-1.
            std::swap(q.min.x, q.max.x);
            // A region at x 10 with width 4 becomes x 14 with width -4, so code reading these
            // quads must accept negative uv extents.
            q.uv.x += q.uv.width, q.uv.width = -q.uv.width;
        }
        if (flipY) {
            q.min.y = -q.min.y, q.max.y = -q.max.y;
            std::swap(q.min.y, q.max.y);
            q.uv.y += q.uv.height, q.uv.height = -q.uv.height;
        }
    }
}

Rect SpriteRenderer::bounds() const {
    const Matrix3& m = transform()->localToWorldMatrix();
    static std::vector<SpriteQuad> quads;  // scratch, so that asking allocates nothing
    BuildQuads(quads);
    if (quads.empty()) {
        Vector2 p = m.MultiplyPoint({0, 0});
        return {p.x, p.y, 0, 0};
    }
    // Starts inverted so that the first corner replaces both limits. Each quad contributes four
    // corners because rotation can put an extreme at any of them.
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (auto& q : quads)
        for (Vector2 c : {q.min, q.max, Vector2{q.min.x, q.max.y}, Vector2{q.max.x, q.min.y}}) {
            Vector2 w = m.MultiplyPoint(c);
            lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
            hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
        }
    return Rect::MinMax(lo, hi);
}

const std::vector<SpriteRenderer*>& SpriteRenderer::All() { return Live(); }

void SpriteRenderer::OnEnable() { Live().push_back(this); }
// The list is in enabling order, not draw order. Enabling or disabling a renderer while iterating
// over All can invalidate the iterators.
void SpriteRenderer::OnDisable() { std::erase(Live(), this); }

void SpriteRenderer::DescribeType(ComponentTypeBuilder<SpriteRenderer>& t) {
    t.Field("sprite", &SpriteRenderer::sprite);
    t.Field("color", &SpriteRenderer::color);
    t.Field("flipX", &SpriteRenderer::flipX);
    t.Field("flipY", &SpriteRenderer::flipY);
    t.Field("drawMode", &SpriteRenderer::drawMode);
    t.Field("size", &SpriteRenderer::size);
    t.Field("sortingLayerName", &SpriteRenderer::sortingLayerName);
    t.Field("sortingOrder", &SpriteRenderer::sortingOrder);
    // Goes through SetEnabled instead of a member pointer, so a loaded value takes the same path
    // as a call from code.
    t.Property<bool>(
        "enabled", [](const SpriteRenderer& r) { return r.enabled(); },
        [](SpriteRenderer& r, const bool& v) { r.SetEnabled(v); });
}

}  // namespace Platform
