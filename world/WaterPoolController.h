#pragma once
#include "framework/GameEvent.h"
#include "framework/SharedEnums.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

namespace Platform {
class Collider2D;
class GameObject;
class Transform;
}  // namespace Platform

namespace Tumbleworks {

/// A liquid body of a map under its level object (whose active flag shows it and whose local y
/// scale is its level): the item menu picks which liquid shows, the level slider raises it.
/// What falls in near the surface splashes; water puts fire out. Acid and lava react in their
/// own way.
class WaterPoolController : public Platform::Behaviour {
public:
    /// Its world y is the surface.
    Platform::Ref<Platform::Transform> trSurfacePoint;
    /// Nearer the surface than this, an entry splashes.
    static constexpr float kSplashDistance = 0.3f;
    /// At or below this level the liquid is empty: its trigger is off rather than a sliver.
    static constexpr float kEmptyLevel = 0.01f;

    static void DescribeType(Platform::ComponentTypeBuilder<WaterPoolController>& t);

    void OnClickItem(ObjectID id);
    void ChangeLevelLiquid(float level);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(Platform::Collider2D* other) override;

protected:
    /// The liquid's own reaction to an object that entered it.
    virtual void React(Platform::GameObject* other);
    virtual PrefabName SplashEffect() const { return PrefabName::WaterSplash; }
    /// The item that shows this liquid, by its tag.
    ObjectID LevelItem() const;

private:
    Platform::GameObject* LevelObject() const;
    void SetLevel(float level);
    VexaFramework::EventToken clickItem_, changeLevel_;
};

}  // namespace Tumbleworks
