/*
 * Gathers helpers for pointer tests, angles, grids, text parsing, weighted picks, bounds and
 * sprite building. They keep no state between calls, though ChangeTimeScale alters engine-wide
 * time and audio. Several come in two forms: one fetches its input from the engine, such as the
 * mouse position, a random number or a collision, and hands it to another that works on plain
 * values. Those that load or build sprites report failure with null, which callers must test for.
 */
#include "framework/UltilsFuntion.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/Resources.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Invariant.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/GeometryRenderer.h"
#include "platform/render/JpegCodec.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/EventSystem.h"

namespace VexaFramework {

bool UltilsFuntion::isClickOverUI() { return isClickOverUITouch(0); }
// Returns true while the pointer of that index is not over a UI object.
bool UltilsFuntion::isClickOverUITouch(int touchIndex) {
    return !Platform::EventSystem::IsPointerOverGameObject(touchIndex);
}

std::string UltilsFuntion::LoadTextFile(std::string_view path) {
    auto asset = Platform::Resources::Load<Platform::TextAsset>(path);
    // A missing asset and an empty one both give an empty string, so callers cannot tell them
    // apart.
    return asset ? asset->text : std::string();
}

float UltilsFuntion::NormalizeAngle(float angle, float minRange) {
    return NormalizeAngle(angle, minRange, minRange + 360.0f);
}

// After the whole turns are off, one turn at most is added or removed, which is enough when the
// range is one turn long and minRange lies from -360 to 0. With -180 to 180, 725 gives 5 and 270
// gives -90. Both ends are inside, so -180 and 180 each stay as they are.
float UltilsFuntion::NormalizeAngle(float angle, float minRange, float maxRange) {
    // Infinity and NaN have no remainder, so they are handed back unchanged.
    if (!std::isfinite(angle)) return angle;
    // Whole turns off with the quotient truncated toward zero; the fraction stays.
    float turns = std::trunc(angle / 360.0f);
    float a = angle - turns * 360.0f;
    if (a < minRange) a += 360.0f;
    if (a > maxRange) a -= 360.0f;
    return a;
}

bool UltilsFuntion::IsInsideMatrix(int x, int y, int width, int height) {
    return x >= 0 && x < width && y >= 0 && y < height;
}

GameConfig::Vector2Int UltilsFuntion::ClaimInsideMaxtrix(int x, int y, int width, int height) {
    // For width 10, x = 12 becomes 9. The inner max keeps the upper bound from falling below 0,
    // which std::clamp does not allow; an empty matrix therefore gives 0, an index it does not
    // contain.
    return {std::clamp(x, 0, std::max(0, width - 1)), std::clamp(y, 0, std::max(0, height - 1))};
}

// Assumes a point inside the matrix: (0, 50) in a 10 by 10 matrix also gives true.
bool UltilsFuntion::IsPointInBorderMatrix(int x, int y, int width, int height) {
    return x == 0 || y == 0 || x == width - 1 || y == height - 1;
}

// The comparisons are strict, so with offset 0 a point on the edge is outside. A positive offset
// widens the rectangle on all four sides and a negative one shrinks it.
bool UltilsFuntion::IsPosInRange(Platform::Vector2 p, const Platform::Rect& b, float offset) {
    return p.x > b.x - offset && p.y > b.y - offset && p.x < b.x + b.width + offset && p.y < b.y + b.height + offset;
}

// The tangent is the normal turned a quarter clockwise, (n.y, -n.x). A contact with normal (0, 1),
// normal impulse 5 and tangent impulse 2 adds (2, 5).
Platform::Vector2 UltilsFuntion::ComputeTotalImpulse(std::span<const ContactImpulse> contacts) {
    Platform::Vector2 total;
    for (const auto& c : contacts) {
        total.x += c.normal.x * c.normalImpulse + c.tangentImpulse * c.normal.y;
        total.y += c.normal.y * c.normalImpulse - c.tangentImpulse * c.normal.x;
    }
    return total;
}

Platform::Vector2 UltilsFuntion::ComputeTotalImpulse(const Platform::Collision2D& collision) {
    std::vector<ContactImpulse> points;
    for (int i = 0; i < collision.contactCount(); ++i) {
        const auto& c = collision.GetContact(i);
        points.push_back({c.normal, c.normalImpulse, c.tangentImpulse});
    }
    return ComputeTotalImpulse(points);
}

void UltilsFuntion::SetRigibody2DTypeChilds(Platform::GameObject* parent, Platform::RigidbodyType2D type) {
    if (!parent) return;
    for (auto* body : parent->GetComponentsInChildren<Platform::Rigidbody2D>(false)) body->SetBodyType(type);
}

// The fixed step shrinks with the scale, so at 0.5 half-length steps keep the number of physics
// steps per real second the same. Any scale other than 0 resumes the audio, even if it was not
// paused here.
void UltilsFuntion::ChangeTimeScale(float timeScale) {
    Platform::Time::SetTimeScale(timeScale);
    // The step never becomes 0: at scale 0 no steps run anyway.
    Platform::Time::SetFixedDeltaTime(timeScale == 0 ? GameConfig::DefaultFixedDeltaTime
                                                     : GameConfig::DefaultFixedDeltaTime * timeScale);
    if (timeScale == 0) Platform::AudioSystem::PauseAll();
    else Platform::AudioSystem::ResumeAll();
}

std::string UltilsFuntion::GetChildHierachyPath(const Platform::GameObject& object) {
    std::vector<const Platform::GameObject*> chain;
    // The walk runs from the object up to its root, so the names are joined in reverse to put the
    // root first.
    for (const auto* g = &object; g; g = g->parent()) chain.push_back(g);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->name;
    }
    return path;
}

