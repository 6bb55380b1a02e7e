#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/EnumNames.h"
#include "framework/GameConfig.h"
#include "framework/RandomData.h"
#include "platform/core/Color.h"
#include "platform/core/Random.h"
#include "platform/core/Rect.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace Platform {
class GameObject;
class Transform;
class Collision2D;
class Sprite;
class SpriteRenderer;
class Texture;
class RenderTexture;
enum class RigidbodyType2D;
enum class FilterMode;
}  // namespace Platform

namespace VexaFramework {

/// Shared operations of every subsystem: text resources, angles and grids, collision impulses,
/// the game's time scale, weighted choice, shuffling, enumeration parsing and name paths.
class UltilsFuntion {
public:
    /// One contact point of a collision as the impulse sum needs it.
    struct ContactImpulse {
        Platform::Vector2 normal;
        float normalImpulse = 0;
        float tangentImpulse = 0;
    };

    /// True when the first touch is NOT over an element of the interface, false when it is.
    static bool isClickOverUI();
    /// The same for the touch with that index.
    static bool isClickOverUITouch(int touchIndex);

    /// Text of the text resource at the path; empty when there is none.
    static std::string LoadTextFile(std::string_view path);

    /// Wraps by whole turns into [minRange, minRange + 360] (or up to maxRange).
    static float NormalizeAngle(float angle, float minRange);
    static float NormalizeAngle(float angle, float minRange, float maxRange);
    static bool IsInsideMatrix(int x, int y, int width, int height);
    static GameConfig::Vector2Int ClaimInsideMaxtrix(int x, int y, int width, int height);
    static bool IsPointInBorderMatrix(int x, int y, int width, int height);
    /// Strictly inside the bounds grown by offset on every side.
    static bool IsPosInRange(Platform::Vector2 point, const Platform::Rect& bounds, float offset);

    /// Sum over the contacts of n * Jn + (n.y, -n.x) * Jt.
    static Platform::Vector2 ComputeTotalImpulse(std::span<const ContactImpulse> contacts);
    static Platform::Vector2 ComputeTotalImpulse(const Platform::Collision2D& collision);
    /// Every rigid body on the parent and its active descendants gets the body type.
    static void SetRigibody2DTypeChilds(Platform::GameObject* parent, Platform::RigidbodyType2D type);

    /// None for an empty or absent path; "sheet,name" is split at the first ','.
    static std::shared_ptr<Platform::Sprite> LoadSpriteFromPath(std::string_view path);
    /// The first sprite of the sheet with exactly that name.
    static std::shared_ptr<Platform::Sprite> LoadSubSprite(std::string_view sheetPath, std::string_view spriteName);
    /// A sprite over the whole texture (100 pixels per unit unless given, pivot at the centre).
    static std::shared_ptr<Platform::Sprite> CreateSpriteFromTexture(std::shared_ptr<Platform::Texture> texture,
                                                                     float pixelsPerUnit = 100.0f);
    static std::shared_ptr<Platform::Sprite> CreateSpriteFromTexture(std::shared_ptr<Platform::Texture> texture,
                                                                     Platform::Vector2 pivot);
    /// Decodes PNG bytes (under size caps) into a new point-filtered texture and a centred sprite;
    /// none when the bytes are not an image it can decode.
    static std::shared_ptr<Platform::Sprite> CreateSpriteFromByteArray(const std::vector<uint8_t>& bytes);
    /// The same; the image's own size wins over the initial one, which is kept for callers.
    static std::shared_ptr<Platform::Sprite> CreateSpriteFromByteArray(const std::vector<uint8_t>& bytes,
                                                                       GameConfig::Vector2Int initialSize) {
        (void)initialSize;
        return CreateSpriteFromByteArray(bytes);
    }
    /// A new point-filtered texture holding the sprite's rectangle.
    static std::shared_ptr<Platform::Texture> ConvertSpriteToTexture(const Platform::Sprite& sprite);
    /// A one-colour silhouette (float channels) where the sprite's alpha is above 0.
    static std::shared_ptr<Platform::Sprite> CreateSpriteOverlay(const Platform::Sprite& sprite, Platform::Color color,
                                                                 float pixelsPerUnit);
    /// The sprite's texture shape enlarged n times, filled from the pattern texture.
    static std::shared_ptr<Platform::Sprite> CreateSpriteFromShape(const Platform::Sprite& sprite,
                                                                   const Platform::Texture& pattern, int n);
    /// A new texture of the render texture's pixels; the active render target is left as it was.
    static std::shared_ptr<Platform::Texture> ToTexture2D(Platform::RenderTexture& renderTexture);
    /// Resizes the texture in place (nearest sampling) and sets its filter.
    static void Resize(Platform::Texture& texture, int width, int height, bool mipmap, Platform::FilterMode filter);
    /// World lower-left and upper-right corners of the sprite's pixels with alpha above the
    /// threshold, scanned inside the sprite's own rectangle; the renderer's bounds when none is.
    static std::pair<Platform::Vector2, Platform::Vector2> GetBoundsSpriteRenderWithoutAlpha(
        const Platform::SpriteRenderer& renderer, float alphaThreshold);
    /// Whether a neighbour of the pixel (by IndexsAroundTile) has alpha above 0.
    static bool isHasNearPixelColor(const Platform::Texture& texture, int x, int y);

    static constexpr int kMaxShapeFactor = 16;

    /// Time scale, physics step (0.02 s times the scale, 0.02 s at 0) and the sound pause.
    static void ChangeTimeScale(float timeScale);

    /// Names from the topmost ancestor down to the object, joined by "/".
    static std::string GetChildHierachyPath(const Platform::GameObject& object);

    /// Entry picked by weighted chance (r uniform in [0, 100]); null when the list ends first.
    static const RandomData* RandomItem(const std::vector<RandomData>& list);
    /// The same with a given draw, for callers that draw themselves.
    static const RandomData* RandomItem(const std::vector<RandomData>& list, float r);

    /// Every order equally likely; in place.
    template <class T>
    static void ShuffleList(std::vector<T>& list) {
        std::vector<T> shuffled;
        shuffled.reserve(list.size());
        while (!list.empty()) {
            int index = Platform::Random::Range(0, static_cast<int>(list.size()));
            shuffled.push_back(std::move(list[static_cast<size_t>(index)]));
            list.erase(list.begin() + index);
        }
        for (auto& e : shuffled) list.push_back(std::move(e));
    }

    /// Name (ignoring letter case) or decimal number to value; throws for anything else.
    template <class E>
    static E ParseEnum(std::string_view text) {
        if (auto v = ParseEnumIgnoreCase<E>(text)) return *v;
        throw std::invalid_argument(std::string("not a value of ") + std::string(EnumTypeName(E{})) + ": " +
                                    std::string(text));
    }
    /// A uniformly chosen value of an enumeration.
    template <class E>
    static E RandomEnumValue() {
        return static_cast<E>(Platform::Random::Range(0, EnumCount<E>()));
    }

    static float VolumeVector(Platform::Vector3 v) { return v.x * v.y * v.z; }
    /// "(x, y, z)": the first and last character dropped, three reals split at ",".
    static std::optional<Platform::Vector3> ParseVector3(std::string_view text);
    static std::vector<Platform::Vector3> ParseListVector3(std::string_view text, char separator);
    static std::vector<std::string> Split(std::string_view text, char separator);
    /// Banner height in pixels from the screen height in density-independent units.
    static int AdHeight(float screenHeightDp, float dpi);
};

}  // namespace VexaFramework
