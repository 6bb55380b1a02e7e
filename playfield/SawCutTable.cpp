/*
 * Keeps one entry for each contact a running saw is cutting, found by the contact's id. Enter
 * starts the effect and the repeating damage, Stay refreshes the point that damage uses, and Exit
 * or EndAll stops both. The tick looks its entry up by id on each run, so it does nothing once the
 * entry is gone. EndAll also remembers the ids it ended, so that a later Exit for the same contact
 * does not tell the object again.
 */
#include "playfield/SawCutTable.h"

#include <string>

#include "framework/GameMgr.h"
#include "framework/PrefabsMgr.h"
#include "framework/SimplePool.h"
#include "framework/TagConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "playfield/IDamage.h"
#include "playfield/IGeneralObject.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
// Null covers both a missing manager and a name without a template; the exception becomes a log
// line, so the cut goes on without an effect.
std::shared_ptr<const Template> LoadEffect(PrefabName name) {
    GameMgr* game = GameMgr::instance;
    if (!game || !game->prefabMgr) return nullptr;
    try {
        return game->prefabMgr->GetPrefab(name);  // a missing resource logs itself
    } catch (const std::invalid_argument&) {
        Log::Error(std::string("saw: no template ") + EnumName(name));
        return nullptr;
    }
}

// No value means no effect is shown; damage and ticks in Enter do not depend on it.
std::optional<PrefabName> EffectOf(MaterialType material, bool snowEffect) {
    switch (material) {
        case MaterialType::Meat:
            return PrefabName::BloodSplash;
        case MaterialType::Plastic:
            return PrefabName::PlasticSparkLoop;
        case MaterialType::Wood:
            return PrefabName::WoodSparkLoop;
        case MaterialType::Metal:
            return PrefabName::MetalSparkLoop;
        case MaterialType::Concrete:
            return PrefabName::BrickSparkLoop;
        case MaterialType::Snow:
            if (!snowEffect) return std::nullopt;
            return PrefabName::SnowSparkLoop;
        default:
            return std::nullopt;
    }
}
}  // namespace

// The collider's own object wins when it carries IGeneralObject. Otherwise the attached body's
// object is taken, so a child collider stands for the object that moves it.
GameObject* SawCutTable::OwnerOf(const Collision2D& collision) {
    Collider2D* c = collision.collider;
    if (!c) return collision.gameObject;
    GameObject* g = c->gameObject();
    if (g->GetComponent<IGeneralObject>()) return g;
    if (Rigidbody2D* body = c->attachedRigidbody()) return body->gameObject();
    return g;
}

// Here otherCollider is the saw's side of the contact and collider the touched side.
bool SawCutTable::IsSawContact(const Collision2D& collision) {
    return collision.otherCollider && collision.otherCollider->gameObject()->CompareTag(TagConfig::Saw);
}

void SawCutTable::Enter(Collision2D& collision, GameObject* saw, Object* owner, float damage, float tickSeconds) {
    if (!IsSawContact(collision)) return;
    GameObject* other = OwnerOf(collision);
    auto* general = other ? other->GetComponent<IGeneralObject>() : nullptr;
    if (!general) return;
    const bool hasPoint = collision.contactCount() > 0;
    const Vector2 p = hasPoint ? collision.GetContact(0).point : Vector2{};
    const uint32_t id = collision.contactId;
    // A contact that begins again under this id is live once more, so its next Exit must count.
    endedContacts.erase(id);
    // A repeated Enter for a held contact adds no effect, damage or tick, but still reaches
    // SawTrigger below.
    if (!entries.contains(id) && (hasPoint || effectWithoutPoint)) {
        Entry entry;
        entry.other = other;
        entry.point = p;
        entry.hasPoint = hasPoint;
        const Vector3 o = other->transform()->position();
        const Vector2 at = hasPoint ? p : Vector2{o.x, o.y};
        if (auto name = EffectOf(general->GetMaterialObject(), snowEffect))
            if (auto prefab = LoadEffect(*name)) entry.effect = SimplePool::Spawn(prefab, {at.x, at.y, 0});
        if (hasPoint)
            if (auto* d = other->GetComponent<IDamage>()) d->TakeDamage(damage, p, SourceTakeDamage::Trigger);
        if (hasPoint && tickSeconds > 0) {
            // Captures the id and not the entry, since Exit and EndAll remove entries. With damage
            // 20 the first hit takes 20 and each repeat takes 2.
            entry.tick = Tweens::Delay(tickSeconds,
                                       [this, id, damage] {
                                           auto it = entries.find(id);
                                           // While the contact has no point the tick keeps running
                                           // without harm, and damage resumes when Stay finds a
                                           // point again.
                                           if (it == entries.end() || !it->second.hasPoint) return;
                                           GameObject* o = it->second.other.Get();
                                           if (auto* d = o ? o->GetComponent<IDamage>() : nullptr)
                                               d->TakeDamage(damage / 10, it->second.point, SourceTakeDamage::Trigger);
                                       })
                             .SetEase(Ease::Linear)
                             .SetLoops(-1)
                             .BindTo(owner);
        } else if (hasPoint) {
            Log::Warning("saw: tick " + std::to_string(tickSeconds) + " is not a positive number; no repeat damage");
        }
        entries.emplace(id, entry);
    }
    if (hasPoint) general->SawTrigger(p, saw);
}

void SawCutTable::Stay(Collision2D& collision) {
    auto it = entries.find(collision.contactId);
    if (it == entries.end()) return;
    it->second.hasPoint = collision.contactCount() > 0;
    if (it->second.hasPoint) it->second.point = collision.GetContact(0).point;
}

void SawCutTable::Exit(Collision2D& collision, GameObject* saw) {
    // EndAll already ended this cut; the mark is used up here.
    if (endedContacts.erase(collision.contactId) > 0) return;
    if (!IsSawContact(collision)) return;
    GameObject* other = OwnerOf(collision);
    auto* general = other ? other->GetComponent<IGeneralObject>() : nullptr;
    if (!general) return;
    // The entry goes before SawExit is called, so the object's reaction finds the contact already
    // released.
    if (auto it = entries.find(collision.contactId); it != entries.end()) {
        EndEntry(it->second);
        entries.erase(it);
    }
    general->SawExit(saw);
}

void SawCutTable::EndEntry(Entry& entry) {
    Tweens::Kill(entry.tick);
    // An effect that is gone or being destroyed must not go back to the pool.
    if (GameObject* effect = entry.effect.Get(); effect && !effect->IsDestroying()) SimplePool::Despawn(effect);
    entry.effect = nullptr;
}

void SawCutTable::EndAll(GameObject* saw) {
    std::set<GameObject*> told;
    // Moved out first, so that a SawExit handler that calls back into the table finds it empty and
    // cannot disturb this loop.
    auto ended = std::move(entries);
    entries.clear();
    for (auto& [id, entry] : ended) {
        EndEntry(entry);
        endedContacts.insert(id);
        GameObject* o = entry.other.Get();
        // An object touched through two contacts has two entries, but the second insert fails, so
        // it hears SawExit once.
        if (!saw || !o || o->IsDestroying() || !told.insert(o).second) continue;
        if (auto* general = o->GetComponent<IGeneralObject>()) general->SawExit(saw);
    }
}

}  // namespace Tumbleworks
