#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Rect.h"
#include "platform/render/Sprite.h"

namespace Platform {

enum class SpriteDrawMode { Simple, Sliced, Tiled };
/// Written by name; an unknown name is an error.
void to_json(nlohmann::json& j, SpriteDrawMode m);
void from_json(const nlohmann::json& j, SpriteDrawMode& m);

/// A quad of a sprite in the renderer's local space (world units) with its texture region in pixels.
struct SpriteQuad {
    Vector2 min, max;
    Rect uv;
};

/// Draws a sprite at its object's transform (mirroring and scale included), tinted, optionally
/// flipped, sliced or tiled over a draw size, sorted by sorting layer then order.
class SpriteRenderer : public Component {
public:
    static void DescribeType(ComponentTypeBuilder<SpriteRenderer>& t);
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false, flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    /// Draw size in world units for sliced and tiled modes; a negative side mirrors the drawing
    /// about the pivot, as a flip does.
    Vector2 size{1, 1};
    /// Scenery that does not move (a map's sky, hills and ground): the renderers at the bottom of
    /// the screen camera's draw order that have it are drawn once into a picture, drawn again only
    /// when what they draw changes (see Renderer).
    bool staticLayer = false;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    int sortingLayerValue() const;
    /// World-space axis-aligned bounds of what is drawn (empty at the position without a sprite).
    Rect bounds() const;
    /// Local quads of the current sprite and mode, flips applied.
    void BuildQuads(std::vector<SpriteQuad>& out) const;
    /// Creation order, the last sorting key.
    uint64_t serial() const { return serial_; }

    /// Every enabled renderer on an active object.
    static const std::vector<SpriteRenderer*>& All();

    void OnEnable() override;
    void OnDisable() override;

    static constexpr int kMaxTiles = 4096;

private:
    uint64_t serial_ = NextSerial();
    static uint64_t NextSerial();
};

}  // namespace Platform
