#pragma once
#include "framework/GameEvent.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"

namespace Platform {
class SpriteRenderer;
}

namespace Tumbleworks {

/// A pooled blood decal: each time it is spawned it fades from its template colour to clear
/// over 8 to 18 s of game time and goes back to its pool; a game reset sends it back at once.
class BloodSplashController : public Platform::Behaviour {
public:
    static constexpr float kMinFade = 8, kMaxFade = 18;

    Platform::Ref<Platform::SpriteRenderer> mSprite;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Back to the pool.
    void DeSpawn();

private:
    /// The template's colour: a reused decal starts from it, not from the clear it faded to.
    Platform::Color startColor_ = Platform::Color::White();
    VexaFramework::EventToken resetToken_;
};

}  // namespace Tumbleworks
