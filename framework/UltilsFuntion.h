#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/EnumNames.h"
#include "framework/GameConfig.h"
#include "framework/RandomData.h"
#include "platform/core/Color.h"
#include "platform/core/Invariant.h"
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
class Collider2D;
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
    static std::vector<Platform::Vector3> ParseArrayVector3(std::string_view text, char separator) {
        return ParseListVector3(text, separator);
    }
    static std::vector<std::string> Split(std::string_view text, char separator);
    /// Banner height in pixels from the screen height in density-independent units.
    static int AdHeight(float screenHeightDp, float dpi);

    /// The pointer lies on the screen's outermost pixel row or column, or at a zero coordinate.
    static bool IsOutScreen();
    static bool IsOutScreen(Platform::Vector2 pointer, Platform::Vector2 screenSize);
    /// Bounds starting as a point at the object's position, grown by every renderer beneath it.
    static Platform::Rect CalculateBoundGroupModel(const Platform::GameObject& object);
    /// a's bounds contain both corners of b's.
    static bool InsideCol(const Platform::Collider2D& a, const Platform::Collider2D& b);

    /// Splits at the separator and converts each part (numbers by the invariant culture, "True"/"False",
    /// enumeration names or numbers, text as it stands). An empty text gives an empty list; a part
    /// that does not convert fails the whole parse.
    template <class T>
    static std::optional<std::vector<T>> ParseList(std::string_view text, char separator) {
        std::vector<T> out;
        if (text.empty()) return out;
        for (const auto& part : Split(text, separator)) {
            auto v = ParseElement<T>(part);
            if (!v) return std::nullopt;
            out.push_back(std::move(*v));
        }
        return out;
    }
    template <class T>
    static std::optional<std::vector<T>> ParseArray(std::string_view text, char separator) {
        return ParseList<T>(text, separator);
    }
    /// The elements' texts joined by the separator; the empty text for an absent or empty list.
    template <class T>
    static std::string ConvertListToString(const std::vector<T>* list, char separator) {
        std::string out;
        if (!list) return out;
        for (size_t i = 0; i < list->size(); ++i) {
            if (i) out += separator;
            out += ElementText((*list)[i]);
        }
        return out;
    }
    template <class T>
    static std::string ConvertArrayToString(const std::vector<T>* array, char separator) {
        return ConvertListToString(array, separator);
    }

    /// A two-dimensional array of rows by columns, stored row after row.
    template <class T>
    struct Matrix2D {
        int rows = 0, columns = 0;
        std::vector<T> cells;
        T& at(int r, int c) { return cells[static_cast<size_t>(r) * static_cast<size_t>(columns) + c]; }
        const T& at(int r, int c) const { return cells[static_cast<size_t>(r) * static_cast<size_t>(columns) + c]; }
    };
    template <class T>
    static std::vector<std::vector<T>> ConvertMatrix(const Matrix2D<T>& m) {
        std::vector<std::vector<T>> rows(static_cast<size_t>(m.rows));
        for (int r = 0; r < m.rows; ++r)
            for (int c = 0; c < m.columns; ++c) rows[static_cast<size_t>(r)].push_back(m.at(r, c));
        return rows;
    }
    /// Rows of unequal length become as wide as the longest; the missing cells are default values.
    template <class T>
    static Matrix2D<T> ConvertMatrix(const std::vector<std::vector<T>>& rows) {
        Matrix2D<T> m;
        m.rows = static_cast<int>(rows.size());
        for (const auto& row : rows) m.columns = std::max(m.columns, static_cast<int>(row.size()));
        m.cells.assign(static_cast<size_t>(m.rows) * static_cast<size_t>(m.columns), T{});
        for (int r = 0; r < m.rows; ++r)
            for (size_t c = 0; c < rows[static_cast<size_t>(r)].size(); ++c)
                m.at(r, static_cast<int>(c)) = rows[static_cast<size_t>(r)][c];
        return m;
    }

private:
    template <class T>
    static std::optional<T> ParseElement(std::string_view part) {
        if constexpr (std::is_same_v<T, std::string>) {
            return std::string(part);
        } else if constexpr (std::is_same_v<T, bool>) {
            return Platform::Invariant::ParseBool(part);
        } else if constexpr (std::is_enum_v<T>) {
            return ParseEnumIgnoreCase<T>(Platform::Invariant::Trim(part));
        } else if constexpr (std::is_integral_v<T>) {
            auto v = Platform::Invariant::ParseInt64(part);
            if (!v || !std::in_range<T>(*v)) return std::nullopt;
            return static_cast<T>(*v);
        } else {
            // Typed numbers may use a decimal comma.
            std::string text(part);
            std::replace(text.begin(), text.end(), ',', '.');
            auto v = Platform::Invariant::ParseDouble(text);
            if (!v) return std::nullopt;
            return static_cast<T>(*v);
        }
    }
    template <class T>
    static std::string ElementText(const T& v) {
        if constexpr (std::is_same_v<T, std::string>) return v;
        else if constexpr (std::is_same_v<T, bool>) return Platform::Invariant::FormatBool(v);
        else if constexpr (std::is_enum_v<T>) return EnumName(v);
        else if constexpr (std::is_integral_v<T>) return std::to_string(v);
        else return Platform::Invariant::FormatGeneral(static_cast<double>(v), 15);
    }
};

}  // namespace VexaFramework
