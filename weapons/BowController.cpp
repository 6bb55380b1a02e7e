/*
 * Shooting is split in two: Active only starts the attack animation, and the arrow leaves later,
 * when the clip's event calls back into SpawnArrow. Awake caches the arrow template, spawn point,
 * animator, sound and sprite that these steps use; a missing animator, sound or sprite just skips
 * its own step, while a missing template or spawn point means no arrow.
 */
#include "weapons/BowController.h"

#include "framework/SimplePool.h"
#include "framework/TransformExtension.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/IBullet.h"
#include "weapons/WeaponUtil.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
constexpr Color kHighlightTint{1, 86.0f / 255.0f, 0, 1};
}  // namespace

void BowController::DescribeType(ComponentTypeBuilder<BowController>& t) { t.Base<BaseObjectController>(); }

void BowController::Awake() {
    BaseObjectController::Awake();
    arrowPrefab = WeaponUtil::LoadPrefab(ArrowName(), gameObject()->name);
    trPointSpawn = TransformExtension::FindTransformRecursive(transform(), "pointSpawnArrow");
    if (Transform* p = trPointSpawn.Get()) defEulerZPointSpawnbullet = p->localRotationZ();
    animator = gameObject()->GetComponent<Animator>();
    soundSpawnArrow = gameObject()->GetComponent<AudioSource>();
    mainSprite = gameObject()->GetComponent<SpriteRenderer>();
    if (!mainSprite)
        if (Transform* child = transform()->Find("mainSprite"))
            mainSprite = child->gameObject()->GetComponent<SpriteRenderer>();
}

void BowController::Active() {
    if (WeaponUtil::IsPaused()) return;
    // Starts the draw from its beginning, so calling again before the release restarts the clip
    // and puts off its event.
    if (Animator* a = animator.Get()) a->Play("Attack", 0, 0);
}

void BowController::OnAnimationEvent(const std::string& function) {
    if (function == "SpawnArrow") SpawnArrow();
}

void BowController::SpawnArrow() {
    // Tested again because a pause may have begun between the start of the draw and this event.
    if (WeaponUtil::IsPaused()) return;
    Transform* point = trPointSpawn.Get();
    if (!arrowPrefab || !point) return;  // reported when the template was loaded
    GameObject* arrow = SimplePool::Spawn(arrowPrefab, point->position(), point->rotationZ());
    if (!arrow) return;
    lastArrow = arrow;
    int layer = gameObject()->layer();
    // The x scale is passed with its sign, so -1 sends the arrow the opposite way from 1. Only a
    // human team layer is passed for exclusion, otherwise -1; the bow itself is in the exclusion
    // list either way.
    if (auto* b = arrow->GetComponent<IBullet>())
        b->StartMove(damage, transform()->localScale().x, WeaponUtil::IsTeamHumanLayer(layer) ? layer : -1,
                     {Ref<GameObject>(gameObject())});
    // A pooled arrow may still carry the layer of its last shooter, so the layer is set on every
    // shot.
    TransformExtension::ChangeLayerChilds(arrow->transform(), layer);
    if (AudioSource* s = soundSpawnArrow.Get()) s->Play();
    ++arrowsShot_;
}

void BowController::ShowHighLight(Color colorOverlay) {
    BaseObjectController::ShowHighLight(colorOverlay);
    if (SpriteRenderer* r = mainSprite.Get()) r->color = kHighlightTint;
}

void BowController::HideHighLight() {
    BaseObjectController::HideHighLight();
    // Resets to white rather than to a saved colour, so the sprite is expected to be untinted when
    // not highlighted.
    if (SpriteRenderer* r = mainSprite.Get()) r->color = Color{1, 1, 1, 1};
}

}  // namespace Tumbleworks
