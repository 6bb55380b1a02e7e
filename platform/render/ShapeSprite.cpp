#include "platform/render/ShapeSprite.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "platform/core/JsonMath.h"

namespace Platform {

namespace {

using Distance = std::function<float(Vector2)>;  // signed: negative inside

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float len2 = ab.SqrMagnitude();
    float t = len2 > 0 ? std::clamp(Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return Vector2::Distance(p, a + ab * t);
}

Distance Box(Vector2 size) {
    Vector2 c = size * 0.5f;
    return [c](Vector2 p) {
        float qx = std::fabs(p.x - c.x) - c.x, qy = std::fabs(p.y - c.y) - c.y;
        float outside = Vector2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.Magnitude();
        return outside + std::min(std::max(qx, qy), 0.0f);
    };
}

Distance Ellipse(Vector2 size) {
    Vector2 c = size * 0.5f;
    return [c](Vector2 p) {
        Vector2 q{(p.x - c.x) / c.x, (p.y - c.y) / c.y};
        return (q.Magnitude() - 1.0f) * std::min(c.x, c.y);
    };
}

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
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            d = std::min(d, SegmentDistance(p, pts[j], pts[i]));
            if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
                p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                inside = !inside;
        }
        return inside ? -d : d;
    };
}

bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

bool MakeDistance(const nlohmann::json& j, const std::string& shape, Vector2 size, Distance& out, std::string* error) {
    if (shape == "box") out = Box(size);
    else if (shape == "circle") out = Ellipse(size);
    else if (shape == "capsule") out = Capsule(size);
    else if (shape == "polygon") {
        std::vector<Vector2> pts;
        if (j.contains("points") && j["points"].is_array())
            for (auto& p : j["points"]) pts.push_back(p.get<Vector2>());
        if (pts.size() < 3 || pts.size() > 256) return Fail(error, "polygon needs 3 to 256 points");
        for (auto& p : pts)
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) return Fail(error, "polygon point not finite");
        out = Polygon(std::move(pts));
    } else {
        return Fail(error, "unknown shape \"" + shape + "\"");
    }
    return true;
}

}  // namespace

std::shared_ptr<Sprite> ShapeSprite::Create(const nlohmann::json& j, std::string* error) {
    try {
        if (!j.is_object()) return Fail(error, "shape description must be an object"), nullptr;
        std::string shape = j.value("shape", std::string("box"));
        Vector2 size = j.value("size", Vector2{64, 64});
        if (!(size.x >= 1 && size.y >= 1 && size.x <= kMaxSide && size.y <= kMaxSide))
            return Fail(error, "shape size out of range"), nullptr;
        // The shape stays one pixel inside the texture: rotated quads may leave out the last row
        // and column, which would flatten an edge that touches them.
        const float kInset = shape == "polygon" ? 0.0f : 1.0f;  // polygon points are placed by hand
        Vector2 inner{std::max(1.0f, size.x - 2 * kInset), std::max(1.0f, size.y - 2 * kInset)};
        Distance dist;
        if (!MakeDistance(j, shape, inner, dist, error)) return nullptr;
        Color fill = j.value("fill", Color::White());
        Color outline = j.value("outline", Color::Black());
        float outlineWidth = std::clamp(j.value("outlineWidth", 0.0f), 0.0f, 1024.0f);
        float shading = std::clamp(j.value("shading", 0.0f), 0.0f, 1.0f);

        int w = static_cast<int>(std::ceil(size.x)), h = static_cast<int>(std::ceil(size.y));
        auto tex = std::make_shared<Texture>(w, h, TextureFormat::RGBA8, j.value("name", shape));
        for (int y = 0; y < h; ++y) {
            float light = 1.0f + shading * ((static_cast<float>(y) + 0.5f) / static_cast<float>(h) - 0.5f);
            Color shaded{fill.r * light, fill.g * light, fill.b * light, fill.a};
            for (int x = 0; x < w; ++x) {
                float d = dist({static_cast<float>(x) + 0.5f - kInset, static_cast<float>(y) + 0.5f - kInset});
                float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (coverage <= 0) continue;
                Color c = shaded;
                if (outlineWidth > 0)
                    c = Color::Lerp(outline, shaded, std::clamp(0.5f - (d + outlineWidth), 0.0f, 1.0f));
                c.a *= coverage;
                tex->SetPixel(x, y, c);
            }
        }
        tex->Apply();
        auto sprite = Sprite::Create(tex, {}, j.value("pivot", Vector2{0.5f, 0.5f}),
                                     std::max(0.01f, j.value("pixelsPerUnit", Sprite::kDefaultPixelsPerUnit)));
        sprite->name = tex->name;
        if (auto b = j.find("border"); b != j.end()) {
            // Pixels kept unstretched at each edge when the sprite is drawn sliced.
            auto side = [&](const char* key) {
                return std::clamp(b->value(key, 0.0f), 0.0f, static_cast<float>(std::min(w, h)) / 2);
            };
            sprite->border = {side("left"), side("bottom"), side("right"), side("top")};
        }
        sprite->source = j;
        return sprite;
    } catch (const std::exception& e) {
        Fail(error, std::string("bad shape description: ") + e.what());
        return nullptr;
    }
}

}  // namespace Platform
