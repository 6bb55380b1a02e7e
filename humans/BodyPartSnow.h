#pragma once
#include "humans/BodyPartMaterial.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "playfield/ISmeltEndless.h"

namespace Tumbleworks {

/// The parts of the snow men: heat melts them a few pixels at a time and they never burn;
/// blades and bullets pass through them.
///
/// Template contract, besides the base's: optionally a child "snowSmeltEffect" anywhere below
/// the part, shown while it melts.
class BodyPartSnow : public BodyPartMaterial, public ISmeltEndless {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<BodyPartSnow>& t) { t.Base<BaseBodyPartController>(); }
    static const BodyMaterialNumbers kNumbers;
    /// A pixel this transparent is cleared; a more opaque one is halved.
    static constexpr float kClearAlpha = 0.1f;
    static constexpr float kMeltDamage = 5;
    static constexpr float kMeltPeriod = 0.06f;
    static constexpr int kMeltSteps = 6, kMeltPixels = 12;

    // State, in declaration order.
    Platform::Ref<Platform::GameObject> effectMelt;
    Platform::TweenHandle tweenSmelt;
    Platform::TweenHandle tweenSmeltEndless;

    using BodyPartMaterial::StartBurn;

    const BodyMaterialNumbers& Numbers() const override { return kNumbers; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Six melt steps, restarted by every call; the part itself never burns.
    void StartBurn(BaseBodyPartController* source) override;
    bool IsCanPierce() override { return true; }

    /// n random pixels: a faint one is cleared, another halved in every channel; 5 health.
    void ClearRandomPoint(int totalPixel);
    /// A burning blade's touch: melts until nothing is left.
    void StartSmeltEndless() override;
    void StopSmeltEndless();

private:
    void ShowMelt(bool show);
};

}  // namespace Tumbleworks
