/*
 * Gives single-part creatures their common life: commands, bleeding, resizing, gravity and death.
 * Awake caches the components and records the starting mass and scale, which Resize and Clear
 * build on, so it has to run first. Commands record their state in dictStatusActions and then,
 * while the creature lives, call the StartMove, StopMove and StartAttackLoop of the derived class.
 * Dead sets isDied, which closes that path.
 */
#include "humans/BaseCreatureController.h"

#include <algorithm>
#include <cmath>

#include "framework/GameDataMgr.h"
#include "framework/GameMgr.h"
#include "framework/LayermaskConfig.h"
#include "framework/PrefabsMgr.h"
#include "framework/SimplePool.h"
#include "framework/TransformExtension.h"
#include "humans/HumanController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/tween/Tweens.h"
#include "playfield/GameplayMgr.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
/// A splash is a stain on a surface: none is left hanging in the air.
constexpr float kSplashReach = 0.3f;

// Turns channels from 0 to 255 into the 0 to 1 range of Color, so 255 becomes 1.
Color Rgba(int r, int g, int b, int a) { return Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
}  // namespace

void BaseCreatureController::Awake() {
    mRigidbody2D = gameObject()->GetComponent<Rigidbody2D>();
    defCollider2D = gameObject()->GetComponent<Collider2D>();
    dictStatusActions = {};
    for (ActionObjectType a :
         {ActionObjectType::Active, ActionObjectType::AutoAttack, ActionObjectType::Freeze, ActionObjectType::SetTeam,
          ActionObjectType::Record, ActionObjectType::CameraFollow, ActionObjectType::Walk, ActionObjectType::Sit,
          ActionObjectType::Crawl, ActionObjectType::Resize, ActionObjectType::ChangeGravity})
        dictStatusActions.Set(a, false);
    mAnimator = gameObject()->GetComponent<Animator>();
    CreatureTextureBreakable();
    if (mSprite) CreateHighlight(*mSprite);
    if (Transform* circle = TransformExtension::FindTransformRecursive(transform(), "goRangeAttack"))
        goRangeAttack = circle->gameObject();
    currentRadiusAutoAttack = kDefaultRadius;
    GameMgr* game = GameMgr::instance;
    // Without a game manager, a data manager or a matching row, initMass keeps its default of 1.
    if (const auto* row = game && game->gameDataMgr ? game->gameDataMgr->FindDataItem(RowId()) : nullptr)
        initMass = row->mass;
    if (Rigidbody2D* body = mRigidbody2D.Get()) body->SetMass(initMass);
    // The sign of x is kept too, so Clear also brings back the starting facing.
    initScale = transform()->localScale();
}

void BaseCreatureController::OnDisable() {
    Tweens::Kill(tweenAutoAttack);
    isLostControll = false;
    // The marks come from a pool and go back to it. Emptying the list lets the creature bleed a
    // full set of marks when it is enabled again.
    for (auto& mark : bloodEffects)
        if (GameObject* g = mark.Get(); g && !g->IsDestroying()) SimplePool::Despawn(g);
    bloodEffects.clear();
}

Vector3 BaseCreatureController::GetRandomPosBody() { return transform()->position(); }

void BaseCreatureController::PlayState(const char* state) {
    if (Animator* a = mAnimator.Get()) a->Play(state, 0, 0);
}

void BaseCreatureController::Dead() {
    if (isDied) return;
    TransformExtension::ChangeLayerChilds(transform(), Layers::NameToLayer(LayermaskConfig::Layer_TriggerGround));
    // Set before the hooks run, so a call to Dead from inside them returns at once. StopMove is
    // called directly because RunAnimWalk only records its state once isDied is true.
    isDied = true;
    StopMove();
    Tweens::Kill(tweenAutoAttack);
    PlayState("Dead");
    OnDead();
}

void BaseCreatureController::BleedingEffect(Vector2 posTrigger, int radius, float hardness) {
    // Hardness 0 gives alpha 50, 0.5 gives 140, and 1 or more gives 230. The clamp applies to the
    // alpha alone; the texture call gets hardness as it came.
    const int alpha = static_cast<int>(50 + 180 * std::clamp(hardness, 0.0f, 1.0f));
    ApplyEffectToTexture(posTrigger, Rgba(179, 255, 0, alpha), radius, hardness);
    // The wound in the creature's own space, so a mark placed there moves, turns and scales with
    // it.
    Vector3 local = transform()->InverseTransformPoint({posTrigger.x, posTrigger.y, 0});
    // Lost marks are dropped before counting, so they do not use up the limit and the random pick
    // below finds a live one.
    std::erase_if(bloodEffects, [](const Ref<GameObject>& m) { return !m.Get() || m->IsDestroying(); });
    GameMgr* game = GameMgr::instance;
    PrefabsMgr* prefabs = game ? game->prefabMgr.get() : nullptr;
    if (static_cast<int>(bloodEffects.size()) < kMaxBloodMarks) {
        std::shared_ptr<const Template> prefab;
        // A missing prefab is logged and leaves prefab empty; the rest of the bleed still goes on.
        try {
            prefab = prefabs ? prefabs->GetPrefab(PrefabName::BloodGreenEffect) : nullptr;
        } catch (const std::invalid_argument&) {
            Log::Error("BaseCreatureController: no green blood");
        }
        if (GameObject* mark = prefab ? SimplePool::Spawn(prefab, transform()->position()) : nullptr) {
            mark->transform()->SetParent(transform());
            mark->transform()->SetLocalPosition({local.x, local.y, 0});
            bloodEffects.emplace_back(mark);
        }
    } else if (GameObject* mark = bloodEffects[static_cast<size_t>(Random::Range(0, kMaxBloodMarks))].Get()) {
        mark->transform()->SetLocalPosition({local.x, local.y, 0});
    }
    // Comes before the early returns below, so the derived class hears of a bleed in mid-air as
    // well.
    OnBleed();
    if (!Physics2D::OverlapCircle(posTrigger, kSplashReach, LayermaskConfig::maskGround)) return;
    auto splash = prefabs ? prefabs->GetRandomBloodSplash() : nullptr;
    if (!splash) return;
    // The splash is not parented to the creature or listed in bloodEffects, so it stays where it
    // landed when the creature moves or is disabled.
    GameObject* g =
        SimplePool::Spawn(splash, {posTrigger.x, posTrigger.y, 0}, static_cast<float>(Random::Range(0, 360)));
    if (!g) return;
    const float s = Random::Range(0.6f, 1.0f);
    g->transform()->SetLocalScale({s, s, s});
}

