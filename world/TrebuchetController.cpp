/*
 * Throws a stone from an animation event. Active only starts the clip; when the clip reports
 * "SpawnProjectile", the method of that name creates the stone, registers it with the playfield,
 * looks for a target and gives the body the velocity that LaunchVelocity works out. The sign of
 * the x scale is the facing, both for choosing a target and for the default throw.
 */
#include "world/TrebuchetController.h"

#include <cmath>

#include "framework/GameMgr.h"
#include "framework/PrefabsMgr.h"
#include "framework/TransformExtension.h"
#include "platform/assets/Instantiator.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/GameplayMgr.h"
#include "world/ExplosionBlast.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void TrebuchetController::Awake() {
    BaseVehicleController::Awake();
    trPointSpawnProjectile = TransformExtension::FindTransformRecursive(transform(), "stone");
    maxVelocity = ExplosionBlast::Para(objectID, 2);
    timeFly = ExplosionBlast::Para(objectID, 3);
    mAnimator = gameObject()->GetComponent<Animator>();
}

void TrebuchetController::CreateMainHighlightObject() {
    std::vector<SpriteRenderer*> sprites{gameObject()->GetComponent<SpriteRenderer>()};
    if (Transform* c = TransformExtension::FindTransformRecursive(transform(), "column"))
        sprites.push_back(c->gameObject()->GetComponent<SpriteRenderer>());
    // The null test drops a root or column without a SpriteRenderer. Overlays start hidden and
    // wait for ShowHighLight.
    for (SpriteRenderer* r : sprites)
        if (GameObject* h = r ? CreateHighLightSprite(r) : nullptr) {
            h->SetActive(false);
            highlightObjects.emplace_back(h);
        }
}

void TrebuchetController::Active() {
    BaseVehicleController::Active();
    // A throw in progress goes on.
    if (Animator* a = mAnimator.Get(); a && !(a->IsInState("Attack") && !a->finished())) a->Play("Attack", 0, 0);
    // Cleared last, so the flag ends up off whatever the base call did to it.
    dictStatusActions.Set(ActionObjectType::Active, false);
}

void TrebuchetController::Pin(bool isPin) {
    BaseVehicleController::Pin(isPin);
    // Speed 0 holds a throw in mid-swing, its release event included; unpinning lets it go on from
    // there.
    if (Animator* a = mAnimator.Get()) a->speed = isPin ? 0.0f : 1.0f;
}

void TrebuchetController::ShowHighLight(Color colorOverlay) {
    for (auto& h : highlightObjects)
        if (GameObject* g = h.Get()) {
            g->SetActive(true);
            if (auto* r = g->GetComponent<SpriteRenderer>()) r->color = colorOverlay;
        }
}

void TrebuchetController::HideHighLight() {
    for (auto& h : highlightObjects)
        if (GameObject* g = h.Get()) g->SetActive(false);
}

void TrebuchetController::OnAnimationEvent(const std::string& function) {
    if (function == "SpawnProjectile") SpawnProjectile();
}

Vector2 TrebuchetController::LaunchVelocity(std::optional<float> dxToTarget) const {
    bool right = transform()->localScale().x > 0;
    float t = timeFly > 0 ? timeFly : 1;
    // Distance over time fixes the horizontal part, and the vertical part takes what is left of
    // maxVelocity. With maxVelocity 10, timeFly 1.5 and a target at 9, vx is 6 and vy is sqrt(100
    // - 36) = 8; a target at -9 gives -6 and the same 8.
    float vx = dxToTarget ? *dxToTarget / t : (right ? kDefaultThrow : -kDefaultThrow) / t;
    // A flight time too short for the way: the stone goes flat rather than taking a root of a
    // negative number.
    float rest = maxVelocity * maxVelocity - vx * vx;
    // In the flat case vx is not cut, so the speed can exceed maxVelocity: 12 units in 1 s against
    // a maxVelocity of 10 gives {12, 0}.
    return {vx, rest > 0 ? std::sqrt(rest) : 0.0f};
}

GameObject* TrebuchetController::SpawnProjectile() {
    GameMgr* game = GameMgr::instance;
    auto prefab = game && game->prefabMgr ? game->prefabMgr->GetPrefab(PrefabName::StoneProjectile) : nullptr;
    Transform* point = trPointSpawnProjectile.Get();
    if (!prefab || !point) return nullptr;
    GameObject* stone = Instantiator::Instantiate(*prefab, point->position(), 0);
    if (!stone) return nullptr;
    GameplayMgr* field = GameplayMgr::Current();
    if (field) field->AddObjectToList(stone, PrefabKey(PrefabName::StoneProjectile));
    float s = std::fabs(transform()->localScale().x);
    // The stone takes the machine's size but not its flip.
    stone->transform()->SetLocalScale({s, s, s});
    Rigidbody2D* body = stone->GetComponent<Rigidbody2D>();
    if (body) body->SetAngularVelocity(Random::Range(-25.0f, 25.0f));
    Transform* target =
        field ? field->FindNearestLiveObject(transform(), kRange, static_cast<const GameObject*>(nullptr), true, true)
              : nullptr;
    std::optional<float> dx;
    if (target) {
        Vector3 me = transform()->position(), at = target->position();
        bool right = transform()->localScale().x > 0;
        bool inFront = right ? at.x > me.x : at.x < me.x;
        float d = std::hypot(at.x - me.x, at.y - me.y);
        // The range test uses the straight distance, the throw only the horizontal one: a target 3
        // across and 4 up is 5 away, passes, and gives dx 3. If the nearest one fails the test no
        // other is tried, and the empty dx selects the default throw.
        if (inFront && d < kRange && d > kMinRange) dx = at.x - me.x;
    }
    if (body) body->SetVelocity(LaunchVelocity(dx));
    return stone;
}

}  // namespace Tumbleworks
