#pragma once
#include "platform/core/Ref.h"
#include "playfield/BaseObjectController.h"

namespace Platform {
class AudioSource;
class Collision2D;
}  // namespace Platform

namespace Tumbleworks {

/// The camera titan's hammer, a body jointed to its front hand. A blade hit faster than
/// markForceExplosion, more than delayExplosion after the last explosion, blasts everything with
/// a body around the contact point: damage falling to zero at the edge, measured to each
/// collider's object, and a push with a full upward part. It acts whatever its bearer does
/// (dragged, thrown, dead).
///
/// Template contract: objectID names the row whose damage it deals; a collider on a child tagged
/// "Blade"; an AudioSource on its own object for the blast.
class HammerTitanCameraManController : public BaseObjectController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<HammerTitanCameraManController>& t);
    static constexpr float kMass = 0.1f, kUpward = 1500;

    // State, in declaration order.
    float delayExplosion = 0.5f;
    float lastTimeExplosion = -2147483648.0f;
    float radiusEffect = 1;
    float forceExplosionScale = 0;
    float markForceExplosion = 0;
    Platform::Ref<Platform::AudioSource> soundHitExplosion;

    void Awake() override;
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;
    MaterialType GetMaterialObject() override { return MaterialType::Metal; }
    bool IsHumanCanHold() override { return false; }
    bool IsVerticleObject() override { return false; }

    /// The blast at a point, as a fast blade hit sets it off.
    void Explode(Platform::Vector2 point);
    /// Blasts so far (a test's counter).
    int explosions() const { return explosions_; }

private:
    int explosions_ = 0;
};

}  // namespace Tumbleworks
