#pragma once
#include "world/BaseExplosiveObject.h"

namespace Tumbleworks {

/// A bomb that becomes a black hole where it is: on Active, or when a hole swallows it. It
/// leaves the registry as it turns, and the hole is registered without an id in its place.
class BlackholeBombController : public BaseExplosiveObject {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<BlackholeBombController>& t) {
        t.Base<BaseExplosiveObject>();
    }

    void OnEnable() override;
    void Active() override;
    void Explosion(Platform::Vector2 posExplosion) override;
    void TakeDamage(float _damage, Platform::Vector2 _posTrigger, SourceTakeDamage sourceTakeDamage) override;

private:
    bool turned_ = false;
};

}  // namespace Tumbleworks
