#include "platform/net/EngineBinding.h"

namespace Platform {

bool EngineBinding::Alive() const {
    return engine_ && !token_.expired() && Engine::Exists() && &Engine::Get() == engine_;
}

void EngineBinding::Bind(FrameSystem* system) {
    engine_ = &Engine::Get();
    system_ = system;
    // A delayed action that never comes due: the engine drops it (and the token) on shutdown.
    auto token = std::make_shared<int>(0);
    token_ = token;
    engine_->PostDelayed(1e300, [token] {});
    engine_->AddSystem(system_);
}

void EngineBinding::Unbind() {
    if (engine_ && !token_.expired()) engine_->RemoveSystem(system_);
    engine_ = nullptr;
    system_ = nullptr;
    token_.reset();
}

}  // namespace Platform
