#pragma once
#include <vector>

#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenHandle.h"
#include "playfield/BaseObjectController.h"

namespace Tumbleworks {

/// A hydraulic scissor ladder: switched on its platform ("topLadder") rises from 0.3 of its
/// full height to the full height at 0.4 units a second, switched off it sinks back; the
/// scissor stages and the middle collider follow the platform. Pinning freezes the motion.
class HydraulicLadderController : public BaseObjectController {
public:
    static constexpr float kSpeed = 0.4f;

    float sizeLadderPart = 0.165f;
    Platform::Ref<Platform::Transform> trContainPart, trTop, trMiddleCollider;
    float maxHeight = 0, minHeight = 0;
    std::vector<float> defLocalPosYPart;
    std::vector<Platform::Ref<Platform::SpriteRenderer>> spriteChilds;

    static void DescribeType(Platform::ComponentTypeBuilder<HydraulicLadderController>& t);

    void Active() override;
    void Deactive() override;
    void Pin(bool isPin) override;
    void ShowHighLight(Platform::Color colorOverlay) override;
    void HideHighLight() override;
    /// Lays the stages and the middle collider out for the platform's current height.
    void UpdateLadder();

    void Awake() override;
    void OnEnable() override;

private:
    void MoveTo(float height);
    Platform::TweenHandle tweenMove_;
};

}  // namespace Tumbleworks
