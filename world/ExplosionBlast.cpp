/*
 * Finds the colliders around a point, damages and pushes those that fit the body rule, and gives
 * explosives their shared helpers for effects and item numbers. Within a blast each collider is
 * damaged first and pushed afterwards, if it survived. The helpers answer missing data with null
 * or 0 instead of failing, so callers can use the results directly.
 */
#include "world/ExplosionBlast.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "framework/EnumNames.h"
#include "framework/GameDataMgr.h"
#include "framework/GameMgr.h"
#include "framework/LayermaskConfig.h"
#include "framework/PrefabsMgr.h"
#include "framework/RigiBody2DExtension.h"
#include "framework/SimplePool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Invariant.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "playfield/IDamage.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void ExplosionBlast::Apply(const GameObject* self, const Params& p, BodyRule rule,
                           const std::function<void(Collider2D*)>& after) {
    std::vector<Collider2D*> found;
    Physics2D::OverlapCircleAll(p.centre, p.radius, found, LayermaskConfig::maskCanSelect);
    // Ref each first: a damage may destroy or disable what comes later in the list.
    std::vector<Ref<Collider2D>> colliders(found.begin(), found.end());
    for (const Ref<Collider2D>& ref : colliders) {
        Collider2D* c = ref.Get();
        if (!c) continue;
        GameObject* object = c->gameObject();
        // Own skips a child collider whose body sits on a parent; Attached accepts it.
        if (rule == BodyRule::Own ? !object->GetComponent<Rigidbody2D>() : !c->attachedRigidbody()) continue;
        if (object == self) continue;
        if (auto* d = object->GetComponent<IDamage>()) {
            Vector3 at = object->transform()->position();
            float dist = Vector2::Distance(p.centre, {at.x, at.y});
            // The distance runs to the object's position, which can lie outside the circle though
            // its collider reaches in; the clamp keeps that damage at 0, not negative. With damage
            // 100 and radius 4, a distance of 1 gives 75. A zero radius gives no damage.
            float t = p.radius > 0 ? std::clamp(dist / p.radius, 0.0f, 1.0f) : 1.0f;
            d->TakeDamage(p.damage * (1 - t), p.centre, SourceTakeDamage::Explosion);
        }
        // Looked up again because TakeDamage may have destroyed the collider or removed its body.
        Collider2D* still = ref.Get();
        if (!still || !still->attachedRigidbody()) continue;
        RigiBody2DExtension::AddExplosionForce(still->attachedRigidbody(), p.maxForce, p.radius, p.centre,
                                               {0, p.upwardForce}, ForceMode2D::Force);
        if (after) after(still);
    }
}

std::shared_ptr<const Template> ExplosionBlast::LoadEffect(PrefabName name) {
    GameMgr* game = GameMgr::instance;
    // The managers may not exist yet, in which case there is simply no effect.
    if (!game || !game->prefabMgr) return nullptr;
    try {
        return game->prefabMgr->GetPrefab(name);  // a missing resource logs itself
    } catch (const std::invalid_argument&) {
        Log::Error("explosive: no template " + EnumName(name));
        return nullptr;
    }
}

void ExplosionBlast::SpawnEffect(const std::shared_ptr<const Template>& effect, Vector2 at, float s) {
    // A null effect is allowed, so the result of LoadEffect can be passed on unchecked.
    if (!effect) return;
    if (GameObject* fx = SimplePool::Spawn(effect, {at.x, at.y, 0}, 0)) fx->transform()->SetLocalScale({s, s, s});
}

float ExplosionBlast::Para(ObjectID id, int index) {
    GameMgr* game = GameMgr::instance;
    const GameDataMgr::DataItem* row = game && game->gameDataMgr ? game->gameDataMgr->FindDataItem(id) : nullptr;
    // index counts from 1, and anything outside 1 to 5 reads as 0.
    if (!row || index < 1 || index > 5) return 0;
    const std::string* texts[] = {&row->para1, &row->para2, &row->para3, &row->para4, &row->para5};
    // An empty text counts as not set and gives 0 without a warning.
    if (texts[index - 1]->empty()) return 0;
    // Infinity and NaN parse as floats but are refused, since they would spread through forces and
    // timers.
    if (auto v = Invariant::ParseFloat(*texts[index - 1]); v && std::isfinite(*v)) return *v;
    Log::Warning("explosive " + EnumName(id) + ": para" + std::to_string(index) + " is not a number");
    return 0;
}

}  // namespace Tumbleworks
