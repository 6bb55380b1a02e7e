#pragma once
#include <vector>

#include "humans/HumanController.h"

namespace Platform {
class SpriteRenderer;
}

namespace Tumbleworks {

class IGunSeparate;

/// The gun titan: the gun in its nose fires its hold loop while it auto-attacks; the four glows
/// in the gun fade in from nothing at every start and stay lit until death, when every glow of
/// its body fades out. It punches, picks up and wears as any human.
///
/// Template contract, besides the human's: "gunnose" with a gun component; "glow1" to "glow4";
/// "glowParent1" to "glowParent4" whose direct children carry sprites.
class TitanGunManController : public HumanController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<TitanGunManController>& t);
    static constexpr float kWalkFactor = 2.5f, kHandFactor = 1.2f, kFade = 0.5f;

    // State, in declaration order.
    IGunSeparate* gunnose = nullptr;
    std::vector<Platform::Ref<Platform::SpriteRenderer>> glowInGun;
    std::vector<Platform::Ref<Platform::SpriteRenderer>> allGlow;

    void Awake() override;
    void Start() override;
    void Dead() override;
    void AutoAttack(bool isActive) override;

    void ActiveGunGlow();
    void DeactiveGunGlow();
    void DisAllGlowWhenDead();
};

}  // namespace Tumbleworks
