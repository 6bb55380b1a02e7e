/*
 * Returns the casing to its pool on contact, ignoring contacts reported once it is inactive.
 */
#include "weapons/ShellsCasingController.h"

#include "framework/SimplePool.h"
#include "platform/core/GameObject.h"

namespace Tumbleworks {

void ShellsCasingController::OnCollisionEnter2D(Platform::Collision2D&) {
    if (gameObject()->activeInHierarchy()) VexaFramework::SimplePool::Despawn(gameObject());
}

}  // namespace Tumbleworks
