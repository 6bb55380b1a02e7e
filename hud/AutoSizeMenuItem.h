#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/tween/TweenHandle.h"

namespace Platform {
class ContentSizeFitter;
}

namespace Tumbleworks {

/// Keeps a menu container as tall as the span of its shown (active) children, from the top of the
/// first to the bottom of the last, for containers whose buttons come and go at run time (50 when
/// none is shown). It polls the shown children's count every 0.3 s of real time, so menus keep up while the game is
/// paused; around a resize it switches the parent's content-size fitter off and on again.
class AutoSizeMenuItem : public Platform::Behaviour {
public:
    static constexpr float kPollSeconds = 0.3f;
    static constexpr float kEmptyHeight = 50;

    /// An axis-aligned box by centre and half size.
    struct Bounds {
        Platform::Vector2 center, extents;
        void Encapsulate(Platform::Vector2 point);
    };

    Platform::TweenHandle tweenAutoSize;
    int cntChildTemp = -1;
    Bounds boundChild{};
    Platform::Ref<Platform::ContentSizeFitter> contentSizeFitterParent;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// One poll: resizes when the child count changed since the last resize.
    void Poll();
};

}  // namespace Tumbleworks
