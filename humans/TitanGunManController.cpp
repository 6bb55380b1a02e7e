/*
 * Runs the nose gun with auto attack and animates glow sprites by fading their alpha. Awake fills
 * two lists: the gun's own glows, faded in by each start, and the body's glows, faded out by
 * death. A fade is bound to its renderer, and whoever starts one first kills what is running on
 * that renderer, so two fades do not compete for one color.
 */
#include "humans/TitanGunManController.h"

#include <string>

#include "framework/TransformExtension.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "playfield/IGunSeparate.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
// Fades from the alpha the renderer has now, so a caller wanting a fade from nothing sets it to 0
// first. The lambdas hold the raw pointer, which is why the tween is bound to the renderer's life.
void Fade(SpriteRenderer* r, float alpha, float seconds, Ease ease = Ease::Linear) {
    Tweens::Fade(
        r, [r] { return r->color; }, [r](Color c) { r->color = c; }, alpha, seconds)
        .SetEase(ease)
        .BindTo(r);
}
void SetAlpha(SpriteRenderer* r, float alpha) {
    Color c = r->color;
    c.a = alpha;
    r->color = c;
}
}  // namespace

void TitanGunManController::DescribeType(ComponentTypeBuilder<TitanGunManController>& t) { t.Base<HumanController>(); }

void TitanGunManController::Awake() {
    HumanController::Awake();
    auto find = [this](const std::string& name) {
        return TransformExtension::FindTransformRecursive(transform(), name);
    };
    if (Transform* nose = find("gunnose")) gunnose = nose->gameObject()->GetComponent<IGunSeparate>();
    glowInGun.clear();
    allGlow.clear();
    // Missing names are skipped, so either list may be shorter than the template's full set and an
    // index in it need not match the number in the name.
    for (int i = 1; i <= 4; ++i) {
        if (Transform* glow = find("glow" + std::to_string(i)))
            glowInGun.emplace_back(glow->gameObject()->GetComponent<SpriteRenderer>());
        if (Transform* parent = find("glowParent" + std::to_string(i)))
            for (int c = 0; c < parent->childCount(); ++c)
                if (auto* r = parent->GetChild(c)->gameObject()->GetComponent<SpriteRenderer>())
                    allGlow.emplace_back(r);
    }
}

void TitanGunManController::Start() {
    HumanController::Start();
    // Both factors are set after the base Start, so nothing assigned there can replace them.
    scaleForceWalk = kWalkFactor;
    scaleForceHandAnim = kHandFactor;
}

void TitanGunManController::AutoAttack(bool isActive) {
    HumanController::AutoAttack(isActive);
    if (isActive) {
        // Runs on each call with true, so a repeated start takes lit glows back to zero and fades
        // them in again.
        ActiveGunGlow();
        if (gunnose) gunnose->HoldActive();
    } else if (gunnose) {
        gunnose->StopHoldActive();  // the glows stay lit
    }
}

void TitanGunManController::Dead() {
    HumanController::Dead();
    if (gunnose) gunnose->StopHoldActive();
    DisAllGlowWhenDead();
}

void TitanGunManController::ActiveGunGlow() {
    for (auto& ref : glowInGun)
        if (SpriteRenderer* r = ref.Get()) {
            // The order matters: the old fade is ended before the alpha is reset, and the object
            // is activated last so it does not show a frame at its former alpha.
            Tweens::Kill(r);
            SetAlpha(r, 0);
            Fade(r, 1, kFade);
            r->gameObject()->SetActive(true);
        }
}

void TitanGunManController::DeactiveGunGlow() {
    for (auto& ref : glowInGun)
        if (SpriteRenderer* r = ref.Get()) {
            Tweens::Kill(r);
            r->gameObject()->SetActive(false);
        }
}

// Works from the current alpha: a glow caught at 0.4 during its fade-in goes from 0.4 to 0. InSine
// makes the dimming start slowly. The objects stay active, only fully transparent.
void TitanGunManController::DisAllGlowWhenDead() {
    for (auto& ref : allGlow)
        if (SpriteRenderer* r = ref.Get()) {
            Tweens::Kill(r);
            Fade(r, 0, kFade, Ease::InSine);
        }
}

}  // namespace Tumbleworks
