/*
 * Loads the hole's pull once at wake and replays its growth on each enable. Awake must store the
 * scale first, because OnEnable zeroes it and aims at the stored one.
 */
#include "world/BlackholeController.h"

#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "world/ExplosionBlast.h"

using namespace Platform;

namespace Tumbleworks {

namespace {
constexpr float kPopIn = 0.3f;
constexpr float kSettle = 0.2f;
}  // namespace

void BlackholeController::Awake() {
    BaseHoleAttract::Awake();
    initScale = transform()->localScale();
    forceAttract = ExplosionBlast::Para(ObjectID::BlackholeBomb, 2);
    radiusEffect = ExplosionBlast::Para(ObjectID::BlackholeBomb, 3);
}

void BlackholeController::OnEnable() {
    BaseHoleAttract::OnEnable();
    // Tweens left from an earlier use would fight the new ones over the scale.
    Tweens::Kill(transform());
    transform()->SetLocalScale({0, 0, 0});
    Vector3 big = initScale * 2;
    Vector3 settled = initScale;
    // From a stored scale of 1 this grows to 2, and its completion starts the return to 1.
    Tweens::Scale(transform(), big, kPopIn)
        .SetEase(Ease::InOutSine)
        .OnComplete(
            [this, settled] { Tweens::Scale(transform(), settled, kSettle).SetEase(Ease::InOutSine).BindTo(this); })
        .BindTo(this);
}

}  // namespace Tumbleworks
