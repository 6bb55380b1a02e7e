/*
 * Turns an activation into a one-time burst of pooled sheep, with the animation clip deciding the
 * moment. Awake loads the count and force settings, Active starts the clip, and the clip's
 * "Explosion" event comes back through OnAnimationEvent to release the sheep. The burst ends by
 * returning the bomb to its pool, so OnEnable has to re-arm it for the next life.
 */
#include "world/SheepBombController.h"

#include <cmath>

#include "framework/GameMgr.h"
#include "framework/PrefabsMgr.h"
#include "framework/SimplePool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody2D.h"
#include "playfield/GameplayMgr.h"
#include "world/ExplosionBlast.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void SheepBombController::DescribeType(ComponentTypeBuilder<SheepBombController>& t) { t.Base<BaseObjectController>(); }

void SheepBombController::Awake() {
    BaseObjectController::Awake();
    mAnimator = gameObject()->GetComponent<Animator>();
    minWoolSheep = static_cast<int>(ExplosionBlast::Para(objectID, 1));
    maxWoolSheep = static_cast<int>(ExplosionBlast::Para(objectID, 2));
    maxForceSpawnWool = ExplosionBlast::Para(objectID, 3);
}

void SheepBombController::PlayIdle() {
    // The random start offset keeps several bombs from idling in step.
    if (Animator* a = mAnimator.Get()) a->Play("Idle", 0, Random::Range(0.0f, 1.0f));
}

void SheepBombController::OnEnable() {
    BaseObjectController::OnEnable();
    // A pooled bomb keeps its fields between lives; left true, this flag would make a reused bomb
    // ignore its burst event.
    burst_ = false;
    PlayIdle();
}

void SheepBombController::Active() {
    BaseObjectController::Active();
    if (Animator* a = mAnimator.Get()) a->Play("Active", 0, 0);
}

void SheepBombController::Deactive() {
    BaseObjectController::Deactive();
    PlayIdle();
}

void SheepBombController::OnAnimationEvent(const std::string& function) {
    if (function == "Explosion") Explosion();
}

int SheepBombController::CountSheep() const {
    // With 3 and 6 this yields 3, 4 or 5. A maximum below the minimum also falls back to the
    // minimum, so Range gets no reversed bounds.
    return maxWoolSheep > minWoolSheep ? Random::Range(minWoolSheep, maxWoolSheep) : minWoolSheep;
}

void SheepBombController::Explosion() {
    if (burst_) return;
    burst_ = true;
    GameMgr* game = GameMgr::instance;
    GameplayMgr* field = GameplayMgr::Current();
    auto prefab = ExplosionBlast::LoadEffect(PrefabName::WoolSheep);
    Vector3 c3 = transform()->position();
    Vector2 centre{c3.x, c3.y};
    int n = CountSheep();
    for (int i = 0; prefab && game && i < n; ++i) {
        Vector2 at = centre + Random::InsideUnitCircle() * 0.5f;
        GameObject* sheep = SimplePool::Spawn(prefab, {at.x, at.y, 0}, 0);
        if (!sheep) continue;
        if (field) field->AddObjectToList(sheep, std::nullopt);
        float size = Random::Range(0.65f, 1.0f);
        sheep->transform()->SetLocalScale({size, size, size});
        Vector2 d = at - centre;
        float len = d.Magnitude();
        // The spawn offset doubles as the throw direction. A sheep almost exactly at the centre
        // has none, so it starts at rest instead of dividing by a near-zero length.
        Vector2 dir = len < 0.00001f ? Vector2{} : d * (1 / len);
        if (auto* body = sheep->GetComponent<Rigidbody2D>())
            body->SetVelocity(dir * (Random::Range(0.5f, 0.9f) * maxForceSpawnWool));
    }
    if (field) field->RemoveObjectToList(gameObject());
    SimplePool::Despawn(gameObject());
}

}  // namespace Tumbleworks