// The draw spans 0 to 100, which makes the probabilities percentages.
const RandomData* UltilsFuntion::RandomItem(const std::vector<RandomData>& list) {
    return RandomItem(list, Platform::Random::Range(0.0f, 100.0f));
}

// The first entry whose running sum exceeds r wins. With 20, 30 and 50, r = 35 passes 20 and stops
// at 50, the second entry. If the sums end below r, nothing is picked and null is returned, so a
// list totalling 50 picks nothing about half the time. The callback runs before the return, and
// the pointer refers into the list, so it is valid only while the list is unchanged.
const RandomData* UltilsFuntion::RandomItem(const std::vector<RandomData>& list, float r) {
    float sum = 0;
    for (const auto& entry : list) {
        sum += entry.probability;
        if (r < sum) {
            if (entry.callBack) entry.callBack();
            return &entry;
        }
    }
    return nullptr;
}

// Empty parts are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty part. The
// result has one part more than there are separators.
std::vector<std::string> UltilsFuntion::Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

std::optional<Platform::Vector3> UltilsFuntion::ParseVector3(std::string_view text) {
    // Without this check size() - 2 below would wrap round for a shorter text.
    if (text.size() < 2) return std::nullopt;
    // The first and last characters are cut off without a look at what they are, so "(1,2,3)" and
    // "[1,2,3]" read alike.
    auto parts = Split(text.substr(1, text.size() - 2), ',');
    if (parts.size() != 3) return std::nullopt;
    auto x = Platform::Invariant::ParseFloat(parts[0]);
    auto y = Platform::Invariant::ParseFloat(parts[1]);
    auto z = Platform::Invariant::ParseFloat(parts[2]);
    if (!x || !y || !z) return std::nullopt;
    return Platform::Vector3{*x, *y, *z};
}

// The separator must not be a comma, which already divides the members, as in "(1,2,3);(4,5,6)"
// with ';'. Parts that do not parse are left out, so positions in the result may not match those
// in the text.
std::vector<Platform::Vector3> UltilsFuntion::ParseListVector3(std::string_view text, char separator) {
    std::vector<Platform::Vector3> out;
    if (text.empty()) return out;
    for (const auto& part : Split(text, separator))
        if (auto v = ParseVector3(part)) out.push_back(*v);
    return out;
}

bool UltilsFuntion::IsOutScreen() {
    return IsOutScreen(Platform::Input::mousePosition(), Platform::Input::screenSize());
}

// The outermost pixels count as outside: on a screen 100 wide, x = 0 and x = 99 are out, while 1
// to 98 are in.
bool UltilsFuntion::IsOutScreen(Platform::Vector2 p, Platform::Vector2 screen) {
    return p.x <= 0 || p.y <= 0 || p.x >= screen.x - 1 || p.y >= screen.y - 1;
}

namespace {
// The smallest rectangle that holds both.
Platform::Rect Encapsulate(const Platform::Rect& a, const Platform::Rect& b) {
    Platform::Vector2 lo{std::min(a.x, b.x), std::min(a.y, b.y)};
    Platform::Vector2 hi{std::max(a.Max().x, b.Max().x), std::max(a.Max().y, b.Max().y)};
    return Platform::Rect::MinMax(lo, hi);
}

// Active renderers of the object and its active descendants.
void GrowByRenderers(const Platform::GameObject& o, Platform::Rect& bounds) {
    for (auto* r : o.GetComponentsInChildren<Platform::SpriteRenderer>()) bounds = Encapsulate(bounds, r->bounds());
    for (auto* r : o.GetComponentsInChildren<Platform::GeometryRenderer>()) bounds = Encapsulate(bounds, r->bounds());
}
}  // namespace

