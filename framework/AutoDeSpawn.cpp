/*
 * Schedules a despawn on each enable and cancels it on disable, with tweenDelay carrying the
 * handle between the two.
 */
#include "framework/AutoDeSpawn.h"

#include "framework/SimplePool.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/tween/Tweens.h"

using namespace Platform;

namespace VexaFramework {

void AutoDeSpawn::OnEnable() {
    tweenDelay = Tweens::Delay(
        timeDelay, [this] { SimplePool::Despawn(gameObject()); },
        ignoreTimescale ? TweenClock::Real : TweenClock::Scaled);
}

void AutoDeSpawn::OnDisable() {
    // A call left pending after an early return would cut short the object's next use.
    Tweens::Kill(tweenDelay);
    tweenDelay = {};
}

void AutoDeSpawn::DescribeType(Platform::ComponentTypeBuilder<AutoDeSpawn>& t) {
    t.Field("timeDelay", &AutoDeSpawn::timeDelay);
    t.Field("ignoreTimescale", &AutoDeSpawn::ignoreTimescale);
}

}  // namespace VexaFramework
