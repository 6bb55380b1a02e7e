/*
 * Turns a rectangle, an optional sprite and the fill settings into textured quads or a triangle
 * fan in a draw list. Populate first works out the local rectangle and the sprite's texture
 * coordinates, then narrows the rectangle if the aspect is kept, and ends on one path: nine
 * slices, a whole quad, a cut quad or a radial fan. Rectangle and texture are cut by the same
 * fractions, so a partial fill uncovers the picture instead of squeezing it. Local points reach
 * the screen through one world matrix.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/MathUtil.h"
#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/UIFields.h"

namespace Platform {

namespace {

constexpr float kReferencePixelsPerUnit = 100;

// Maps rectangles in local units to screen corners and sprite rectangles to texture coordinates.
struct Mapper {
    // Held by reference, so the matrix must live as long as the Mapper; the brace initialisation
    // in Populate extends the life of a temporary to match.
    const Matrix3& m;
    Rect uvRect;  // normalised
    void Quad(UIDrawList& list, Texture* tex, Rect local, Rect uv, Color c) const {
        // Drops empty pieces, such as the column of a sliced sprite whose left border is 0.
        if (local.width <= 0 || local.height <= 0) return;
        Vector2 p[4] = {m.MultiplyPoint({local.x, local.y}), m.MultiplyPoint({local.x, local.y + local.height}),
                        m.MultiplyPoint({local.x + local.width, local.y + local.height}),
                        m.MultiplyPoint({local.x + local.width, local.y})};
        // Must run in the same corner order as p: bottom-left, top-left, top-right, bottom-right.
        Vector2 t[4] = {
            {uv.x, uv.y}, {uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height}, {uv.x + uv.width, uv.y}};
        list.Quad(tex, p, t, c);
    }
};

// Cuts a part out of r by fractions of its size: {10, 0, 200, 50} from x 0.25 to 0.75 at full
// height gives {60, 0, 100, 50}.
Rect Sub(Rect r, float x0, float y0, float x1, float y1) {
    return {r.x + r.width * x0, r.y + r.height * y0, r.width * (x1 - x0), r.height * (y1 - y0)};
}

}  // namespace

// The finite check comes first because clamp would pass NaN through; infinities also end as 0, not
// 1.
void Image::SetFillAmount(float v) { fillAmount_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

void Image::Populate(UIDrawList& list) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    Texture* tex = sprite && sprite->texture ? sprite->texture.get() : nullptr;
    Rect uv{0, 0, 1, 1};
    if (tex) {
        float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
        // Pixels become fractions of the texture: a sprite at x 128, 64 wide, in a 256-wide
        // texture gets x 0.5 and width 0.25.
        uv = {sprite->rect.x / tw, sprite->rect.y / th, sprite->rect.width / tw, sprite->rect.height / th};
    }
    if (preserveAspect && sprite && sprite->rect.width > 0 && sprite->rect.height > 0 && type != Type::Sliced) {
        float aspect = sprite->rect.width / sprite->rect.height;
        Vector2 pv = rt->pivot();
        // The pivot decides where the spare room goes: a square sprite in a 200 by 100 rectangle
        // with pivot x 0.5 is 100 wide and moves right by 50.
        if (r.width / std::max(r.height, 1e-6f) > aspect) {
            float w = r.height * aspect;
            r.x += (r.width - w) * pv.x;
            r.width = w;
        } else {
            float h = r.width / aspect;
            r.y += (r.height - h) * pv.y;
            r.height = h;
        }
    }
    Color c = DrawColor();
    Mapper map{transform()->localToWorldMatrix(), uv};

    if (type == Type::Sliced && sprite && tex) {
        // Converts border pixels to local units: at 200 pixels per unit the factor is 0.5, so a
        // 20-pixel border takes 10 units.
        float unit = kReferencePixelsPerUnit / std::max(sprite->pixelsPerUnit, 1e-3f);
        const SpriteBorder& b = sprite->border;
        float l = b.left * unit, rr = b.right * unit, bo = b.bottom * unit, to = b.top * unit;
        // Borders that don't fit shrink together: 30 + 30 in a width of 40 are scaled by 2/3 to 20
        // each, which leaves no middle.
        float sx = l + rr > r.width && l + rr > 0 ? r.width / (l + rr) : 1,
              sy = bo + to > r.height && bo + to > 0 ? r.height / (bo + to) : 1;
        l *= sx, rr *= sx, bo *= sy, to *= sy;
        float xs[4] = {r.x, r.x + l, r.x + r.width - rr, r.x + r.width};
        float ys[4] = {r.y, r.y + bo, r.y + r.height - to, r.y + r.height};
        float sw = sprite->rect.width, sh = sprite->rect.height;
        // Uses the unscaled border pixels, so a shrunken border still shows all of its artwork.
        float us[4] = {0, b.left / sw, 1 - b.right / sw, 1};
        float vs[4] = {0, b.bottom / sh, 1 - b.top / sh, 1};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                map.Quad(list, tex, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                         Sub(uv, us[i], vs[j], us[i + 1], vs[j + 1]), c);
        return;
    }
    if (type != Type::Filled || fillAmount_ >= 1) {
        map.Quad(list, tex, r, uv, c);
        return;
    }
    float f = fillAmount_;
    if (f <= 0) return;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        bool h = fillMethod == FillMethod::Horizontal;
        // At 0.3 the cut runs from 0 to 0.3, or from 0.7 to 1 when the origin is 1; other origins
        // count as 0.
        float a = fillOrigin == 1 ? 1 - f : 0, z = fillOrigin == 1 ? 1 : f;
        if (h) map.Quad(list, tex, Sub(r, a, 0, z, 1), Sub(uv, a, 0, z, 1), c);
        else map.Quad(list, tex, Sub(r, 0, a, 1, z), Sub(uv, 0, a, 1, z), c);
        return;
    }
    // Radial fills sweep a fan around the centre from the origin side.
    float startDeg[4] = {-90, 0, 90, 180};
    float sweep = (fillMethod == FillMethod::Radial90    ? 90.0f
                   : fillMethod == FillMethod::Radial180 ? 180.0f
                                                         : 360.0f) *
                  f;
    // Angles run counterclockwise from the right with y up, so origin 0 starts at -90, the bottom;
    // a clockwise fill lowers the angle.
    float start = startDeg[std::clamp(fillOrigin, 0, 3)];
    float dir = fillClockwise ? -1.0f : 1.0f;
    // About one step per 6 degrees: half of a Radial360 sweeps 180 degrees in 30 steps, giving 31
    // edge points.
    int steps = std::max(2, static_cast<int>(sweep / 6));
    std::vector<Vector2> pts{map.m.MultiplyPoint(r.Center())}, uvs{{0.5f, 0.5f}};
    for (int i = 0; i <= steps; ++i) {
        float ang = (start + dir * sweep * i / steps) * kDegToRad;
        Vector2 d{std::cos(ang), std::sin(ang)};
        // The larger component is at least about 0.7, so this cannot divide by zero. At 45 degrees
        // s is about 0.707 and n lands on the corner (1, 1).
        float s = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));  // to the unit square's edge
        Vector2 n{0.5f + d.x * s, 0.5f + d.y * s};
        pts.push_back(map.m.MultiplyPoint({r.x + r.width * n.x, r.y + r.height * n.y}));
        uvs.push_back({uv.x + uv.width * n.x, uv.y + uv.height * n.y});
    }
    list.Fan(tex, pts, uvs, c);
}

void Image::DescribeType(ComponentTypeBuilder<Image>& t) {
    t.Base<Graphic>();
    t.Field("sprite", &Image::sprite);
    // Not "type": in a template that key names the component.
    EnumField(t, "imageType", &Image::type, {"Simple", "Sliced", "Tiled", "Filled"});
    EnumField(t, "fillMethod", &Image::fillMethod, {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"});
    t.Field("fillOrigin", &Image::fillOrigin);
    t.Field("fillClockwise", &Image::fillClockwise);
    t.Field("preserveAspect", &Image::preserveAspect);
    // Goes through the setter, so a loaded value is clamped as well.
    t.Property<float>("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
}

}  // namespace Platform
