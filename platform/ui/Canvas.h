#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Rect.h"

namespace Platform {

class CanvasCache;
class RectTransform;

/// A screen-space canvas: the root of one UI layer. A root canvas covers the screen; its
/// Transform is placed so that its children's world positions are screen pixels, scaled by the
/// canvas scaler. Canvases stack by sortingOrder (higher is drawn later and hit first); equal
/// orders stack in the order the canvases were enabled. The safe area and the other screen
/// metrics are Screen's (platform/render).
class Canvas : public Component {
public:
    Canvas();
    ~Canvas() override;
    static void DescribeType(ComponentTypeBuilder<Canvas>& t);
    int sortingOrder = 0;

    /// Screen pixels per canvas unit (from the CanvasScaler, 1 without one).
    float scaleFactor() const { return scaleFactor_; }
    /// Canvas size in canvas units.
    Vector2 size() const;
    bool isRootCanvas() const;
    RectTransform* rectTransform() const;

    /// Re-fits this root canvas to the screen size (Input::screenSize()) and re-lays its tree when
    /// something changed.
    void FitToScreen();

    /// Enabled root canvases, bottom first (drawing order).
    static std::vector<Canvas*> Sorted();
    static void FitAll();

    /// The picture of this root canvas and what it last drew.
    CanvasCache& cache();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float scaleFactor_ = 1;
    Vector2 fittedScreen_{-1, -1};
    uint64_t enableSeq_ = 0;
    std::unique_ptr<CanvasCache> cache_;
};

}  // namespace Platform
