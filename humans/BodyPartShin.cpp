/*
 * Counts each foot contact on the human, dead or alive, reports it to a living one, then hands any
 * part's contact to BurnFromContact.
 */
#include "humans/BodyPartShin.h"

#include "humans/HumanController.h"

namespace Tumbleworks {

void BodyPartShin::OnCollisionEnter2D(Platform::Collision2D& collision) {
    if (bodyType == BodyType::Foot)
        if (HumanController* human = humanController.Get()) {
            ++human->totalFootCollision;
            if (!human->isDied) human->FootTriggerHandle(this);
        }
    BurnFromContact(collision);
}

}  // namespace Tumbleworks
