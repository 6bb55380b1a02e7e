/*
 * Runs a countdown that switches the bomb's child lights on one after another and ends in an
 * electric burst. Active starts two timers of equal length, tweenActive for the lights and fuse_
 * for the blast, and Deactive and OnDisable kill both. Explosion first sweeps the radius, burning
 * what it finds and killing living things of metal or meat, then hands over to the base blast.
 */
#include "world/EBombController.h"

#include <algorithm>
#include <vector>

#include "framework/LayermaskConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "playfield/IBodyPartController.h"
#include "playfield/IEffectHuman.h"
#include "playfield/IGeneralObject.h"
#include "playfield/ILiveObject.h"
#include "world/ExplosionBlast.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void EBombController::DescribeType(ComponentTypeBuilder<EBombController>& t) { t.Base<BaseExplosiveObject>(); }

void EBombController::Awake() {
    BaseExplosiveObject::Awake();
    explosionPrefab = ExplosionBlast::LoadEffect(PrefabName::EbombExplosion);
    remnant_ = ExplosionBlast::LoadEffect(PrefabName::ElectricRemnant);
    // The lights keep child order, which is the order they come on in; the highlight is left out
    // so that the countdown does not touch it.
    for (int i = 0; i < transform()->childCount(); ++i)
        if (GameObject* c = transform()->GetChild(i)->gameObject(); c != goHighlight.Get()) lights.emplace_back(c);
}

void EBombController::LightsOff() {
    for (auto& l : lights)
        if (GameObject* g = l.Get()) g->SetActive(false);
}

void EBombController::OnDisable() {
    BaseExplosiveObject::OnDisable();
    KillFuse(tweenActive);
    KillFuse(fuse_);
}

void EBombController::Active() {
    BaseExplosiveObject::Active();
    if (spent()) return;
    // A call during a countdown starts it over from dark, with the full time.
    KillFuse(tweenActive);
    KillFuse(fuse_);
    LightsOff();
    int n = static_cast<int>(lights.size());
    // Five lights give indices 0 to 4; with none the range is 0 to 0 and the callback's bounds
    // test drops the call.
    tweenActive = Tweens::Int(0, std::max(n - 1, 0), kCountdown,
                              [this](int i) {
                                  if (i < 0 || i >= static_cast<int>(lights.size())) return;
                                  if (GameObject* g = lights[static_cast<size_t>(i)].Get()) g->SetActive(true);
                              })
                      .SetEase(Ease::Linear)
                      .BindTo(this);
    StartFuse(fuse_, kCountdown);
}

void EBombController::Deactive() {
    BaseExplosiveObject::Deactive();
    KillFuse(tweenActive);
    KillFuse(fuse_);
    LightsOff();
}

void EBombController::Explosion(Vector2 posExplosion) {
    if (spent()) return;
    std::vector<Collider2D*> found;
    Physics2D::OverlapCircleAll(posExplosion, radiusEffect * BlastScale(), found, LayermaskConfig::maskCanSelect);
    // StartBurn and Dead may destroy objects further down the list; their Refs then give null.
    std::vector<Ref<Collider2D>> colliders(found.begin(), found.end());
    for (const Ref<Collider2D>& ref : colliders) {
        Collider2D* c = ref.Get();
        if (!c || c->gameObject() == gameObject()) continue;
        GameObject* g = c->gameObject();
        auto* general = g->GetComponent<IGeneralObject>();
        if (!general) continue;
        general->StartBurn();
        MaterialType m = general->GetMaterialObject();
        // Other materials burn but get no remnant and are not killed.
        if (m != MaterialType::Metal && m != MaterialType::Meat) continue;
        Vector3 at = g->transform()->position();
        ExplosionBlast::SpawnEffect(remnant_, {at.x, at.y}, 1);
        if (g->GetComponent<IBodyPartController>())
            if (auto* human = g->GetComponent<IEffectHuman>()) human->StartBurn(nullptr);
        if (auto* live = g->GetComponent<ILiveObject>()) live->Dead();
    }
    BaseExplosiveObject::Explosion(posExplosion);
}

}  // namespace Tumbleworks
