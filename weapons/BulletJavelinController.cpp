/*
 * With a target, flies in two stages: a curved tween to the position the target has at launch,
 * then the straight flight of the base. With no target, or one already being destroyed, it goes
 * directly to the straight flight. The overload without a target parameter forwards a null one, so
 * both launches share the same setup.
 */
#include "weapons/BulletJavelinController.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"

using namespace Platform;

namespace Tumbleworks {

void BulletJavelinController::DescribeType(ComponentTypeBuilder<BulletJavelinController>& t) {
    t.Base<BaseBulletExplosionController>();
}

void BulletJavelinController::Awake() {
    BaseBulletExplosionController::Awake();
    explosionPrefab = PrefabName::BombExplosion;
}

void BulletJavelinController::StartMove(float damageBullet, float scale, int excludeLayer,
                                        std::vector<Ref<GameObject>> excludeGameobjects) {
    StartMove(nullptr, damageBullet, scale, excludeLayer, std::move(excludeGameobjects));
}

Vector2 BulletJavelinController::ControlPoint(Vector2 p, Vector2 t) {
    Vector2 d = t - p;
    float length = d.Magnitude();
    // Picks the perpendicular whose y is not negative, so the arc rises whichever way the missile
    // goes. From (0,0) to (8,0) the normal is (0,1) and the offset 8 * 0.125 = 1, giving (4,1);
    // the reverse trip gives (4,1) too.
    Vector2 n = d.x >= 0 ? Vector2{-d.y, d.x} : Vector2{d.y, -d.x};
    // Points that coincide have no direction, so the offset is dropped instead of dividing by
    // zero.
    n = length < 0.00001f ? Vector2{} : n / length;
    return (p + t) * 0.5f + n * (length * 0.125f);
}

void BulletJavelinController::StartMove(Transform* trTarget, float damageBullet, float scale, int excludeLayer,
                                        std::vector<Ref<GameObject>> excludeGameobjects) {
    damageBullet_ = damageBullet;
    scale_ = scale;
    excludeLayer_ = excludeLayer;
    excludeGameobjects_ = std::move(excludeGameobjects);
    transform()->SetLocalScale({scale, scale, scale});
    float speed = speedMove * scale;
    if (!trTarget || trTarget->gameObject()->IsDestroying()) {
        StartFlight(speed);
        return;
    }
    // Ends earlier movement so that a relaunched missile is not pulled along two paths.
    Tweens::Kill(transform());
    Tweens::Kill(tweenMove_);
    Vector3 p3 = transform()->position(), t3 = trTarget->position();
    Vector2 p{p3.x, p3.y}, t{t3.x, t3.y};
    lastCheck_ = p;
    // Facing the path with +x: the axis its ray and its follow-on flight use.
    PathLook look{true, Vector2::Right()};
    tweenMove_ = Tweens::Path(transform(), {ControlPoint(p, t), t}, std::max(speed, 0.001f), look)
                     .SetSpeedBased()
                     .SetEase(Ease::Linear)
                     .OnStart([this] { CheckHit(); })
                     .OnUpdate([this] { CheckHit(); })
                     .OnComplete([this, speed] {
                         // A hit check may already have deactivated the missile; without this test
                         // it would start flying again.
                         if (gameObject()->activeInHierarchy()) StartFlight(speed);
                     })
                     .BindTo(this);
}

}  // namespace Tumbleworks
