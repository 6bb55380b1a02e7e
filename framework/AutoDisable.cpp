/*
 * Each enable starts a routine that waits and then deactivates the object.
 */
#include "framework/AutoDisable.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/routine/Routines.h"

using namespace Platform;

namespace VexaFramework {

void AutoDisable::OnEnable() { Routines::Start(this, DisableLater()); }

// Drops a pending wait so the next enable gets a full delay: with timeDelay 1, off at 0.4 s and on
// at 0.5 s, it ends at 1.5 s.
void AutoDisable::OnDisable() { Routines::StopAll(this); }

Routine AutoDisable::DisableLater() {
    if (ignoreTimescale) co_await WaitForRealSeconds(timeDelay);
    else co_await WaitForSeconds(timeDelay);
    gameObject()->SetActive(false);
}

void AutoDisable::DescribeType(Platform::ComponentTypeBuilder<AutoDisable>& t) {
    t.Field("timeDelay", &AutoDisable::timeDelay);
    t.Field("ignoreTimescale", &AutoDisable::ignoreTimescale);
}

}  // namespace VexaFramework
