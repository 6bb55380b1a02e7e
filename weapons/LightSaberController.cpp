/*
 * Switches the blade on and off and applies its contact effects. The Active entry in
 * dictStatusActions is the requested state and is written even during a pause, while the blade
 * object's active flag is the visible state; OnResumeGame brings the second into line with the
 * first. The resume subscription is taken in Awake and returned in OnDestroy, so it outlasts a
 * disable.
 */
#include "weapons/LightSaberController.h"

#include "framework/GameEvents.h"
#include "framework/GameMgr.h"
#include "framework/TransformExtension.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "playfield/IDamage.h"
#include "playfield/IEffectHuman.h"
#include "playfield/IGeneralObject.h"
#include "weapons/WeaponUtil.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void LightSaberController::DescribeType(ComponentTypeBuilder<LightSaberController>& t) { t.Base<SwordController>(); }

void LightSaberController::Awake() {
    SwordController::Awake();
    trBlade = TransformExtension::FindTransformRecursive(transform(), "light_blade");
    soundActive = gameObject()->GetComponent<AudioSource>();
    // Must follow the lookup of trBlade, which Deactive needs to hide the blade.
    Deactive();
    // The callback captures this, so the token is kept for OnDestroy to remove it before the
    // object goes.
    if (GameMgr* game = GameMgr::instance; game && game->gameEvents)
        resumeToken_ = game->gameEvents->onResumeGame.Add([this] { OnResumeGame(); });
}

void LightSaberController::OnDestroy() {
    if (GameMgr* game = GameMgr::instance; game && game->gameEvents)
        game->gameEvents->onResumeGame.Remove(resumeToken_);
    SwordController::OnDestroy();
}

bool LightSaberController::IsBladeOn() const {
    const Transform* b = trBlade.Get();
    return b && b->gameObject()->activeSelf();
}

void LightSaberController::OnEnable() {
    SwordController::OnEnable();
    dictStatusActions.Set(ActionObjectType::Active, false);
    ResetConnectJoint();
    // Hidden directly, not through Deactive, whose pause check would leave the blade lit if the
    // saber were enabled during a pause.
    if (Transform* b = trBlade.Get()) b->gameObject()->SetActive(false);
}

void LightSaberController::OnDisable() {
    SwordController::OnDisable();
    Deactive();
}

void LightSaberController::Active() {
    // Set before the pause check, because OnResumeGame reads it later.
    dictStatusActions.Set(ActionObjectType::Active, true);
    if (WeaponUtil::IsPaused()) return;  // it lights at the resume
    SwordController::Active();
    Transform* b = trBlade.Get();
    // A blade already lit stops here, so a repeated call, such as the one at a resume, restarts
    // neither the growth nor the sound.
    if (!b || b->gameObject()->activeSelf()) return;
    Tweens::Kill(b);
    b->gameObject()->SetActive(true);
    b->SetLocalScale({1, 0, 1});
    Tweens::ScaleY(b, 1, kGrowSeconds).SetEase(Ease::Linear);
    if (AudioSource* s = soundActive.Get()) s->Play();
}

void LightSaberController::Deactive() {
    dictStatusActions.Set(ActionObjectType::Active, false);
    // During a pause only the mark changes; the blade and the joints wait until OnResumeGame calls
    // this again.
    if (WeaponUtil::IsPaused()) return;
    SwordController::Deactive();
    ResetConnectJoint();
    if (Transform* b = trBlade.Get()) {
        Tweens::Kill(b);
        b->gameObject()->SetActive(false);
    }
}

void LightSaberController::OnResumeGame() {
    // An inactive saber can be skipped, since its next OnEnable clears the mark.
    if (!gameObject()->activeInHierarchy()) return;
    if (dictStatusActions.Get(ActionObjectType::Active)) Active();
    else Deactive();
}

void LightSaberController::BladeContact(GameObject* other, Vector2 point) {
    if (!other) return;
    if (auto* d = other->GetComponent<IDamage>()) d->TakeDamage(damage, point, SourceTakeDamage::Trigger);
    if (auto* e = other->GetComponent<IEffectHuman>()) {
        e->BleedingEffect(point, 5, 0.6f);
        e->StartBurn(nullptr);
    }
    auto* general = other->GetComponent<IGeneralObject>();
    // Burning needs only IGeneralObject, so it starts before the pierce test and whatever that
    // test says.
    if (general) general->StartBurn();
    if (general && general->IsCanPierce()) PieceTarget(other, LocalPoint(other, point));
}

}  // namespace Tumbleworks
