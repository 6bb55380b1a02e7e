/*
 * Turns a JSON shape description into a sprite by evaluating signed distance functions at pixel
 * centres. Create first merges the "from" chain, then asks Drawing for a texture, which is
 * rasterised only when no living texture has the same pixel keys. Rasterise builds one Layer for
 * the base shape and one for each mark, then blends them bottom to top at every pixel. Cut, pivot,
 * scale and border are applied afterwards, to the sprite alone. Helpers report failure through the
 * error text and a false or null result, and JSON type errors arrive as exceptions that Create
 * catches.
 */
#include "platform/render/ShapeSprite.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "platform/assets/Resources.h"
#include "platform/core/JsonMath.h"

namespace Platform {

namespace {

using Distance = std::function<float(Vector2)>;  // signed: negative inside

// Projects p onto the line through a and b and clamps to the segment, so beyond an end the
// distance is to that end point. A segment of zero length is treated as the point a, which avoids
// dividing by zero; a capsule with equal sides relies on this.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float len2 = ab.SqrMagnitude();
    float t = len2 > 0 ? std::clamp(Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return Vector2::Distance(p, a + ab * t);
}

// Rounded box with its bottom-left corner at the origin. The radius is limited to half the shorter
// side, so the corner arcs can't overlap.
Distance Box(Vector2 size, float radius = 0) {
    Vector2 c = size * 0.5f;
    float r = std::clamp(radius, 0.0f, std::min(c.x, c.y));
    return [c, r](Vector2 p) {
        // q is measured from the inner box left after shrinking by r. With size 10x6 and radius 2,
        // the point (10, 3) gives q = (2, -1) and distance 2 - 2 = 0, on the edge; the corner (10,
        // 6) gives q = (2, 2) and about 0.83, outside the rounding.
        float qx = std::fabs(p.x - c.x) - c.x + r, qy = std::fabs(p.y - c.y) - c.y + r;
        float outside = Vector2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.Magnitude();
        return outside + std::min(std::max(qx, qy), 0.0f) - r;
    };
}

Distance Ellipse(Vector2 size) {
    Vector2 c = size * 0.5f;
    return [c](Vector2 p) {
        Vector2 q{(p.x - c.x) / c.x, (p.y - c.y) / c.y};
        // Exact for a circle, an approximation for other ellipses, since the unit-circle distance
        // is scaled by the smaller half axis. For size 20x10, a point one pixel beyond the right
        // end gives 0.1 * 5 = 0.5, so the antialiased edge is wider there than at the top.
        return (q.Magnitude() - 1.0f) * std::min(c.x, c.y);
    };
}

// Distance to a spine segment minus the radius. Size 20x8 gives radius 4 and a half spine of 6, so
// the spine runs from (4, 4) to (16, 4) and the round ends reach the full width.
Distance Capsule(Vector2 size) {
    Vector2 c = size * 0.5f;
    bool wide = size.x >= size.y;
    float r = std::min(c.x, c.y);
    float half = std::max(c.x, c.y) - r;
    Vector2 axis = wide ? Vector2{half, 0} : Vector2{0, half};
    return [c, axis, r](Vector2 p) { return SegmentDistance(p, c - axis, c + axis) - r; };
}

Distance Polygon(std::vector<Vector2> pts) {
    return [pts = std::move(pts)](Vector2 p) {
        float d = 1e30f;
        bool inside = false;
        // j trails i and starts at the last point, so the outline closes itself.
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            d = std::min(d, SegmentDistance(p, pts[j], pts[i]));
            // Even-odd test with a ray to the right: each crossing flips inside, so areas that the
            // outline covers twice count as outside. The first condition is false for horizontal
            // edges, which keeps the division below from having a zero divisor.
            if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
                p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                inside = !inside;
        }
        return inside ? -d : d;
    };
}

// Unlike Polygon, the last point isn't joined to the first. Ends and joints come out round because
// the distance is taken to the nearest segment.
Distance Polyline(std::vector<Vector2> pts, float halfWidth) {
    return [pts = std::move(pts), halfWidth](Vector2 p) {
        float d = 1e30f;
        for (size_t i = 1; i < pts.size(); ++i) d = std::min(d, SegmentDistance(p, pts[i - 1], pts[i]));
        return d - halfWidth;
    };
}

/// Moves a distance so that the shape's bottom-left corner lies at `at`.
Distance Shifted(Distance d, Vector2 at) {
    // Moves the query point the opposite way, which places the shape at the offset without
    // touching its own coordinates.
    return [d = std::move(d), at](Vector2 p) { return d(p - at); };
}

// Returns false so that a caller can report and leave in one statement; those returning pointers
// add ", nullptr".
bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

// Checks the count before finiteness. The upper limit also bounds the cost per pixel, since the
// distance functions visit every point.
bool ReadPoints(const nlohmann::json& j, size_t least, std::vector<Vector2>& pts, std::string* error) {
    if (j.contains("points") && j["points"].is_array())
        for (auto& p : j["points"]) pts.push_back(p.get<Vector2>());
    if (pts.size() < least || pts.size() > 256) return Fail(error, "needs " + std::to_string(least) + " to 256 points");
    for (auto& p : pts)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return Fail(error, "point not finite");
    return true;
}

// The size is unused for polygons, whose points are already in pixels. The error pointer must not
// be null here: the polygon branch reads the inner message back to prefix it.
bool MakeDistance(const nlohmann::json& j, const std::string& shape, Vector2 size, Distance& out, std::string* error) {
    if (shape == "box") out = Box(size, j.value("radius", 0.0f));
    else if (shape == "circle") out = Ellipse(size);
    else if (shape == "capsule") out = Capsule(size);
    else if (shape == "polygon") {
        std::vector<Vector2> pts;
        if (!ReadPoints(j, 3, pts, error)) return Fail(error, "polygon " + *error);
        out = Polygon(std::move(pts));
    } else {
        return Fail(error, "unknown shape \"" + shape + "\"");
    }
    return true;
}

/// Colour of one layer at a pixel: fill shaded by height, outline toward the edge, alpha by coverage.
struct Layer {
    Distance dist;
    Color fill, outline;
    float outlineWidth = 0, shading = 0;
    bool clip = true;

