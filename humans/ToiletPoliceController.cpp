/*
 * Relays auto attack and death to the parent object once the rider has handled them; a parent
 * without the needed interface is passed over.
 */
#include "humans/ToiletPoliceController.h"

#include "playfield/IBaseActionObject.h"
#include "playfield/ILiveObject.h"

namespace Tumbleworks {

void ToiletPoliceController::DescribeType(Platform::ComponentTypeBuilder<ToiletPoliceController>& t) {
    t.Base<ToiletmanController>();
}

void ToiletPoliceController::AutoAttack(bool isActive) {
    ToiletmanController::AutoAttack(isActive);
    if (IBaseActionObject* carrier = ParentActions()) carrier->AutoAttack(isActive);
}

void ToiletPoliceController::Dead() {
    // The base call sends the carrier ClearAnim, so that comes before its Dead.
    ToiletmanController::Dead();
    if (ILiveObject* carrier = ParentLive()) carrier->Dead();
}

}  // namespace Tumbleworks
