/*
 * Runs the TV flash on many screens at once. Awake collects each screen's transform, animator and
 * light collider into three lists filled together, so one index means the same screen in the
 * animator and collider lists. Active then flashes them all under a single cooldown with the
 * base's FlashLight and LightsOffLater. The highlight methods work from the same screens, with one
 * overlay each.
 */
#include "weapons/TVOctopusController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

using namespace Platform;

namespace Tumbleworks {

void TVOctopusController::DescribeType(ComponentTypeBuilder<TVOctopusController>& t) { t.Base<TVBlastController>(); }

void TVOctopusController::Awake() {
    // The TVs first: the base set-up makes their overlays.
    Transform* root = transform();
    // Screens are looked for exactly two levels down: root, arm, TV, with "lightTV" a direct child
    // of the TV.
    for (int i = 0; i < root->childCount(); ++i) {
        Transform* arm = root->GetChild(i);
        for (int j = 0; j < arm->childCount(); ++j) {
            Transform* tv = arm->GetChild(j);
            Transform* light = nullptr;
            for (int k = 0; k < tv->childCount(); ++k)
                if (tv->GetChild(k)->gameObject()->name == "lightTV") light = tv->GetChild(k);
            auto* anim = light ? light->gameObject()->GetComponent<Animator>() : nullptr;
            auto* collider = light ? light->gameObject()->GetComponent<Collider2D>() : nullptr;
            if (!anim || !collider) {
                Log::Error(gameObject()->name + ": TV \"" + tv->gameObject()->name +
                           "\" has no \"lightTV\" with an Animator and a collider; it stays dark");
                // An incomplete screen enters none of the lists, which keeps their indices
                // matched.
                continue;
            }
            trTVs.emplace_back(tv);
            animatorTVs.emplace_back(anim);
            colliderLightTVs.emplace_back(collider);
            collider->SetEnabled(false);
        }
    }
    TVBlastController::Awake();
}

// Makes one hidden overlay per screen that has a sprite, so it needs trTVs filled beforehand.
void TVOctopusController::CreateMainHighlightObject() {
    listHightLights.clear();
    for (const Ref<Transform>& tv : trTVs)
        if (Transform* t = tv.Get())
            if (auto* sprite = t->gameObject()->GetComponent<SpriteRenderer>())
                if (GameObject* h = CreateHighLightSprite(sprite)) {
                    h->SetActive(false);
                    listHightLights.emplace_back(h);
                }
}

// Replaces the base's version, which handles one light: every screen is activated, then set to the
// end of its flash so it starts dark.
void TVOctopusController::OnEnable() {
    for (const Ref<Animator>& ref : animatorTVs)
        if (Animator* anim = ref.Get()) {
            anim->gameObject()->SetActive(true);
            anim->Play("Active", 0, 1);
        }
}

void TVOctopusController::Active() {
    // With no usable screen there is no flash, and the cooldown is left alone.
    if (colliderLightTVs.empty()) return;
    if (!(delaySpawnBullet < Time::time() - lastTimeAttack)) return;
    lastTimeAttack = Time::time();
    for (size_t i = 0; i < animatorTVs.size(); ++i) {
        Animator* anim = animatorTVs[i].Get();
        Collider2D* light = colliderLightTVs[i].Get();
        // Each call clears and refills the shared hitresults, so the screens must be handled one
        // after another.
        if (anim && light) FlashLight(anim, light);
    }
    // One tween switches all the lights off together.
    LightsOffLater(colliderLightTVs);
    ++flashes_;
}

// The colour is ignored; the overlays are only switched on.
void TVOctopusController::ShowHighLight(Color) {
    for (const Ref<GameObject>& ref : listHightLights)
        if (GameObject* h = ref.Get()) h->SetActive(true);
}

void TVOctopusController::HideHighLight() {
    for (const Ref<GameObject>& ref : listHightLights)
        if (GameObject* h = ref.Get()) h->SetActive(false);
}

}  // namespace Tumbleworks