    Color At(Vector2 p, float heightShare) const {
        float d = dist(p);
        // Coverage falls linearly over one pixel centred on the edge: d = -0.5 is full, 0 is half,
        // 0.5 is none.
        float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
        if (coverage <= 0) return Color::Clear();
        // Shading of 0.3 runs from a factor of 0.85 at the bottom to 1.15 at the top and leaves
        // the middle unchanged.
        float light = 1.0f + shading * (heightShare - 0.5f);
        Color c{fill.r * light, fill.g * light, fill.b * light, fill.a};
        // Blends from outline to fill where d passes -outlineWidth. With width 2, d = -1 gives
        // pure outline and d = -3 pure fill, so the outline grows inward and the shape keeps its
        // size. The outline colour is not shaded.
        if (outlineWidth > 0) c = Color::Lerp(outline, c, std::clamp(0.5f - (d + outlineWidth), 0.0f, 1.0f));
        c.a *= coverage;
        return c;
    }
};

bool ReadLayerLook(const nlohmann::json& j, Layer& layer) {
    layer.fill = j.value("fill", Color::White());
    layer.outline = j.value("outline", Color::Black());
    layer.outlineWidth = std::clamp(j.value("outlineWidth", 0.0f), 0.0f, 1024.0f);
    layer.shading = std::clamp(j.value("shading", 0.0f), 0.0f, 1.0f);
    return true;
}

// Builds one mark in texture pixels. Lines and polygons carry absolute points, so "at" and "size"
// are read only for the other shapes. Values of the wrong JSON type throw and end up in Create's
// handler.
bool MakeMark(const nlohmann::json& m, Layer& out, std::string* error) {
    if (!m.is_object()) return Fail(error, "a mark must be an object");
    std::string shape = m.value("shape", std::string("box"));
    if (shape == "line") {
        std::vector<Vector2> pts;
        if (!ReadPoints(m, 2, pts, error)) return Fail(error, "line " + *error);
        float width = std::clamp(m.value("width", 1.0f), 0.0f, static_cast<float>(ShapeSprite::kMaxSide));
        out.dist = Polyline(std::move(pts), width * 0.5f);
    } else if (shape == "polygon") {
        if (!MakeDistance(m, shape, {}, out.dist, error)) return false;
    } else {
        Vector2 size = m.value("size", Vector2{8, 8});
        // Written as a negated conjunction so that NaN, which fails every comparison, is rejected
        // too. Marks may be smaller than one pixel, unlike the base shape.
        if (!(size.x > 0 && size.y > 0 && size.x <= ShapeSprite::kMaxSide && size.y <= ShapeSprite::kMaxSide))
            return Fail(error, "mark size out of range");
        Vector2 at = m.value("at", Vector2{});
        if (!std::isfinite(at.x) || !std::isfinite(at.y)) return Fail(error, "mark position not finite");
        if (!MakeDistance(m, shape, size, out.dist, error)) return false;
        out.dist = Shifted(std::move(out.dist), at);
    }
    ReadLayerLook(m, out);
    out.clip = m.value("clip", true);
    return true;
}

/// The description with its "from" chain applied: the named resource's keys, then this one's.
bool Resolve(const nlohmann::json& j, nlohmann::json& out, std::string* error, int depth = 0) {
    if (!j.is_object()) return Fail(error, "shape description must be an object");
    auto from = j.find("from");
    if (from == j.end()) {
        out = j;
        return true;
    }
    // Checked only when another "from" follows, so four resources may be chained below the
    // description; a loop ends here as well.
    if (depth >= ShapeSprite::kMaxFromDepth) return Fail(error, "\"from\" chain too deep (or looping)");
    if (!from->is_string()) return Fail(error, "\"from\" must be a resource path");
    std::string path = from->get<std::string>();
    auto file = Resources::FindFile(path, {".json"});
    std::string text;
    if (file.empty() || !Resources::ReadFile(file, text, 1u << 20)) return Fail(error, "shape not found: " + path);
    // Exceptions are off, so bad text gives a discarded value, and comments in the file are
    // ignored.
    auto base = nlohmann::json::parse(text, nullptr, false, true);
    if (base.is_discarded()) return Fail(error, "shape " + path + ": bad JSON");
    if (!Resolve(base, out, error, depth + 1)) return false;
    // Replaces whole top-level values: a "marks" list here takes the place of the base's list
    // rather than extending it. "from" is dropped, so the result is self-contained.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "from") out[it.key()] = it.value();
    return true;
}

/// Keys that place or name a sprite on its texture without changing the pixels.
bool IsSpriteKey(const std::string& key) {
    // These keys are left out of the texture cache key; a key that changes pixels must not be
    // added, or different drawings would share one texture.
    return key == "cut" || key == "pivot" || key == "pixelsPerUnit" || key == "name" || key == "border";
}

std::shared_ptr<Texture> Rasterise(const nlohmann::json& j, std::string* error) {
    std::string shape = j.value("shape", std::string("box"));
    Vector2 size = j.value("size", Vector2{64, 64});
    if (!(size.x >= 1 && size.y >= 1 && size.x <= ShapeSprite::kMaxSide && size.y <= ShapeSprite::kMaxSide))
        return Fail(error, "shape size out of range"), nullptr;
    // The shape stays one pixel inside the texture: rotated quads may leave out the last row
    // and column, which would flatten an edge that touches them.
    const float kInset = shape == "polygon" ? 0.0f : 1.0f;  // polygon points are placed by hand
    Vector2 inner{std::max(1.0f, size.x - 2 * kInset), std::max(1.0f, size.y - 2 * kInset)};
    Layer base;
    if (!MakeDistance(j, shape, inner, base.dist, error)) return nullptr;
    base.dist = Shifted(std::move(base.dist), {kInset, kInset});
    ReadLayerLook(j, base);
    std::vector<Layer> marks;
    if (auto m = j.find("marks"); m != j.end()) {
        if (!m->is_array() || m->size() > static_cast<size_t>(ShapeSprite::kMaxMarks))
            return Fail(error, "marks must be a list of at most " + std::to_string(ShapeSprite::kMaxMarks)), nullptr;
        for (auto& mark : *m) {
            Layer layer;
            if (!MakeMark(mark, layer, error))
                return Fail(error, "mark " + std::to_string(marks.size()) + ": " + *error), nullptr;
            marks.push_back(std::move(layer));
        }
    }

    // Rounded up so that a fractional size still fits: 10.5 becomes 11 pixels.
    int w = static_cast<int>(std::ceil(size.x)), h = static_cast<int>(std::ceil(size.y));
    auto tex = std::make_shared<Texture>(w, h, TextureFormat::RGBA8, j.value("name", shape));
    for (int y = 0; y < h; ++y) {
        // Height share of the row's centre within the whole texture, so a mark is shaded by where
        // it sits, not by its own height.
        float share = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
        for (int x = 0; x < w; ++x) {
            Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            Color c = base.At(p, share);
            // Dividing by the fill's alpha recovers coverage, so a half-transparent fill doesn't
            // fade its marks: alpha 0.25 with fill alpha 0.5 gives 0.5. Taken before the marks are
            // blended, so one mark can't widen the area of the next. A more opaque outline can
            // push it above 1, hence the min below.
            float inside = c.a / std::max(base.fill.a, 1e-6f);
            for (const Layer& mark : marks) {
                Color m = mark.At(p, share);
                if (mark.clip) m.a *= std::min(inside, 1.0f);
                // Besides saving work, this keeps the divisor a in mix above zero.
                if (m.a <= 0) continue;
                // Straight-alpha "over".
                float a = m.a + c.a * (1 - m.a);
                auto mix = [&](float top, float under) { return (top * m.a + under * c.a * (1 - m.a)) / a; };
                c = {mix(m.r, c.r), mix(m.g, c.g), mix(m.b, c.b), a};
            }
            if (c.a > 0) tex->SetPixel(x, y, c);
        }
    }
    tex->Apply();
    return tex;
}

/// One texture per drawing, shared by every sprite placed on it while any of them lives.
std::shared_ptr<Texture> Drawing(const nlohmann::json& j, std::string* error) {
    nlohmann::json pixels = nlohmann::json::object();
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!IsSpriteKey(it.key())) pixels[it.key()] = it.value();
    static std::map<std::string, std::weak_ptr<Texture>> drawings;
    // Objects are dumped with sorted keys, so the order in which a description lists them doesn't
    // matter. It is built after "from" is merged, so an inherited drawing and a written-out one
    // match.
    std::string key = pixels.dump();
    if (auto it = drawings.find(key); it != drawings.end())
        if (auto tex = it->second.lock()) return tex;
    auto tex = Rasterise(j, error);
    // Held weakly, so the cache doesn't keep textures alive; an expired entry is overwritten here.
    // Failures aren't stored and are tried again on the next request.
    if (tex) drawings[key] = tex;
    return tex;
}

}  // namespace