Platform::Rect UltilsFuntion::CalculateBoundGroupModel(const Platform::GameObject& object) {
    Platform::Vector3 p = object.transform()->position();
    // Growth starts from a point at the object's position, so that point is part of the result
    // even when the renderers lie elsewhere: at x = 0 with a sprite from 2 to 3, the bounds run
    // from 0 to 3. Without renderers the size stays zero.
    Platform::Rect bounds{p.x, p.y, 0, 0};
    GrowByRenderers(object, bounds);
    return bounds;
}

// Compares the bounding rectangles, not the collider shapes. Two opposite corners suffice because
// the rectangles are axis-aligned.
bool UltilsFuntion::InsideCol(const Platform::Collider2D& a, const Platform::Collider2D& b) {
    Platform::Rect outer = a.bounds(), inner = b.bounds();
    return outer.Contains(inner.Min()) && outer.Contains(inner.Max());
}

// Takes the height in density-independent units and returns pixels, with 160 dpi as one pixel per
// unit. A height of 800 picks 62, which at 320 dpi gives 124. The limits are strict, so exactly
// 720 picks 50.
int UltilsFuntion::AdHeight(float screenHeightDp, float dpi) {
    int base = screenHeightDp > 920 ? 92 : screenHeightDp > 720 ? 62 : screenHeightDp > 400 ? 50 : 32;
    return static_cast<int>(std::lround(base * (dpi / 160.0f)));
}

std::shared_ptr<Platform::Sprite> UltilsFuntion::LoadSpriteFromPath(std::string_view path) {
    if (path.empty()) return nullptr;
    // "UI/flags,flags_red" means the sprite flags_red on the sheet UI/flags; without a comma the
    // path names a single sprite. Only the first comma divides, and spaces around it are not
    // trimmed.
    size_t comma = path.find(',');
    if (comma == std::string_view::npos) return Platform::Resources::Load<Platform::Sprite>(path);
    return LoadSubSprite(path.substr(0, comma), path.substr(comma + 1));
}

std::shared_ptr<Platform::Sprite> UltilsFuntion::LoadSubSprite(std::string_view sheetPath,
                                                               std::string_view spriteName) {
    auto sheet = Platform::Resources::Load<Platform::SpriteSheet>(sheetPath);
    return sheet ? sheet->Find(spriteName) : nullptr;
}

std::shared_ptr<Platform::Sprite> UltilsFuntion::CreateSpriteFromTexture(std::shared_ptr<Platform::Texture> texture,
                                                                         float pixelsPerUnit) {
    if (!texture) return nullptr;
    return Platform::Sprite::Create(texture, {}, {0.5f, 0.5f}, pixelsPerUnit);
}

std::shared_ptr<Platform::Sprite> UltilsFuntion::CreateSpriteFromTexture(std::shared_ptr<Platform::Texture> texture,
                                                                         Platform::Vector2 pivot) {
    if (!texture) return nullptr;
    return Platform::Sprite::Create(texture, {}, pivot);
}

std::shared_ptr<Platform::Sprite> UltilsFuntion::CreateSpriteFromByteArray(const std::vector<uint8_t>& bytes) {
    auto texture = Platform::ImageCodec::Decode(bytes.data(), bytes.size());
    if (!texture) return nullptr;
    texture->filterMode = Platform::FilterMode::Point;
    return CreateSpriteFromTexture(texture);
}

std::shared_ptr<Platform::Texture> UltilsFuntion::ConvertSpriteToTexture(const Platform::Sprite& sprite) {
    return sprite.CopyToTexture();
}

// Paints the sprite's silhouette in one colour. Any pixel with alpha above 0 takes the full
// colour, its own alpha included, so soft edges become hard.
std::shared_ptr<Platform::Sprite> UltilsFuntion::CreateSpriteOverlay(const Platform::Sprite& sprite,
                                                                     Platform::Color color, float pixelsPerUnit) {
    auto copy = ConvertSpriteToTexture(sprite);
    if (!copy) return nullptr;
    auto overlay = std::make_shared<Platform::Texture>(copy->width(), copy->height(),
                                                       Platform::TextureFormat::RGBAFloat, sprite.name + "_overlay");
    overlay->filterMode = Platform::FilterMode::Point;
    for (int y = 0; y < copy->height(); ++y)
        for (int x = 0; x < copy->width(); ++x)
            overlay->SetPixel(x, y, copy->GetPixel32(x, y).a > 0 ? color : Platform::Color::Clear());
    overlay->Apply();
    // Create takes the pivot as a fraction of the size, so the pixel pivot is divided: 8 in a copy
    // 32 wide gives 0.25.
    Platform::Vector2 pivot = sprite.pivotPixels();
    return Platform::Sprite::Create(overlay, {}, {pivot.x / copy->width(), pivot.y / copy->height()}, pixelsPerUnit);
}

