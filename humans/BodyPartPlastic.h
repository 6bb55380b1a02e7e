#pragma once
#include <vector>

#include "humans/BodyPartMaterial.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"

namespace Tumbleworks {

/// The parts of the plastic humans: blows above a low threshold hurt nine times over, fire
/// melts them away pixel by pixel and spreads over the joints, and losing a joint kills.
///
/// Template contract, besides the base's: direct children "fireParticle" and
/// "plasticSmeltEffect", switched off; without them the part cannot take fire.
class BodyPartPlastic : public BodyPartMaterial {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<BodyPartPlastic>& t) { t.Base<BaseBodyPartController>(); }
    static const BodyMaterialNumbers kNumbers;
    static constexpr float kBurnDamage = 10, kMeltDamage = 2;
    static constexpr float kBurnSpreadDelay = 0.2f;
    static constexpr float kMeltWaitMin = 0.2f, kMeltWaitMax = 0.35f;

    // State, in declaration order.
    Platform::Ref<Platform::GameObject> goFireEffect;
    Platform::Ref<Platform::GameObject> goPlasticSmeltEffect;
    Platform::RoutineHandle corouBurn;
    /// The melt routine's pixels still opaque.
    std::vector<Vector2Int> pixelColorMainTextures;

    using BodyPartMaterial::StartBurn;

    const BodyMaterialNumbers& Numbers() const override { return kNumbers; }
    void Awake() override;
    void StartBurn(BaseBodyPartController* source) override;
    void StopBurn() override;
    /// Any joint breaking while the part still hangs on its own kills the human.
    void OnJointBreak2D(Platform::Joint2D* joint) override;

    /// Kills the human, then clears one opaque pixel and takes 2 health every 0.2 to 0.35 s
    /// until none is left, and switches the part off.
    Platform::Routine ieBurnTexture();

private:
    /// The melted part leaves the scene; the root carries the whole body, so only its own
    /// picture and colliders go.
    void SwitchOff();
};

}  // namespace Tumbleworks
