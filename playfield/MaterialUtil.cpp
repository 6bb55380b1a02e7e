#include "playfield/MaterialUtil.h"

#include <stdexcept>

#include "framework/AudioMgr.h"
#include "framework/GameDataMgr.h"
#include "framework/GameMgr.h"
#include "framework/PrefabsMgr.h"
#include "framework/SimplePool.h"
#include "framework/UltilsFuntion.h"
#include "platform/core/GameObject.h"
#include "platform/core/Invariant.h"
#include "platform/core/Log.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/routine/Routines.h"
#include "platform/tween/Tweens.h"
#include "playfield/GameplayMgr.h"
#include "playfield/IUIGameplay.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

float MaterialUtil::ContactImpulse(const Collision2D& collision) {
    return UltilsFuntion::ComputeTotalImpulse(collision).Magnitude();
}

float MaterialUtil::Para(ObjectID id, int index) {
    GameMgr* game = GameMgr::instance;
    const GameDataMgr::DataItem* row = game && game->gameDataMgr ? game->gameDataMgr->FindDataItem(id) : nullptr;
    const std::string* text = nullptr;
    if (row) text = index == 1 ? &row->para1 : index == 2 ? &row->para2 : index == 3 ? &row->para3 : nullptr;
    std::optional<float> value = text ? Invariant::ParseFloat(*text) : std::nullopt;
    if (!value) {
        Log::Warning("MaterialUtil: item " + EnumName(id) + " has no number in para" + std::to_string(index));
        return 0;
    }
    return *value;
}

void MaterialUtil::StartLoop(TweenHandle& loop, Object* owner, std::function<void()> tick) {
    KillLoop(loop);
    loop =
        Tweens::Delay(kLoopPeriod, std::move(tick)).SetEase(Ease::Linear).SetLoops(-1).SetTarget(owner).BindTo(owner);
}

void MaterialUtil::KillLoop(TweenHandle& loop) {
    Tweens::Kill(loop);
    loop = {};
}

namespace {
/// A body switched on now has its shapes and mass only once a physics step has synced it: an
/// impulse before that acts on a massless stand-in and is lost. A break inside a step's contact
/// callbacks resumes after that same step, hence two.
Routine PushAfterStep(Ref<Rigidbody2D> body, Vector2 impulse) {
    co_await WaitForFixedStep();
    co_await WaitForFixedStep();
    if (Rigidbody2D* b = body.Get()) b->AddForce(impulse, ForceMode2D::Impulse);
}
}  // namespace

void MaterialUtil::ReleasePieces(Transform* container, const std::function<Vector2()>& push) {
    if (!container) return;
    container->gameObject()->SetActive(true);
    GameplayMgr* field = GameplayMgr::Current();
    // Loose pieces are placed objects of their own: on the broken object's layer they lie on the
    // ground and on each other as a heap instead of sinking through one another.
    Transform* owner = container->parent();
    const int layer = owner ? owner->gameObject()->layer() : -1;
    for (int i = container->childCount() - 1; i >= 0; --i) {
        Transform* piece = container->GetChild(i);
        if (!piece) continue;
        GameObject* g = piece->gameObject();
        if (field) field->AddObjectToList(g, std::nullopt);
        if (layer >= 0) g->SetLayerRecursively(layer);
        g->SetActive(true);
        Vector2 impulse = push();
        piece->SetParent(nullptr, true);
        if (auto* body = g->GetComponent<Rigidbody2D>()) Routines::Start(g, PushAfterStep(body, impulse));
    }
}

void MaterialUtil::HidePanelsIfSelected(const GameObject* obj) {
    GameplayMgr* field = GameplayMgr::Current();
    if (field && obj && field->objectSelected.Get() == obj) IUIGameplay::Current().HideAllMenuControll();
}

GameObject* MaterialUtil::SpawnEffect(PrefabKey key, Vector3 position, float rotationZ,
                                      std::optional<Vector3> localScale) {
    GameMgr* game = GameMgr::instance;
    if (!game || !game->prefabMgr) return nullptr;
    std::shared_ptr<const Template> prefab;
    try {
        prefab = game->prefabMgr->GetPrefab(key);
    } catch (const std::invalid_argument& e) {
        Log::Error(std::string("MaterialUtil: ") + e.what());
        return nullptr;
    }
    GameObject* effect = SimplePool::Spawn(prefab, position, rotationZ);
    if (effect && localScale) effect->transform()->SetLocalScale(*localScale);
    return effect;
}

void MaterialUtil::PlayBreakSound(SoundID sound) {
    GameMgr* game = GameMgr::instance;
    if (game && game->audioMgr) game->audioMgr->PlaySound(sound, true);
}

}  // namespace Tumbleworks