void BaseCreatureController::RunAnimSit(bool isActive) { dictStatusActions.Set(ActionObjectType::Sit, isActive); }

void BaseCreatureController::RunAnimWalk(bool isActive) {
    dictStatusActions.Set(ActionObjectType::Walk, isActive);
    if (isDied) return;
    if (isActive) StartMove();
    else StopMove();
}

void BaseCreatureController::AutoAttack(bool isActive) {
    dictStatusActions.Set(ActionObjectType::AutoAttack, isActive);
    if (isDied) return;
    if (!isActive) {
        RunAnimWalk(false);
        Tweens::Kill(tweenAutoAttack);
        return;
    }
    if (GameObject* circle = goRangeAttack.Get()) circle->SetActive(true);
    RunAnimWalk(true);
    // The old loop is killed before a new one starts, so switching on twice does not leave two
    // loops attacking.
    Tweens::Kill(tweenAutoAttack);
    StartAttackLoop();
}

Transform* BaseCreatureController::SearchHuman() const {
    GameplayMgr* field = GameplayMgr::Current();
    return field ? field->FindNearestHuman(transform(), currentRadiusAutoAttack) : nullptr;
}

// A negative product means the target lies on the side away from the facing. With the creature at
// x 5, scale 1 and the target at 2, it is -3 and the creature flips; equal x gives 0 and no flip.
void BaseCreatureController::FaceTowards(const Transform& target) {
    if ((target.position().x - transform()->position().x) * transform()->localScale().x < 0) Flip();
}

void BaseCreatureController::Flip() {
    Vector3 s = transform()->localScale();
    transform()->SetLocalScale({-s.x, s.y, s.z});
}

void BaseCreatureController::Pin(bool isPin) {
    BaseBodyPartController::Pin(isPin);
    // Speed 0 holds the current animation frame, and unpinning plays on from it.
    if (Animator* a = mAnimator.Get()) a->speed = isPin ? 0 : 1;
}

void BaseCreatureController::Resize(float scale) {
    // NaN or infinity would otherwise spread into the transform and the body's mass.
    if (!std::isfinite(scale)) {
        Log::Warning("BaseCreatureController: resize refused: not a number");
        return;
    }
    // Keeps the facing: scale 2 on a creature facing left gives x -2 and y 2.
    const float x = transform()->localScale().x < 0 ? -scale : scale;
    transform()->SetLocalScale({x, scale, 1});
    // The mass is taken from initMass, so repeated resizes do not multiply: mass 3 at scale 2 is 6
    // each time. With gravity off, the mass set by TurnOffGravityScale is left alone.
    if (!isOffGravity)
        if (Rigidbody2D* body = mRigidbody2D.Get()) body->SetMass(initMass * scale);
}

void BaseCreatureController::Clear() {
    dictStatusActions.SetAllFalse();
    transform()->SetLocalScale(initScale);
    if (Rigidbody2D* body = mRigidbody2D.Get()) {
        body->SetGravityScale(1);
        body->SetMass(initMass);
    }
}

// Saves the current gravity and mass for TurnOnGravityScale to put back, so the two calls belong
// in pairs.
void BaseCreatureController::TurnOffGravityScale() {
    isOffGravity = true;
    if (Rigidbody2D* body = mRigidbody2D.Get()) {
        cacheGravity = body->gravityScale();
        cacheMass = body->mass();
        body->SetGravityScale(0);
        body->SetMass(1);
    }
}

void BaseCreatureController::TurnOnGravityScale() {
    isOffGravity = false;
    if (Rigidbody2D* body = mRigidbody2D.Get()) {
        body->SetGravityScale(cacheGravity);
        body->SetMass(cacheMass);
    }
}

// One number sets both the search radius of SearchHuman and the circle's scale, so the two change
// together.
void BaseCreatureController::ChangeRangeAttack(float radius) {
    currentRadiusAutoAttack = radius;
    if (GameObject* circle = goRangeAttack.Get()) {
        circle->transform()->SetLocalScale({radius, radius, radius});
        if (auto* a = circle->GetComponent<Animator>()) a->Play("Show", 0, 0);
    }
}

// Brings the circle in line with the recorded auto attack state.
void BaseCreatureController::CheckAutoAttack() {
    if (GameObject* circle = goRangeAttack.Get())
        circle->SetActive(dictStatusActions.Get(ActionObjectType::AutoAttack));
}

}  // namespace Tumbleworks
