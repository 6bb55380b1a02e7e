#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Rect.h"
#include "platform/core/Vector2.h"

struct SDL_Renderer;

namespace Platform {

class Camera;
class Texture;

/// A vertex of world-space geometry: position in world units, tint, normalised texture
/// coordinates with v up.
struct WorldVertex {
    Vector2 position;
    Color color = Color::White();
    Vector2 uv;
};

/// Base of renderers that draw triangles they build themselves (particle systems, lines), sorted
/// like sprite renderers by sorting layer, then order, then creation.
///
/// Until the scene renderer gathers these with its sprites (set drawnByRenderer then), they are
/// drawn by a pass that runs after every camera and before the other overlay passes: each screen
/// camera in ascending depth, renderers in sorting order, over the sprites.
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
    /// Set by the scene renderer once it draws these itself; the stand-in pass then stays idle.
    static bool drawnByRenderer;
    /// Puts the stand-in pass on the current renderer if it has none yet (the effect system
    /// calls it every frame, so a renderer made later gets one too).
    static void EnsureDrawn();
    /// Draws every live renderer for one camera into the active target (the stand-in pass).
    static void DrawForCamera(Camera& camera, SDL_Renderer* renderer);

    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t serial_ = NextSerial();
    static uint64_t NextSerial();
};

}  // namespace Platform
