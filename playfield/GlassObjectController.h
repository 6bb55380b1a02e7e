#pragma once
#include "playfield/BaseObjectController.h"
#include "playfield/IDamage.h"

namespace Tumbleworks {

/// A glass pane: a hard knock (impulse above 110), any bullet or any blast shatters it into
/// its break effect; blades and saws do nothing to it.
class GlassObjectController : public BaseObjectController, public IDamage {
public:
    static constexpr float kBreakImpulse = 110;

    static void DescribeType(Platform::ComponentTypeBuilder<GlassObjectController>& t);

    MaterialType GetMaterialObject() override { return MaterialType::Metal; }
    void TakeDamage(float _damage, Platform::Vector2 _posTrigger, SourceTakeDamage sourceTakeDamage) override;
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;
    /// A contact with that total impulse.
    void OnImpact(float impulse);
    void OnEnable() override;
    void BreakObject();
    bool IsBroken() const { return broken_; }

private:
    bool broken_ = false;
};

}  // namespace Tumbleworks
