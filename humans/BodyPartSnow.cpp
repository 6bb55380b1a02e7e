/*
 * Melts snow parts by fading random pixels. StartBurn runs a limited number of melt steps and
 * StartSmeltEndless an unlimited one; both call ClearRandomPoint on a timer and share one melt
 * effect. The two timers have their own handles and can run side by side, and OnDisable stops
 * both.
 */
#include "humans/BodyPartSnow.h"

#include "humans/HumanController.h"  // the base's inline owner

#include "framework/TransformExtension.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/Texture.h"
#include "platform/tween/Tweens.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

// Marks are white with alpha 0, so saws and wounds erase snow where other materials get painted.
// An impulse of 200 costs 100 health. catchesFire stays false, so BodyPartMaterial's contact check
// does not start a melt.
const BodyMaterialNumbers BodyPartSnow::kNumbers = {.material = MaterialType::Snow,
                                                    .damageAbove = 100,
                                                    .damageFactor = 0.5f,
                                                    .deathAbove = 300,
                                                    .sawPartLoss = 30,
                                                    .sawMark = {255, 255, 255, 0},
                                                    .sawHardness = 2,
                                                    .bleedRed = false,
                                                    .bleedRadius = BodyMaterialNumbers::Radius::PlusTwo,
                                                    .bleedHardness = 0.9f};

void BodyPartSnow::Awake() {
    BodyPartMaterial::Awake();
    // The search goes through all levels below the part, so the effect need not be a direct child.
    if (Transform* melt = TransformExtension::FindTransformRecursive(transform(), "snowSmeltEffect"))
        effectMelt = melt->gameObject();
}

void BodyPartSnow::OnEnable() {
    BodyPartMaterial::OnEnable();
    ShowMelt(false);
}

void BodyPartSnow::OnDisable() {
    BodyPartMaterial::OnDisable();
    Tweens::Kill(tweenSmelt);
    Tweens::Kill(tweenSmeltEndless);
    tweenSmelt = tweenSmeltEndless = {};
}

void BodyPartSnow::ShowMelt(bool show) {
    // Switching only on a real change makes repeated calls harmless.
    if (GameObject* melt = effectMelt.Get(); melt && melt->activeSelf() != show) melt->SetActive(show);
}

void BodyPartSnow::StartBurn(BaseBodyPartController*) {
    if (IsTextureCleared()) return;
    ShowMelt(true);
    // A new burn replaces the running one, so the steps start over and do not stack. The source is
    // ignored, as snow passes no fire on.
    Tweens::Kill(tweenSmelt);
    tweenSmelt = Tweens::Delay(kMeltPeriod, [this] { ClearRandomPoint(kMeltPixels); })
                     .SetLoops(kMeltSteps)
                     .OnComplete([this] { ShowMelt(false); })
                     .BindTo(this);
}

void BodyPartSnow::ClearRandomPoint(int totalPixel) {
    Texture* tex = textureSprite.get();
    if (tex && texWidth > 0 && texHeight > 0) {
        for (int i = 0; i < totalPixel; ++i) {
            // The same pixel may be drawn twice, or be clear already, so a step changes at most
            // totalPixel pixels.
            const int x = Random::Range(0, texWidth), y = Random::Range(0, texHeight);
            const Color c = tex->GetPixel(x, y);
            // Each hit halves colour and alpha together, so a pixel fades over several hits, 0.8
            // to 0.4 to 0.2, until its alpha is below kClearAlpha and it is wiped.
            tex->SetPixel(x, y, c.a < kClearAlpha ? Color::Clear() : Color{c.r / 2, c.g / 2, c.b / 2, c.a / 2});
        }
        // One upload after the loop covers all the pixels of the step.
        tex->Apply();
    }
    // Health is lost per step, not per pixel, and also when there is no texture.
    Health(Health() - kMeltDamage);
}

void BodyPartSnow::StartSmeltEndless() {
    if (IsTextureCleared()) return;
    ShowMelt(true);
    Tweens::Kill(tweenSmeltEndless);
    tweenSmeltEndless = Tweens::Delay(kMeltPeriod,
                                      [this] {
                                          ClearRandomPoint(kMeltPixels);
                                          // A limited melt ending meanwhile hides the shared
                                          // effect, so it is shown again on each step.
                                          ShowMelt(true);
                                          // Checked last, so that the step which clears the
                                          // picture also ends the loop and hides the effect.
                                          if (IsTextureCleared()) StopSmeltEndless();
                                      })
                            .SetLoops(-1)
                            .BindTo(this);
}

void BodyPartSnow::StopSmeltEndless() {
    Tweens::Kill(tweenSmeltEndless);
    tweenSmeltEndless = {};
    ShowMelt(false);
}

}  // namespace Tumbleworks
