/*
 * Limits the arrow's life: each enable starts a delay that returns it to the pool, unless
 * dictSliderJoints has entries when the time is up.
 */
#include "weapons/HwachaArrowController.h"

#include "framework/SimplePool.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"

using namespace Platform;

namespace Tumbleworks {

void HwachaArrowController::DescribeType(ComponentTypeBuilder<HwachaArrowController>& t) { t.Base<ArrowController>(); }

void HwachaArrowController::OnEnable() {
    ArrowController::OnEnable();
    // A pooled arrow is enabled many times; a delay left from an earlier flight would cut the new
    // one short.
    Tweens::Kill(tweenDelayDestroy);
    tweenDelayDestroy = Tweens::Delay(kLifeTime, [this] {
                            if (dictSliderJoints.empty()) VexaFramework::SimplePool::Despawn(gameObject());
                        }).BindTo(this);
}

void HwachaArrowController::OnDisable() {
    Tweens::Kill(tweenDelayDestroy);
    tweenDelayDestroy = {};
    ArrowController::OnDisable();
}

}  // namespace Tumbleworks
