#pragma once
#include "platform/core/Ref.h"
#include "weapons/SwordController.h"

namespace Tumbleworks {

/// The flaming sword: it stabs as a sword and sets burning whatever its blade touches, pierceable
/// or not, until water or acid puts its flames out (StopBurn); they come back when it is enabled
/// again.
///
/// Template contract, besides the sword's: the flame children "fireParticle" and "Sparkles".
class ExcaliburController : public SwordController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<ExcaliburController>& t);

    bool isOffFire = false;
    Platform::Ref<Platform::GameObject> fireParticle, sparkles;

    void Awake() override;
    void OnEnable() override;
    void StopBurn() override;
    void Resize(float _scale) override;
    /// The fire of a blade contact with that object (public for tests).
    void BurnContact(Platform::GameObject* other);
    /// A whole blade contact: the sword's, then the fire.
    void BladeContact(Platform::GameObject* other, Platform::Vector2 point) override;
};

}  // namespace Tumbleworks
