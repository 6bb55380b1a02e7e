#include "world/BlackholeShinShadow.h"

#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

using namespace Platform;

namespace Tumbleworks {

void BlackholeShinShadow::DescribeType(ComponentTypeBuilder<BlackholeShinShadow>& t) {
    t.Base<BaseHoleAttract>();
    t.Field("speed", &BlackholeShinShadow::speed);
}

void BlackholeShinShadow::StartMove() {
    float distance = Random::Range(3.8f, 5.5f);
    Vector2 r = transform()->right();
    Vector3 to = transform()->position() + Vector3{r.x, r.y, 0} * distance;
    // A speed of zero or less would never arrive: the hole then waits for its end of life.
    if (!(speed > 0)) return;
    Tweens::Move(transform(), to, distance / speed)
        .SetEase(Ease::Linear)
        .OnComplete([this] { ReturnToPool(); })
        .BindTo(this);
}

}  // namespace Tumbleworks
