/*
 * Burns a plastic part away. StartBurn shows the effects, starts the melt routine and, after a
 * delay, calls StartBurn on the joined parts, so fire travels through the body joint by joint. The
 * routine kills the human, clears the picture from a list of opaque pixels and ends in SwitchOff.
 * isBurning guards the whole chain, and StopBurn resets it.
 */
#include "humans/BodyPartPlastic.h"

#include "humans/HumanController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/routine/Routines.h"
#include "platform/tween/Tweens.h"

using namespace Platform;

namespace Tumbleworks {

// Fields not named here keep the defaults of BodyMaterialNumbers: a red saw mark with alpha 30,
// red bleeding and hardness 1.
const BodyMaterialNumbers BodyPartPlastic::kNumbers = {.material = MaterialType::Plastic,
                                                       .damageAbove = 50,
                                                       .damageFactor = 9,
                                                       .deathAbove = 150,
                                                       .catchesFire = true,
                                                       .sawPartLoss = 150,
                                                       .sawRadiusMin = 4,
                                                       .sawRadiusMax = 5,
                                                       .bleedRadius = BodyMaterialNumbers::Radius::UpToFour};

void BodyPartPlastic::Awake() {
    BodyPartMaterial::Awake();
    if (Transform* fire = transform()->Find("fireParticle")) goFireEffect = fire->gameObject();
    if (Transform* smelt = transform()->Find("plasticSmeltEffect")) goPlasticSmeltEffect = smelt->gameObject();
}

void BodyPartPlastic::StartBurn(BaseBodyPartController* source) {
    // The isBurning test also ends the spread: without it two joined parts would light each other
    // again and again.
    if (IsInLiquid() || isBurning) return;
    GameObject* fire = goFireEffect.Get();
    GameObject* smelt = goPlasticSmeltEffect.Get();
    if (!fire || !smelt) return;
    isBurning = true;
    fire->SetActive(true);
    smelt->SetActive(true);
    Routines::Stop(corouBurn);
    corouBurn = Routines::Start(this, ieBurnTexture());
    Health(Health() - kBurnDamage);
    Ref<BaseBodyPartController> from = source;
    Tweens::Delay(kBurnSpreadDelay, [this, from] {
        // A copy, because burning a neighbour may change the list of joined parts during the loop.
        auto joined = partsConnected;
        // The part that passed the fire here is skipped; with a null source none is.
        for (auto& ref : joined)
            if (BaseBodyPartController* part = ref.Get(); part && part != from.Get()) part->StartBurn(this);
    }).BindTo(this);
}

Routine BodyPartPlastic::ieBurnTexture() {
    if (HumanController* human = humanController.Get()) human->Dead();
    // Holding the texture keeps it alive across the waits and lets the loop notice when another
    // one takes its place.
    const std::shared_ptr<Texture> tex = textureSprite;
    pixelColorMainTextures.clear();
    if (tex)
        for (int x = 0; x < texWidth; ++x)
            for (int y = 0; y < texHeight; ++y)
                if (tex->GetPixel(x, y).a > 0) pixelColorMainTextures.push_back({x, y});
    // There is one wait before each pixel, so 100 opaque pixels take 20 to 35 s and cost 200
    // health. With no texture or no opaque pixel the part is switched off after this single wait.
    co_await WaitForSeconds(Random::Range(kMeltWaitMin, kMeltWaitMax));
    while (!pixelColorMainTextures.empty()) {
        if (textureSprite != tex) co_return;  // a painted part replaced the picture
        Health(Health() - kMeltDamage);
        const size_t pick = static_cast<size_t>(Random::Range(0, static_cast<int>(pixelColorMainTextures.size())));
        const Vector2Int p = pixelColorMainTextures[pick];
        tex->SetPixel(p.x, p.y, Color::Clear());
        tex->Apply();
        // The last entry fills the gap, which removes a pixel without shifting the rest: taking B
        // from A, B, C, D leaves A, D, C. Order does not matter since picks are random.
        pixelColorMainTextures[pick] = pixelColorMainTextures.back();
        pixelColorMainTextures.pop_back();
        // Leaving here spares a needless wait after the last pixel.
        if (pixelColorMainTextures.empty()) break;
        co_await WaitForSeconds(Random::Range(kMeltWaitMin, kMeltWaitMax));
    }
    SwitchOff();
}

void BodyPartPlastic::SwitchOff() {
    if (!gameObject()->GetComponent<HumanController>()) {
        gameObject()->SetActive(false);
        return;
    }
    if (SpriteRenderer* own = MainRenderer()) own->SetEnabled(false);
    for (Collider2D* c : gameObject()->GetComponents<Collider2D>()) c->SetEnabled(false);
}

void BodyPartPlastic::StopBurn() {
    if (!isBurning) return;
    Routines::Stop(corouBurn);
    // Pixels already cleared stay cleared; a later burn lists what is left afresh.
    corouBurn = {};
    if (GameObject* fire = goFireEffect.Get()) fire->SetActive(false);
    isBurning = false;
}

void BodyPartPlastic::OnJointBreak2D(Joint2D* joint) {
    // The hinge is checked before the base handles the break, while it still shows whether the
    // part was attached.
    if (hingeJoint2d)
        if (HumanController* human = humanController.Get()) human->Dead();
    BodyPartMaterial::OnJointBreak2D(joint);
}

}  // namespace Tumbleworks
