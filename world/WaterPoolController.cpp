/*
 * Shows, fills and empties a pool of liquid by switching and scaling its parent object. A click on
 * a liquid item activates the parent of the matching pool and hides the others; becoming active
 * resets the level to zero, and slider events then raise it through SetLevel. Objects entering the
 * trigger may splash at the surface and are then passed to React, which derived liquids can
 * override. The parent's active flag and y scale are the only record of the state.
 */
#include "world/WaterPoolController.h"

#include <cmath>

#include "framework/GameEvents.h"
#include "framework/GameMgr.h"
#include "framework/PrefabsMgr.h"
#include "framework/SimplePool.h"
#include "framework/TransformExtension.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "playfield/IGeneralObject.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void WaterPoolController::DescribeType(ComponentTypeBuilder<WaterPoolController>&) {}

// Without a parent this is null, and showing, hiding and level changes then do nothing.
GameObject* WaterPoolController::LevelObject() const {
    Transform* parent = transform()->parent();
    return parent ? parent->gameObject() : nullptr;
}

// Water is the fallback, so a pool with neither the Acid nor the Lava tag answers to the water
// item.
ObjectID WaterPoolController::LevelItem() const {
    const GameObject* g = gameObject();
    if (g->CompareTag("Acid")) return ObjectID::LevelAcid;
    if (g->CompareTag("Lava")) return ObjectID::LevelLava;
    return ObjectID::LevelWater;
}

// Subscribing here rather than in OnEnable keeps a hidden pool listening, which it must do to be
// shown again by a click.
void WaterPoolController::Awake() {
    if (Transform* t = TransformExtension::FindTransformRecursive(transform(), "pointSurface")) trSurfacePoint = t;
    if (GameMgr* game = GameMgr::instance; game && game->gameEvents) {
        clickItem_ = game->gameEvents->onClickItem.Add([this](ObjectID id) { OnClickItem(id); });
        changeLevel_ = game->gameEvents->onChangeLevelLiquid.Add([this](float v) { ChangeLevelLiquid(v); });
    }
}

// The handlers capture this, so they have to be removed before the object is gone. The manager is
// checked again because it may have been destroyed first.
void WaterPoolController::OnDestroy() {
    if (GameMgr* game = GameMgr::instance; game && game->gameEvents) {
        game->gameEvents->onClickItem.Remove(clickItem_);
        game->gameEvents->onChangeLevelLiquid.Remove(changeLevel_);
    }
}

// Every liquid starts hidden.
void WaterPoolController::Start() {
    if (GameObject* level = LevelObject()) level->SetActive(false);
}

// Shown, it is empty: it rises only when the slider moves.
void WaterPoolController::OnEnable() { SetLevel(0); }

// The scale belongs to the parent and the trigger to this object, so the trigger shrinks with its
// parent. Level 0 disables the trigger and then flattens the pool; level 0.5 sets the scale and
// then enables it.
void WaterPoolController::SetLevel(float level) {
    GameObject* g = LevelObject();
    if (!g) return;
    // The trigger goes off before it would shrink to nothing, and on once it has a size again.
    auto* trigger = gameObject()->GetComponent<Collider2D>();
    if (trigger && level <= kEmptyLevel) trigger->SetEnabled(false);
    Vector3 s = g->transform()->localScale();
    g->transform()->SetLocalScale({s.x, level, s.z});
    if (trigger && level > kEmptyLevel) trigger->SetEnabled(true);
}

void WaterPoolController::OnClickItem(ObjectID id) {
    // Other items leave the liquids as they are; without this test, picking any of them would hide
    // every pool.
    if (id != ObjectID::LevelWater && id != ObjectID::LevelAcid && id != ObjectID::LevelLava) return;
    if (GameObject* level = LevelObject()) level->SetActive(id == LevelItem());
}

void WaterPoolController::ChangeLevelLiquid(float level) {
    GameObject* g = LevelObject();
    // Hidden pools get the slider event too and must ignore it, or their triggers would be
    // switched back on.
    if (!g || !g->activeSelf()) return;
    SetLevel(level);
}

void WaterPoolController::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    GameObject* g = other->gameObject();
    Vector3 own = g->transform()->position();
    Vector2 q = other->ClosestPoint({own.x, own.y});
    if (Transform* surface = trSurfacePoint.Get()) {
        float y = surface->position().y;
        // With the surface at y 2, a contact at 2.2 splashes and one at 1.5, already deep inside,
        // does not. The effect takes the contact's x but the surface's y, so it sits on the liquid
        // line.
        if (std::abs(q.y - y) < kSplashDistance)
            if (GameMgr* game = GameMgr::instance; game && game->prefabMgr)
                if (auto prefab = game->prefabMgr->GetPrefab(SplashEffect()))
                    SimplePool::Spawn(prefab, Vector3{q.x, y, 0}, 0);
    }
    // Runs whether or not there was a splash, so an object entering from the side or below is
    // affected too.
    React(g);
}

void WaterPoolController::React(GameObject* other) {
    if (auto* general = other->GetComponent<IGeneralObject>()) general->StopBurn();
}

}  // namespace Tumbleworks
