#pragma once
#include "framework/GameEvent.h"
#include "platform/core/Behaviour.h"

namespace Tumbleworks {

/// On templates whose instances must go whenever the play field is cleared (entering a map,
/// leaving for home, clearing all): a clear returns the object to its pool, or destroys it when
/// no pool made it. It stays subscribed while it exists, also asleep in a pool, where a clear
/// leaves it alone.
class AutoDespawnLeaveGame : public Platform::Behaviour {
public:
    void Despawn();

    void Awake() override;
    void OnDestroy() override;

private:
    VexaFramework::EventToken resetToken_;
};

}  // namespace Tumbleworks
