#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Rect.h"
#include "platform/core/Vector2.h"

namespace Platform {

class Texture;

/// A vertex of world-space geometry: position in world units, tint, normalised texture
/// coordinates with v up.
struct WorldVertex {
    Vector2 position;
    Color color = Color::White();
    Vector2 uv;
};

/// Base of renderers that draw triangles they build themselves (particle systems, lines). The
/// scene renderer draws them for each camera among its sprite renderers, sorted together by
/// sorting layer, then order, then creation.
class GeometryRenderer : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    int sortingLayerValue() const;
    uint64_t serial() const { return serial_; }

    /// Appends this renderer's triangles (world space, three indices each) and returns the texture
    /// to draw them with (null for flat colour). Indices are relative to the vertices appended.
    virtual Texture* BuildGeometry(std::vector<WorldVertex>& vertices, std::vector<int>& indices) = 0;
    /// World bounds of what is drawn, for culling.
    virtual Rect bounds() const = 0;

    /// Every enabled renderer on an active object.
    static const std::vector<GeometryRenderer*>& All();

    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t serial_ = NextSerial();
    static uint64_t NextSerial();
};

}  // namespace Platform
