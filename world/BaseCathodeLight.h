#pragma once
#include "platform/core/Ref.h"
#include "playfield/BaseObjectController.h"
#include "playfield/IDamage.h"

namespace Tumbleworks {

/// A cathode tube lamp: switched on and off from the action menu (its light is the child
/// "active"), it shatters at an impulse above 80 or at any bullet or blast.
class BaseCathodeLight : public BaseObjectController, public IDamage {
public:
    static constexpr float kBreakImpulse = 80;

    static void DescribeType(Platform::ComponentTypeBuilder<BaseCathodeLight>& t);

    Platform::Ref<Platform::GameObject> goActive;

    void Active() override;
    void Deactive() override;
    void TakeDamage(float _damage, Platform::Vector2 _posTrigger, SourceTakeDamage sourceTakeDamage) override;
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;
    /// A contact with that total impulse.
    void OnImpact(float impulse);
    void BreakObject();
    bool IsBroken() const { return broken_; }

    void Awake() override;
    void OnEnable() override;

private:
    bool broken_ = false;
};

}  // namespace Tumbleworks
