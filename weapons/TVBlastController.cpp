/*
 * Flashes a light that makes living things inside it lose control. Active checks the cooldown and
 * calls FlashLight, which enables the light's collider and queries its overlaps at once;
 * LightsOffLater disables the collider after a short delay. ApplyAccessoryToHuman records the
 * wearer beforehand, so that the flash can pass over them. Both helpers take their light as an
 * argument, so a subclass can use them for several lights.
 */
#include "weapons/TVBlastController.h"

#include "framework/GameMgr.h"
#include "framework/LayermaskConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"
#include "platform/tween/Tweens.h"
#include "playfield/IBodyPartController.h"
#include "playfield/IHumanController.h"
#include "playfield/ILiveObject.h"
#include "playfield/IPartOfBigObject.h"
#include "weapons/WeaponUtil.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void TVBlastController::DescribeType(ComponentTypeBuilder<TVBlastController>& t) { t.Base<BaseWornBlaster>(); }

void TVBlastController::Awake() {
    BaseWornBlaster::Awake();
    delaySpawnBullet = WeaponUtil::ParaFloat(objectID, 1);
    timeEffectOpponent = WeaponUtil::ParaFloat(objectID, 3);
    hitresults.reserve(kMaxResults);
    contactFilter2D.layerMask = LayermaskConfig::maskCanSelect;
    if (Transform* light = RequireChild("lightTV")) {
        animatorLightTV = light->gameObject()->GetComponent<Animator>();
        colliderLight = light->gameObject()->GetComponent<Collider2D>();
        if (!animatorLightTV || !colliderLight)
            Log::Error(gameObject()->name + ": \"lightTV\" needs an Animator and a collider; it stays inert");
    }
    // The collider is on only during a flash, so it starts switched off.
    if (Collider2D* c = colliderLight.Get()) c->SetEnabled(false);
}

void TVBlastController::OnEnable() {
    // No light shows until the first flash.
    if (Animator* anim = animatorLightTV.Get()) anim->Play("Active", 0, 1);
}

void TVBlastController::ApplyAccessoryToHuman(GameObject* _accessory, GameObject* _bodyPart, bool isApplyUsingMenu) {
    auto* big = _bodyPart ? _bodyPart->GetComponent<IPartOfBigObject>() : nullptr;
    auto* part = _bodyPart ? _bodyPart->GetComponent<IBodyPartController>() : nullptr;
    // Only a part that has a human controller sets the wearer; otherwise the earlier value stays.
    if (big && part && part->GetHumanController()) humanOwer = big->GetParentObject();
    BaseWornBlaster::ApplyAccessoryToHuman(_accessory, _bodyPart, isApplyUsingMenu);
}

void TVBlastController::Active() {
    Animator* anim = animatorLightTV.Get();
    Collider2D* light = colliderLight.Get();
    // Without a complete light the call ends before the cooldown is stamped.
    if (!anim || !light) return;
    if (!(delaySpawnBullet < Time::time() - lastTimeAttack)) return;
    lastTimeAttack = Time::time();
    FlashLight(anim, light);
    LightsOffLater({Ref<Collider2D>(light)});
    ++flashes_;
}

void TVBlastController::FlashLight(Animator* anim, Collider2D* light) {
    anim->Play("Active", 0, 0);
    // Enabled before the query below, which uses this collider as its shape.
    light->SetEnabled(true);
    // The buffer is shared by successive flashes, so old hits must go first.
    hitresults.clear();
    Physics2D::OverlapCollider(light, contactFilter2D, hitresults, kMaxResults);
    // Ref each first: losing control may change what comes later in the list.
    std::vector<Ref<GameObject>> caught;
    for (Collider2D* c : hitresults)
        if (c) caught.emplace_back(c->gameObject());
    for (const Ref<GameObject>& ref : caught) {
        GameObject* object = ref.Get();
        // The collider's own object must be the living thing; a limb's collider whose object lacks
        // ILiveObject does not count.
        auto* live = object ? object->GetComponent<ILiveObject>() : nullptr;
        if (!live || (humanOwer && object == humanOwer.Get())) continue;
        live->LostControll(timeEffectOpponent);
    }
}

void TVBlastController::LightsOffLater(std::vector<Ref<Collider2D>> lights) {
    // The list is captured by value because the tween outlives this call; a collider destroyed
    // meanwhile is skipped.
    Tweens::Delay(kLightOn, [lights] {
        for (const Ref<Collider2D>& ref : lights)
            if (Collider2D* c = ref.Get()) c->SetEnabled(false);
    }).BindTo(this);
}

}  // namespace Tumbleworks
