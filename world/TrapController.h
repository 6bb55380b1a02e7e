#pragma once
#include <string>
#include <vector>

#include "platform/render/Animator.h"
#include "platform/render/IAnimationEventReceiver.h"
#include "playfield/BaseObjectController.h"

namespace Platform {
class Collider2D;
}

namespace Tumbleworks {

/// A spike trap: a hard enough landing on its plate ("collidertrap") snaps its jaws shut (the
/// animator's "Active"); while they close, each object the spikes touch is hurt once by the
/// row's damage and bleeds. It stays shut until switched off ("Open").
class TrapController : public BaseObjectController, public Platform::IAnimationEventReceiver {
public:
    /// The plate snaps the trap at an impulse above this, times the trap's size.
    static constexpr float kSnapImpulse = 3;

    Platform::Ref<Platform::Animator> mAnimator;
    bool isActiving = false;
    std::vector<Platform::Ref<Platform::Collider2D>> spikesCollider;
    std::vector<Platform::Ref<Platform::GameObject>> hightLightObjects;
    std::vector<Platform::Ref<Platform::GameObject>> listObjectTakedamage;
    Platform::Ref<Platform::Collider2D> colliderTrap;

    static void DescribeType(Platform::ComponentTypeBuilder<TrapController>& t);

    void Active() override;
    void Deactive() override;
    void ShowHighLight(Platform::Color colorOverlay) override;
    void HideHighLight() override;
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;
    void StartActiveAnimEvent();
    void EndActiveAnimEvent();
    void OnAnimationEvent(const std::string& function) override;

    void Awake() override;
    void Start() override;

protected:
    void CreateMainHighlightObject() override;

private:
    bool IsSpike(const Platform::Collider2D* c) const;
    bool WasHurt(const Platform::GameObject* g) const;
};

}  // namespace Tumbleworks
