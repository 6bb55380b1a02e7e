#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/Physics2D.h"
#include "weapons/BaseWornBlaster.h"

namespace Platform {
class Animator;
class Collider2D;
}  // namespace Platform

namespace Tumbleworks {

class IHumanController;

/// The TV worn on the head: a flash of its screen's light makes every living thing whose root
/// collider is caught in it lose control, and die after timeEffectOpponent; the wearer is spared.
///
/// Template contract: a descendant "lightTV" with an Animator holding the state "Active" and the
/// collider that shapes the light.
class TVBlastController : public BaseWornBlaster {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<TVBlastController>& t);

    static constexpr Platform::Vector2 kOffset{-0.005f, 0.05f};
    static constexpr int kMaxResults = 60;
    static constexpr float kLightOn = 0.1f;

    float timeEffectOpponent = 0;
    Platform::Ref<Platform::Animator> animatorLightTV;
    Platform::Ref<Platform::Collider2D> colliderLight;
    std::vector<Platform::Collider2D*> hitresults;
    Platform::ContactFilter2D contactFilter2D;
    /// The wearer's whole object, once put on.
    Platform::Ref<Platform::GameObject> humanOwer;

    void Awake() override;
    void OnEnable() override;
    void Active() override;
    Platform::Vector2 WornOffset() const override { return kOffset; }
    void ApplyAccessoryToHuman(Platform::GameObject* _accessory, Platform::GameObject* _bodyPart,
                               bool isApplyUsingMenu) override;

    /// Flashes so far (a test's counter).
    int flashes() const { return flashes_; }

protected:
    /// One light's flash: its animation from the start, its collider on, and every living thing
    /// whose root collider it overlaps but the wearer loses control.
    void FlashLight(Platform::Animator* anim, Platform::Collider2D* light);
    /// Switches the colliders off 0.1 s later.
    void LightsOffLater(std::vector<Platform::Ref<Platform::Collider2D>> lights);
    int flashes_ = 0;
};

}  // namespace Tumbleworks
