/*
 * Builds sprites from textures, sheets and shape descriptions, and registers the loaders that let
 * Resources find them by path. Sprite::Load goes through Resources to LoadSprite, which handles a
 * sheet entry, a whole image or a JSON shape. FromJson accepts either a path or an inline shape
 * and shares living sprites between equal shapes. Each loader sets a sprite's source to a string
 * that leads back to the same sprite.
 */
#include "platform/render/Sprite.h"

#include <map>
#include <stdexcept>

#include "platform/assets/Resources.h"
#include "platform/core/JsonMath.h"
#include "platform/core/Log.h"
#include "platform/render/PngCodec.h"
#include "platform/render/ShapeSprite.h"

namespace Platform {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    // An empty rectangle selects the whole texture. This must run before the texture pointer is
    // moved from below.
    if (texture && (rect.width <= 0 || rect.height <= 0))
        rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : kDefaultPixelsPerUnit;
    if (s->texture) s->name = s->texture->name;
    return s;
}

// Bounds in units with the pivot at the origin, hence the negated corner.
Rect Sprite::localBounds() const {
    Vector2 p = pivotPixels() / pixelsPerUnit;
    Vector2 sz = size();
    return {-p.x, -p.y, sz.x, sz.y};
}

// Copies the sprite's rectangle pixel by pixel into a texture of its own; fractional positions and
// sizes are cut to whole pixels. Null without a texture.
std::shared_ptr<Texture> Sprite::CopyToTexture() const {
    if (!texture) return nullptr;
    int w = static_cast<int>(rect.width), h = static_cast<int>(rect.height);
    auto out = std::make_shared<Texture>(w, h, TextureFormat::RGBA8, name);
    out->filterMode = FilterMode::Point;
    int x0 = static_cast<int>(rect.x), y0 = static_cast<int>(rect.y);
    for (int y = 0; y < out->height(); ++y)
        for (int x = 0; x < out->width(); ++x) out->SetPixel(x, y, texture->GetPixel(x0 + x, y0 + y));
    out->Apply();
    return out;
}

// The first match wins when names repeat.
std::shared_ptr<Sprite> SpriteSheet::Find(std::string_view spriteName) const {
    for (auto& s : sprites)
        if (s && s->name == spriteName) return s;
    return nullptr;
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view path) { return Resources::Load<Sprite>(path); }

// Null and the empty string mean "no sprite" and return null; anything that names or describes a
// sprite but can't be made throws, so callers can tell the two apart.
std::shared_ptr<Sprite> Sprite::FromJson(const nlohmann::json& j) {
    if (j.is_null()) return nullptr;
    if (j.is_string()) {
        auto s = j.get<std::string>();
        if (s.empty()) return nullptr;
        auto sprite = Load(s);
        if (!sprite) throw std::invalid_argument("sprite not found: " + s);
        return sprite;
    }
    if (!j.is_object()) throw std::invalid_argument("sprite must be a path or a shape object");
    // Clones copy fields through JSON: the same description gives the same sprite.
    static std::map<std::string, std::weak_ptr<Sprite>> shapes;
    std::string key = j.dump();
    // The sprite is shared while anyone holds it, so changing one changes it for every holder;
    // once all let go, it is built anew.
    if (auto it = shapes.find(key); it != shapes.end())
        if (auto s = it->second.lock()) return s;
    std::string error;
    auto s = ShapeSprite::Create(j, &error);
    if (!s) throw std::invalid_argument(error);
    shapes[key] = s;
    return s;
}

namespace {

constexpr size_t kMaxImageBytes = 32u << 20;

std::shared_ptr<Texture> LoadTexture(std::string_view path) {
    auto file = Resources::FindFile(path, {".png"});
    std::string bytes, error;
    if (file.empty() || !Resources::ReadFile(file, bytes, kMaxImageBytes)) return nullptr;
    auto tex = PngCodec::Decode(bytes.data(), bytes.size(), &error);
    if (!tex) {
        Log::Error("Texture " + std::string(path) + ": " + error);
        return nullptr;
    }
    tex->name = file.stem().string();
    tex->filterMode = FilterMode::Bilinear;
    return tex;
}

std::shared_ptr<SpriteSheet> LoadSheet(std::string_view path) {
    auto tex = Resources::Load<Texture>(path);
    if (!tex) return nullptr;
    auto sheet = std::make_shared<SpriteSheet>();
    sheet->texture = tex;
    // For the path "Sprites/Tiles" this looks up "Sprites/Tiles.sheet" with the extension ".json".
    auto list = Resources::FindFile(std::string(path) + ".sheet", {".json"});
    std::string text;
    if (list.empty() || !Resources::ReadFile(list, text, 4u << 20)) {
        // Without a list, the image becomes a sheet of one sprite, named after the texture, so
        // "path,name" still finds it.
        auto s = Sprite::Create(tex);
        s->source = std::string(path) + "," + s->name;
        sheet->sprites.push_back(s);
        return sheet;
    }
    // One malformed entry rejects the whole sheet, not just that sprite.
    try {
        auto j = nlohmann::json::parse(text);
        for (auto& e : j.at("sprites")) {
            auto s = Sprite::Create(tex, e.value("rect", Rect{}), e.value("pivot", Vector2{0.5f, 0.5f}),
                                    e.value("pixelsPerUnit", Sprite::kDefaultPixelsPerUnit));
            // Replaces the texture's name that Create set; Find and the source string below depend
            // on it.
            s->name = e.value("name", std::string());
            s->source = std::string(path) + "," + s->name;
            if (e.contains("border")) {
                auto& b = e["border"];
                s->border = {b.value("left", 0.0f), b.value("bottom", 0.0f), b.value("right", 0.0f),
                             b.value("top", 0.0f)};
            }
            sheet->sprites.push_back(s);
        }
    } catch (const std::exception& e) {
        Log::Error("Sprite sheet " + std::string(path) + ": " + e.what());
        return nullptr;
    }
    return sheet;
}

std::shared_ptr<Sprite> LoadSprite(std::string_view path) {
    // Splits at the first comma: sheet path before it, sprite name after it. The name may itself
    // contain commas.
    if (auto comma = path.find(','); comma != std::string_view::npos) {
        auto sheet = Resources::Load<SpriteSheet>(path.substr(0, comma));
        return sheet ? sheet->Find(path.substr(comma + 1)) : nullptr;
    }
    // An image takes precedence over a JSON shape under the same path.
    if (auto tex = Resources::Load<Texture>(path)) {
        auto s = Sprite::Create(tex);
        s->source = std::string(path);
        return s;
    }
    auto file = Resources::FindFile(path, {".json"});
    std::string text, error;
    if (file.empty() || !Resources::ReadFile(file, text, 1u << 20)) return nullptr;
    auto j = nlohmann::json::parse(text, nullptr, false, true);  // comments allowed, as in templates
    auto s = j.is_discarded() ? nullptr : ShapeSprite::Create(j, &error);
    if (!s) {
        Log::Error("Sprite " + std::string(path) + ": " + (j.is_discarded() ? "bad JSON" : error));
        return nullptr;
    }
    // Replaces the description that ShapeSprite::Create stored, so the sprite refers to its
    // resource, not to a copy of the contents.
    s->source = std::string(path);
    return s;
}

// The initialiser runs for its side effect, registering the loaders during static initialisation;
// the value itself carries no information.
const bool kLoaders = [] {
    Resources::RegisterLoader<Texture>(LoadTexture);
    Resources::RegisterLoader<SpriteSheet>(LoadSheet);
    Resources::RegisterLoader<Sprite>(LoadSprite);
    return true;
}();

}  // namespace

}  // namespace Platform
