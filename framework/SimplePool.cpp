/*
 * Reuses game objects instead of building and destroying them. Spawn finds or makes the pool for a
 * template, takes a waiting object or builds one, places it and switches it on; Despawn switches
 * it off and puts it back. Each built object carries a PoolMember with a weak link to its pool,
 * which is how Despawn finds the way back. The pools sit in a system of the engine, so without an
 * engine Spawn gives null.
 */
#include "framework/SimplePool.h"

#include <compare>
#include <cstdint>
#include <map>

#include "platform/assets/Instantiator.h"
#include "platform/assets/Template.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

using namespace Platform;

namespace VexaFramework {

namespace {
// A pool's template: a resource template or a live object, each known by its id.
struct PoolKey {
    // Keeps the two kinds of id apart: template 7 and live object 7 are different pools.
    bool live;
    uint64_t id;
    auto operator<=>(const PoolKey&) const = default;
};

// The pools of one engine: a later engine never finds them, and they outlive its objects.
class PoolTable : public FrameSystem {
public:
    // Must hold shared_ptr: Make calls weak_from_this, which gives an empty link for a pool that
    // no shared_ptr owns.
    std::map<PoolKey, std::shared_ptr<SimplePool::Pool>> pools;
};

PoolTable* Table() { return Engine::Exists() ? Engine::Get().FindSystem<PoolTable>() : nullptr; }

// The first call for a key fixes the pool; a later qty is ignored, so Init counts only before the
// first Spawn of that template.
SimplePool::Pool* PoolFor(PoolKey key, std::shared_ptr<const Template> prefab, GameObject* liveSource, int qty) {
    if (!Engine::Exists()) return nullptr;
    auto& pools = Engine::Get().System<PoolTable>().pools;
    auto it = pools.find(key);
    if (it != pools.end()) return it->second.get();
    return pools.emplace(key, std::make_shared<SimplePool::Pool>(std::move(prefab), liveSource, qty))
        .first->second.get();
}

GameObject* LastActive(PoolKey key) {
    PoolTable* table = Table();
    if (!table) return nullptr;
    auto it = table->pools.find(key);
    return it == table->pools.end() ? nullptr : it->second->lastObjectActive.Get();
}
}  // namespace

// The quantity only reserves room in the waiting list; no object is built until Spawn needs one,
// and a negative number counts as 0.
SimplePool::Pool::Pool(std::shared_ptr<const Template> prefab, GameObject* liveSource, int initialQty)
    : prefab_(std::move(prefab)), liveSource_(liveSource) {
    inactive.reserve(static_cast<size_t>(initialQty > 0 ? initialQty : 0));
}

// Tries the live source's name, the name in the template's root, then the path after its last
// slash: "mobs/Knife" gives "Knife".
std::string SimplePool::Pool::TemplateName() const {
    if (GameObject* g = liveSource_.Get()) return g->name;
    if (!prefab_) return "GameObject";
    const auto& root = prefab_->root();
    if (root.is_object() && root.contains("name") && root["name"].is_string()) return root["name"].get<std::string>();
    const std::string& path = prefab_->path();
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A pool made from a live object can build no more once that object is destroyed, and then gives
// null; copies already waiting can still be spawned.
GameObject* SimplePool::Pool::Make(Vector3 position, float rotationZ) {
    GameObject* g = nullptr;
    if (prefab_) g = Instantiator::Instantiate(*prefab_, position, rotationZ);
    else if (GameObject* src = liveSource_.Get()) g = Instantiator::Clone(*src, position, rotationZ);
    if (!g) return nullptr;
    g->name = TemplateName() + " (" + std::to_string(nextId++) + ")";
    g->AddComponent<PoolMember>()->myPool = weak_from_this();
    return g;
}

GameObject* SimplePool::Pool::Spawn(Vector3 position, float rotationZ) {
    GameObject* obj = nullptr;
    // Takes the latest returned first: after A and then B come back, B goes out. Destroyed entries
    // are dropped on the way.
    while (!obj && !inactive.empty()) {
        obj = inactive.back().Get();  // null when destroyed while it waited
        inactive.pop_back();
    }
    if (!obj) {
        obj = Make(position, rotationZ);
        if (!obj) return nullptr;
    }
    lastObjectActive = obj;
    // Placed before it is switched on, so a reused object does not appear for a moment where it
    // was returned.
    obj->transform()->SetPosition(position);
    obj->transform()->SetRotationZ(rotationZ);
    obj->SetActive(true);
    return obj;
}

void SimplePool::Pool::Despawn(GameObject* obj) {
    // Returning an object twice would list it twice, and two later Spawn calls would hand out the
    // same object.
    if (!obj->activeSelf()) return;
    obj->SetActive(false);
    inactive.emplace_back(obj);
    lastObjectActive = nullptr;
}

void SimplePool::Init(const std::shared_ptr<const Template>& prefab, int qty) {
    if (prefab) PoolFor({false, prefab->id()}, prefab, nullptr, qty);
}

GameObject* SimplePool::Spawn(const std::shared_ptr<const Template>& prefab, Vector3 position, float rotationZ) {
    if (!prefab || !prefab->valid()) {
        Log::Warning("SimplePool: no template to spawn");
        return nullptr;
    }
    Pool* pool = PoolFor({false, prefab->id()}, prefab, nullptr, DEFAULT_POOL_SIZE);
    return pool ? pool->Spawn(position, rotationZ) : nullptr;
}

GameObject* SimplePool::Spawn(const std::shared_ptr<const Template>& prefab, Transform* trParent) {
    GameObject* g = Spawn(prefab, Vector3{}, 0);
    if (g && trParent) g->transform()->SetParent(trParent, true);
    return g;
}

GameObject* SimplePool::Spawn(GameObject* liveSource, Vector3 position, float rotationZ) {
    if (!liveSource) {
        Log::Warning("SimplePool: no template to spawn");
        return nullptr;
    }
    Pool* pool = PoolFor({true, liveSource->instanceId()}, nullptr, liveSource, DEFAULT_POOL_SIZE);
    return pool ? pool->Spawn(position, rotationZ) : nullptr;
}

void SimplePool::Despawn(GameObject* obj) {
    if (!obj) return;
    auto* member = obj->GetComponent<PoolMember>();
    // Empty for an object built elsewhere and for one whose pool Clear has dropped; both are
    // destroyed below. When found, the local pointer keeps the pool alive through the return.
    std::shared_ptr<Pool> pool = member ? member->myPool.lock() : nullptr;
    if (!pool) {
        Log::Warning("Object '" + obj->name + "' wasn't spawned from a pool. Destroying it instead.");
        Engine::Get().Destroy(obj);
        return;
    }
    pool->Despawn(obj);
}

GameObject* SimplePool::GetLastActiveobj(const Template* prefab) {
    return prefab ? LastActive({false, prefab->id()}) : nullptr;
}

GameObject* SimplePool::GetLastActiveobj(const GameObject* liveSource) {
    return liveSource ? LastActive({true, liveSource->instanceId()}) : nullptr;
}

// Forgets the pools without destroying their objects; the next Spawn starts a new pool.
void SimplePool::Clear() {
    if (PoolTable* table = Table()) table->pools.clear();
}

}  // namespace VexaFramework
