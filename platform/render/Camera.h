#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Rect.h"
#include "platform/core/Vector3.h"
#include "platform/render/RenderTexture.h"

namespace Platform {

/// An orthographic camera looking down -z at its object's position (rotation is ignored).
/// Screen points are pixels of its output from the bottom-left, y up; viewport points are 0..1.
/// z of a world point is the distance in front of the camera when converting.
class Camera : public Component {
public:
    static void DescribeType(ComponentTypeBuilder<Camera>& t);
    /// Half the visible height in world units.
    float orthographicSize = 5;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    /// Clears to the background colour before drawing; off for cameras drawn over others.
    bool clearBackground = true;
    uint32_t cullingMask = Layers::kAll;
    /// Cameras draw in ascending depth.
    float depth = 0;
    /// Draws into this target instead of the screen.
    std::shared_ptr<RenderTexture> targetTexture;

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    /// Visible world rectangle.
    Rect worldRect() const;
    /// Output pixels per world unit.
    float pixelsPerUnit() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    /// The enabled camera tagged "MainCamera", else the first enabled one; null when none.
    static Camera* main();
    /// Enabled cameras on active objects.
    static const std::vector<Camera*>& All();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Platform
