#pragma once
#include <memory>
#include <string>

#include "platform/core/Ref.h"
#include "platform/render/IAnimationEventReceiver.h"
#include "playfield/BaseObjectController.h"

namespace Platform {
class Animator;
class AudioSource;
class SpriteRenderer;
class Template;
}  // namespace Platform

namespace Tumbleworks {

/// A bow: Active plays its draw ("Attack"), whose release event shoots one pooled arrow from
/// "pointSpawnArrow" (the arrow flies along its up axis). Facing comes from the sign of the x
/// scale alone, which the arrow's speed takes: flipping leaves the spawn point as authored, so
/// a bow facing left shoots left however it was turned. Its highlight is an orange tint.
///
/// Template contract: an Animator with the state "Attack" whose clip calls "SpawnArrow" at the
/// release; a descendant "pointSpawnArrow"; a SpriteRenderer on the root (or a "mainSprite"
/// child); optionally an AudioSource, the release sound.
class BowController : public BaseObjectController, public Platform::IAnimationEventReceiver {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<BowController>& t);

    std::shared_ptr<const Platform::Template> arrowPrefab;
    Platform::Ref<Platform::Transform> trPointSpawn;
    Platform::Ref<Platform::Animator> animator;
    float defEulerZPointSpawnbullet = 0;
    Platform::Ref<Platform::AudioSource> soundSpawnArrow;
    Platform::Ref<Platform::SpriteRenderer> mainSprite;

    void Awake() override;
    void Active() override;
    void SpawnArrow();
    MaterialType GetMaterialObject() override { return MaterialType::Wood; }
    void ShowHighLight(Platform::Color colorOverlay) override;
    void HideHighLight() override;
    void AutoAttack(bool) override {}
    void OnAnimationEvent(const std::string& function) override;

    /// The last arrow shot (the tests follow it).
    Platform::Ref<Platform::GameObject> lastArrow;
    int arrowsShot() const { return arrowsShot_; }

protected:
    void CreateMainHighlightObject() override {}
    /// The arrow template of this kind of bow.
    virtual PrefabName ArrowName() const { return PrefabName::Arrow; }

private:
    int arrowsShot_ = 0;
};

}  // namespace Tumbleworks
