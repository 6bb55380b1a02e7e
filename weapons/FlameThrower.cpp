/*
 * Switches a flame child, a status flag and a sound together, and decides at each pick-up which
 * layers the flame's particles collide with. Awake finds the child and the sound; either may be
 * missing, and the steps that need it are then skipped.
 */
#include "weapons/FlameThrower.h"

#include "framework/LayermaskConfig.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/render/ParticleSystem.h"
#include "weapons/BaseGunController.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void FlameThrower::DescribeType(ComponentTypeBuilder<FlameThrower>& t) { t.Base<BaseObjectController>(); }

void FlameThrower::Awake() {
    BaseObjectController::Awake();
    if (Transform* child = transform()->Find("fireParticle")) fireParticle = child->gameObject();
    soundActive = gameObject()->GetComponent<AudioSource>();
}

// Every enable starts from the off state, so a thrower disabled while firing does not come back
// with its flame burning.
void FlameThrower::OnEnable() {
    if (GameObject* f = fireParticle.Get()) f->SetActive(false);
    dictStatusActions.Set(ActionObjectType::Active, false);
}

void FlameThrower::Active() {
    if (GameObject* f = fireParticle.Get()) f->SetActive(true);
    dictStatusActions.Set(ActionObjectType::Active, true);
    if (AudioSource* s = soundActive.Get()) s->Play();
}

void FlameThrower::Deactive() {
    if (GameObject* f = fireParticle.Get()) f->SetActive(false);
    dictStatusActions.Set(ActionObjectType::Active, false);
    if (AudioSource* s = soundActive.Get()) s->Stop();
}

// The mask has one bit for each named layer except the holder's. If the names gave layers 0, 8 and
// 9 and the holder were on 9, bits 0 and 8 would be set: 0x101.
void FlameThrower::HumanPickup(int layerHuman, IHumanController* humanScript) {
    BaseObjectController::HumanPickup(layerHuman, humanScript);
    // Built afresh from every layer, so an earlier holder is no longer spared.
    uint32_t mask = 0;
    for (const std::string& name : LayermaskConfig::AllLayerNames) {
        int layer = Layers::NameToLayer(name);
        // A negative layer number must be left out, since shifting by it is undefined.
        if (layer >= 0 && layer != layerHuman) mask |= 1u << layer;
    }
    // Without a flame child the mask is simply dropped; otherwise each particle system found under
    // it gets the same one.
    if (GameObject* f = fireParticle.Get())
        for (ParticleSystem* ps : f->GetComponentsInChildren<ParticleSystem>(true)) ps->collidesWith = mask;
}

Vector2 FlameThrower::GetOffsetPoint2Connected() { return BaseGunController::OffsetPointHandHold2(transform()); }

}  // namespace Tumbleworks