std::shared_ptr<Sprite> ShapeSprite::Create(const nlohmann::json& description, std::string* errorOut) {
    std::string local;
    std::string* error = errorOut ? errorOut : &local;  // the helpers below always write one
    try {
        nlohmann::json j;
        if (!Resolve(description, j, error)) return nullptr;
        auto tex = Drawing(j, error);
        if (!tex) return nullptr;
        int w = tex->width(), h = tex->height();
        // Left empty without a "cut", which Sprite::Create takes as the whole texture.
        Rect cut{};
        if (auto c = j.find("cut"); c != j.end()) {
            cut = c->get<Rect>();
            if (!(cut.width >= 1 && cut.height >= 1 && cut.x >= 0 && cut.y >= 0 && cut.x + cut.width <= w &&
                  cut.y + cut.height <= h))
                return Fail(error, "cut outside the drawing"), nullptr;
        }
        auto sprite = Sprite::Create(tex, cut, j.value("pivot", Vector2{0.5f, 0.5f}),
                                     std::max(0.01f, j.value("pixelsPerUnit", Sprite::kDefaultPixelsPerUnit)));
        sprite->name = tex->name;
        if (auto b = j.find("border"); b != j.end()) {
            // Pixels kept unstretched at each edge when the sprite is drawn sliced.
            float half = std::min(sprite->rect.width, sprite->rect.height) / 2;
            auto side = [&](const char* key) { return std::clamp(b->value(key, 0.0f), 0.0f, half); };
            sprite->border = {side("left"), side("bottom"), side("right"), side("top")};
        }
        // Keeps the description as given, "from" included, not the merged form.
        sprite->source = description;
        return sprite;
    } catch (const std::exception& e) {
        Fail(error, std::string("bad shape description: ") + e.what());
        return nullptr;
    }
}

}  // namespace Platform
