#pragma once
#include <vector>

#include "humans/HumanController.h"

namespace Platform {
class SpriteRenderer;
}

namespace Tumbleworks {

class IGunSeparate;

/// The fan titan: its front gun fires bursts while it auto-attacks; whenever it is enabled its
/// engine glows light one by one from the last, 0.75 s apart, and at death they go out from the
/// first, 0.3 s apart. It punches and picks up as any human but wears nothing.
///
/// Template contract, besides the human's: "gunFront" with a gun component; "engine" whose
/// subtree (itself included) holds the glow sprites.
class TitanFanManController : public HumanController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<TitanFanManController>& t);
    static constexpr float kWalkFactor = 1.85f, kLightStep = 0.75f, kOutStep = 0.3f;

    // State, in declaration order.
    IGunSeparate* gunFront = nullptr;
    std::vector<Platform::Ref<Platform::SpriteRenderer>> engineGlow;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Dead() override;
    void AutoAttack(bool isActive) override;
    bool ApplyAccessories(Platform::GameObject*, BaseBodyPartController*, Platform::Vector2, bool) override {
        return false;
    }

    Platform::Routine ShowEngineGlowAuto();
    Platform::Routine HideEngineGlowAuto();

private:
    void Show(size_t i, bool on);
};

}  // namespace Tumbleworks
