#include "framework/SimplePool.h"

#include "platform/assets/Instantiator.h"
#include "platform/assets/Template.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

using namespace Platform;

namespace VexaFramework {

SimplePool::Pool::Pool(std::shared_ptr<const Template> prefab, GameObject* liveSource, int initialQty)
    : prefab_(std::move(prefab)), liveSource_(liveSource) {
    inactive.reserve(static_cast<size_t>(initialQty > 0 ? initialQty : 0));
}

std::string SimplePool::Pool::TemplateName() const {
    if (GameObject* g = liveSource_.Get()) return g->name;
    if (!prefab_) return "GameObject";
    const auto& root = prefab_->root();
    if (root.is_object() && root.contains("name") && root["name"].is_string()) return root["name"].get<std::string>();
    const std::string& path = prefab_->path();
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

GameObject* SimplePool::Pool::Make(Vector3 position, float rotationZ) {
    GameObject* g = nullptr;
    if (prefab_) g = Instantiator::Instantiate(*prefab_, position, rotationZ);
    else if (GameObject* src = liveSource_.Get()) g = Instantiator::Clone(*src, position, rotationZ);
    if (!g) return nullptr;
    g->name = TemplateName() + " (" + std::to_string(nextId++) + ")";
    g->AddComponent<PoolMember>()->myPool = this;
    return g;
}

GameObject* SimplePool::Pool::Spawn(Vector3 position, float rotationZ) {
    GameObject* obj = nullptr;
    while (!obj && !inactive.empty()) {
        obj = inactive.back().Get();  // null when destroyed while it waited
        inactive.pop_back();
    }
    if (!obj) {
        obj = Make(position, rotationZ);
        if (!obj) return nullptr;
    }
    lastObjectActive = obj;
    obj->transform()->SetPosition(position);
    obj->transform()->SetRotationZ(rotationZ);
    obj->SetActive(true);
    return obj;
}

void SimplePool::Pool::Despawn(GameObject* obj) {
    if (!obj->activeSelf()) return;
    obj->SetActive(false);
    inactive.emplace_back(obj);
    lastObjectActive = nullptr;
}

std::map<const void*, std::unique_ptr<SimplePool::Pool>>& SimplePool::Pools() {
    static std::map<const void*, std::unique_ptr<Pool>> pools;
    return pools;
}

SimplePool::Pool* SimplePool::PoolFor(const void* key, std::shared_ptr<const Template> prefab, GameObject* liveSource,
                                      int qty) {
    auto& pools = Pools();
    auto it = pools.find(key);
    if (it != pools.end()) return it->second.get();
    return pools.emplace(key, std::make_unique<Pool>(std::move(prefab), liveSource, qty)).first->second.get();
}

void SimplePool::Init(const std::shared_ptr<const Template>& prefab, int qty) {
    if (prefab) PoolFor(prefab.get(), prefab, nullptr, qty);
}

GameObject* SimplePool::Spawn(const std::shared_ptr<const Template>& prefab, Vector3 position, float rotationZ) {
    if (!prefab || !prefab->valid()) {
        Log::Warning("SimplePool: no template to spawn");
        return nullptr;
    }
    return PoolFor(prefab.get(), prefab, nullptr, DEFAULT_POOL_SIZE)->Spawn(position, rotationZ);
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
    return PoolFor(liveSource, nullptr, liveSource, DEFAULT_POOL_SIZE)->Spawn(position, rotationZ);
}

void SimplePool::Despawn(GameObject* obj) {
    if (!obj) return;
    auto* member = obj->GetComponent<PoolMember>();
    if (!member || !member->myPool) {
        Log::Warning("Object '" + obj->name + "' wasn't spawned from a pool. Destroying it instead.");
        Engine::Get().Destroy(obj);
        return;
    }
    member->myPool->Despawn(obj);
}

GameObject* SimplePool::GetLastActiveobj(const void* prefab) {
    auto& pools = Pools();
    auto it = pools.find(prefab);
    return it == pools.end() ? nullptr : it->second->lastObjectActive.Get();
}

void SimplePool::Clear() { Pools().clear(); }

}  // namespace VexaFramework
