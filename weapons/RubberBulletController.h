#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"
#include "playfield/IBullet.h"

namespace Platform {
class Rigidbody2D;
}

namespace Tumbleworks {

/// A bouncing physical bullet: each of its first maxReflection contacts hurts what it meets
/// (60) and turns it along its new velocity; the next contact returns it to its pool.
///
/// Template contract: a dynamic body and a collider on the root.
class RubberBulletController : public Platform::Behaviour, public IBullet {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<RubberBulletController>& t);
    static constexpr float kDamage = 60;

    int maxReflection = 10;
    int cntReflection = 0;
    float speedMove = 10;
    Platform::Ref<Platform::Rigidbody2D> mRigidbody2D;

    void Awake() override;
    void OnEnable() override { cntReflection = 0; }
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;
    void StartMove(float damageBullet, float scale, int excludeLayer,
                   std::vector<Platform::Ref<Platform::GameObject>> excludeGameobjects) override;
};

}  // namespace Tumbleworks
