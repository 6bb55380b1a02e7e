/*
 * Fires an instant beam: a ray finds the first object in the aiming direction, a hit deals damage
 * and a push, and one reused beam child is then stretched to the hit point or to full range. Reach
 * and damage grow with the world scale. Awake has to find the beam child, since without it Active
 * does nothing.
 */
#include "weapons/CameraBlastController.h"

#include <algorithm>

#include "framework/LayermaskConfig.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Animator.h"
#include "weapons/WeaponUtil.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void CameraBlastController::DescribeType(ComponentTypeBuilder<CameraBlastController>& t) {
    t.Base<BaseWornBlaster>();
    t.Field("lenghtLightning", &CameraBlastController::lenghtLightning);
    t.Field("defSizeYParticle", &CameraBlastController::defSizeYParticle);
}

void CameraBlastController::Awake() {
    BaseWornBlaster::Awake();
    delaySpawnBullet = WeaponUtil::ParaFloat(objectID, 1);
    radiusAttack = WeaponUtil::ParaFloat(objectID, 3);
    soundGunShot = gameObject()->GetComponent<AudioSource>();
    lightningAnim = RequireChild("LightningAnim");
    // A beam taken from storage shows nothing until its first shot.
    if (Transform* beam = lightningAnim.Get())
        if (auto* anim = beam->gameObject()->GetComponent<Animator>()) anim->Play("LightningStrike", 0, 1);
}

void CameraBlastController::Active() {
    Transform* beam = lightningAnim.Get();
    if (!beam) return;
    const float s = WorldScaleAbs();
    Vector3 o3 = beam->position();
    Vector2 origin{o3.x, o3.y};
    hitResult = Physics2D::Raycast(origin, AimDirection(), radiusAttack * s, LayermaskConfig::maskCanSelect);
    // A hit on the wearer's layer counts as a miss: nothing is hurt and the beam is drawn at full
    // range.
    bool miss = !hitResult || IsWearerLayer(hitResult.collider->gameObject());
    float scale = 0;
    if (miss) {
        scale = radiusAttack / lenghtLightning;
    } else {
        Vector2 toHit = hitResult.point - origin;
        float d = toHit.Magnitude();
        // The result is a local scale, so the world scale is divided out. With lenghtLightning 5
        // and s = 2, a hit 5 units away gives 5 / (5 * 2) = 0.5, which is drawn 0.5 * 5 * 2 = 5
        // units long.
        scale = s > 0 ? d / (lenghtLightning * s) : 0;
        // Gives a push of length kForceHit at any distance; a hit right at the origin has no
        // direction and pushes nothing.
        Vector2 push = d < 0.00001f ? Vector2{} : toHit * (kForceHit / d);
        StrikeHit(hitResult, damage * s, false, push, true);
    }
    if (!lightningAnim) return;  // the hit may have cleared the field
    // Thickness follows the length but stays between 60% and 100% of defSizeYParticle, so a scale
    // of 0.3 is drawn at 60% and a close hit still shows.
    float thickness = std::clamp(scale * defSizeYParticle, 0.6f * defSizeYParticle, defSizeYParticle);
    beam->SetLocalScale({scale, thickness, scale});
    if (auto* anim = beam->gameObject()->GetComponent<Animator>()) anim->Play("LightningStrike", 0, 0);
    if (AudioSource* sound = soundGunShot.Get()) sound->Play();
    ++beamsFired_;
}

}  // namespace Tumbleworks
