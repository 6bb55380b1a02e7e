#pragma once
#include <vector>

#include "weapons/TVBlastController.h"

namespace Tumbleworks {

/// The cluster of TVs worn on the upper body: all its screens flash together, and selecting it
/// outlines every TV.
///
/// Template contract: each grandchild of the root is one TV, with its own sprite and a direct
/// child "lightTV" holding an Animator with the state "Active" and the light's collider.
class TVOctopusController : public TVBlastController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<TVOctopusController>& t);

    std::vector<Platform::Ref<Platform::Transform>> trTVs;
    std::vector<Platform::Ref<Platform::Animator>> animatorTVs;
    std::vector<Platform::Ref<Platform::Collider2D>> colliderLightTVs;
    std::vector<Platform::Ref<Platform::GameObject>> listHightLights;

    void Awake() override;
    void OnEnable() override;
    void Active() override;
    BodyType TargetBodyPartApply() override { return BodyType::UpperBody; }
    Platform::Vector2 WornOffset() const override { return {}; }
    /// Every TV's overlay, in the colour it was made with.
    void ShowHighLight(Platform::Color colorOverlay) override;
    void HideHighLight() override;

protected:
    void CreateMainHighlightObject() override;
};

}  // namespace Tumbleworks
