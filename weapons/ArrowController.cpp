/*
 * Launches a sword-like blade by setting its body's velocity once, and ties the object's lifetime
 * to the map reset event between Awake and OnDestroy.
 */
#include "weapons/ArrowController.h"

#include "framework/GameEvents.h"
#include "framework/GameMgr.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void ArrowController::DescribeType(ComponentTypeBuilder<ArrowController>& t) {
    t.Base<SwordController>();
    t.Field("speed", &ArrowController::speed);
}

void ArrowController::Awake() {
    SwordController::Awake();
    if (GameMgr* game = GameMgr::instance; game && game->gameEvents)
        resetToken_ = game->gameEvents->onResetGame.Add([this] { Engine::Get().Destroy(gameObject()); });
}

void ArrowController::OnDestroy() {
    // The handler captures this, so leaving it registered would let a later reset call into a
    // destroyed arrow.
    if (GameMgr* game = GameMgr::instance; game && game->gameEvents) game->gameEvents->onResetGame.Remove(resetToken_);
    SwordController::OnDestroy();
}

void ArrowController::StartMove(float damageBullet, float scale, int excludeLayer, std::vector<Ref<GameObject>>) {
    gameObject()->SetLayer(excludeLayer >= 0 ? excludeLayer : initLayer);
    transform()->SetLocalScale({scale, scale, scale});
    damage = std::abs(scale) * damageBullet;
    if (Rigidbody2D* body = mRigidbody2D.Get()) {
        // The sign of scale counts here but not in the damage: speed 10 and scale -0.5 give 5
        // units/s against the up axis, while a damageBullet of 20 becomes 10.
        body->SetVelocity(transform()->up() * (speed * scale));
        body->SetAngularVelocity(0);
    }
}

}  // namespace Tumbleworks