// Enlarges the shape n times and fills its visible part with the pattern. Each shape pixel becomes
// a block of n by n output pixels, and the pattern is read at output coordinates, so it is not
// enlarged with the shape.
std::shared_ptr<Platform::Sprite> UltilsFuntion::CreateSpriteFromShape(const Platform::Sprite& sprite,
                                                                       const Platform::Texture& pattern, int n) {
    if (!sprite.texture || n < 1 || n > kMaxShapeFactor) return nullptr;
    const Platform::Texture& shape = *sprite.texture;
    const int w = shape.width(), h = shape.height();
    // Widened to 64 bits because the product could overflow an int before the comparison; once
    // past it, w * n and h * n below stay within the limit.
    if (static_cast<int64_t>(w) * n > Platform::Texture::kMaxSide ||
        static_cast<int64_t>(h) * n > Platform::Texture::kMaxSide)
        return nullptr;
    auto out =
        std::make_shared<Platform::Texture>(w * n, h * n, Platform::TextureFormat::RGBA8, sprite.name + "_shape");
    out->filterMode = Platform::FilterMode::Point;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            bool inside = shape.GetPixel32(i, j).a > 0;
            for (int l = 0; l < n; ++l)
                for (int k = 0; k < n; ++k) {
                    // With n = 4, shape pixel (2, 1) covers x from 8 to 11 and y from 4 to 7.
                    int x = n * i + k, y = n * j + l;
                    out->SetPixel32(x, y, inside ? pattern.GetPixel32(x, y) : Platform::Color32{0, 0, 0, 0});
                }
        }
    out->Apply();
    // The output covers the whole texture, not just the sprite's rectangle, so the rectangle's
    // origin is added: origin 16 plus pivot 8 in a width of 64 gives 0.375. The factor n cancels
    // out in the fraction.
    Platform::Vector2 pivot{sprite.rect.x + sprite.pivotPixels().x, sprite.rect.y + sprite.pivotPixels().y};
    return Platform::Sprite::Create(out, {}, {pivot.x / w, pivot.y / h});
}

std::shared_ptr<Platform::Texture> UltilsFuntion::ToTexture2D(Platform::RenderTexture& renderTexture) {
    // Unlike a plain read-back, the active target is restored (ReadInto leaves it as it was).
    return renderTexture.ToTexture();
}

// Changes the texture passed in. The unnamed flag has no effect.
void UltilsFuntion::Resize(Platform::Texture& texture, int width, int height, bool, Platform::FilterMode filter) {
    // Scaled on the CPU copy: no render target is borrowed, so none can be left behind.
    texture.Resize(width, height);
    texture.filterMode = filter;
}

std::pair<Platform::Vector2, Platform::Vector2> UltilsFuntion::GetBoundsSpriteRenderWithoutAlpha(
    const Platform::SpriteRenderer& renderer, float alphaThreshold) {
    Platform::Rect b = renderer.bounds();
    Platform::Vector2 lower{b.x, b.y}, upper{b.x + b.width, b.y + b.height};
    const auto& sprite = renderer.sprite;
    if (!sprite || !sprite->texture) return {lower, upper};
    // Only the sprite's own rectangle of a shared sheet counts.
    const int x0 = static_cast<int>(sprite->rect.x), y0 = static_cast<int>(sprite->rect.y);
    const int w = static_cast<int>(sprite->rect.width), h = static_cast<int>(sprite->rect.height);
    // The limits start inverted, so the first pixel found sets all four, and xmax still at -1
    // afterwards means that none was found.
    int xmin = w, xmax = -1, ymin = h, ymax = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (sprite->texture->GetPixel(x0 + x, y0 + y).a > alphaThreshold) {
                xmin = std::min(xmin, x);
                xmax = std::max(xmax, x);
                ymin = std::min(ymin, y);
                ymax = std::max(ymax, y);
            }
    // A sprite with no pixel above the threshold keeps the renderer's full bounds. This also
    // catches an empty rectangle before the division by w and h.
    if (xmax < 0) return {lower, upper};
    auto at = [&](int x, int y) {
        return Platform::Vector2{b.x + b.width * static_cast<float>(x) / w, b.y + b.height * static_cast<float>(y) / h};
    };
    // The upper corner takes the far edge of the last pixel, hence the + 1. With 10 pixels across
    // bounds 5 wide, pixels 2 to 7 give 1 and 4 from the left edge.
    return {at(xmin, ymin), at(xmax + 1, ymax + 1)};
}

// True at the first listed offset whose pixel is not fully transparent. Coordinates beyond the
// texture's edge are passed to GetPixel32 as they are.
bool UltilsFuntion::isHasNearPixelColor(const Platform::Texture& texture, int x, int y) {
    for (const auto& o : GameConfig::IndexsAroundTile)
        if (texture.GetPixel32(x + o.x, y + o.y).a > 0) return true;
    return false;
}

}  // namespace VexaFramework
