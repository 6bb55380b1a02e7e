/*
 * Extends the rider's auto attack and death to the object it sits on, looking up the parent's
 * interface at each call, so a changed parent is respected.
 */
#include "humans/ToiletScientistController.h"

#include "playfield/IBaseActionObject.h"
#include "playfield/ILiveObject.h"

namespace Tumbleworks {

void ToiletScientistController::DescribeType(Platform::ComponentTypeBuilder<ToiletScientistController>& t) {
    t.Base<ToiletmanController>();
}

void ToiletScientistController::AutoAttack(bool isActive) {
    ToiletmanController::AutoAttack(isActive);
    if (IBaseActionObject* carrier = ParentActions()) carrier->AutoAttack(isActive);
}

void ToiletScientistController::Dead() {
    // Runs first, so the carrier's animation is cleared before it dies.
    ToiletmanController::Dead();
    if (ILiveObject* carrier = ParentLive()) carrier->Dead();
}

}  // namespace Tumbleworks
