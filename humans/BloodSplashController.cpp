/*
 * Runs one fade per enable. OnEnable restores the colour, starts the tween and listens for the
 * game reset; the end of the fade and the reset both lead to DeSpawn. OnDisable undoes both, so a
 * decal waiting in the pool neither fades nor reacts.
 */
#include "humans/BloodSplashController.h"

#include "framework/GameEvents.h"
#include "framework/GameMgr.h"
#include "framework/SimplePool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void BloodSplashController::Awake() {
    mSprite = gameObject()->GetComponent<SpriteRenderer>();
    // Read once here, before the first fade alters the renderer's colour.
    if (SpriteRenderer* r = mSprite.Get()) startColor_ = r->color;
}

void BloodSplashController::OnEnable() {
    if (SpriteRenderer* r = mSprite.Get()) {
        Tweens::Kill(r);
        r->color = startColor_;
        // The tween's callbacks hold a weak reference, so they do nothing harmful if the renderer
        // goes first.
        Ref<SpriteRenderer> ref = r;
        Tweens::Tint(
            r, [ref] { return ref.Get() ? ref->color : Color::Clear(); },
            [ref](Color c) {
                if (SpriteRenderer* s = ref.Get()) s->color = c;
            },
            Color::Clear(), Random::Range(kMinFade, kMaxFade))
            .SetEase(Ease::Linear)
            .OnComplete([this] { DeSpawn(); })
            .BindTo(this);
    }
    if (GameMgr* game = GameMgr::instance; game && game->gameEvents)
        resetToken_ = game->gameEvents->onResetGame.Add([this] { DeSpawn(); });
}

void BloodSplashController::OnDisable() {
    if (GameMgr* game = GameMgr::instance; game && game->gameEvents) game->gameEvents->onResetGame.Remove(resetToken_);
    if (SpriteRenderer* r = mSprite.Get()) Tweens::Kill(r);
}

void BloodSplashController::DeSpawn() { SimplePool::Despawn(gameObject()); }

}  // namespace Tumbleworks
