/*
 * Finds the ISawSeparate in the hand's subtree at creation and forwards the hand's collision
 * enters and exits to it; with none found, both callbacks do nothing.
 */
#include "humans/HandChainSawRexController.h"

#include "platform/core/GameObject.h"
#include "playfield/ISawSeparate.h"

using namespace Platform;

namespace Tumbleworks {

void HandChainSawRexController::Awake() { sawControll = gameObject()->GetComponentInChildren<ISawSeparate>(true); }

void HandChainSawRexController::OnCollisionEnter2D(Collision2D& collision) {
    if (sawControll) sawControll->InheritOnCollisionEnter2D(collision);
}

void HandChainSawRexController::OnCollisionExit2D(Collision2D& collision) {
    if (sawControll) sawControll->InheritOnCollisionExit2D(collision);
}

}  // namespace Tumbleworks
