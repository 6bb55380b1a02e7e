#pragma once
#include <string>

#include "framework/GameDataMgr.h"
#include "framework/PrefabsMgr.h"
#include "framework/SimplePool.h"
#include "platform/assets/Instantiator.h"
#include "platform/assets/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "tests/playfield/PlayfieldFixture.h"

namespace Testing {

/// The booted game with helpers that place material items from their own templates, high in
/// an empty sky, with the numbers of their item rows chosen by the case.
class MaterialFixture : public PlayfieldFixture {
protected:
    VexaFramework::GameMgr& game() { return *VexaFramework::GameMgr::instance; }

    /// Gives the item's row these para texts (read when an object of it is enabled).
    void SetParas(ObjectID id, const std::string& p1, const std::string& p2, const std::string& p3) {
        auto& row = game().gameDataMgr->dictDataWeapons.at(id);
        row.para1 = p1;
        row.para2 = p2;
        row.para3 = p3;
    }

    /// The item's template instantiated at the point and registered under its id; the component
    /// T of its root.
    template <class T>
    T* Make(ObjectID id, Platform::Vector2 at = {0, 40}) {
        auto prefab = game().prefabMgr->GetPrefab(id);
        if (!prefab) return nullptr;
        Platform::GameObject* g = Platform::Instantiator::Instantiate(*prefab, {at.x, at.y, 0}, 0);
        if (!g) return nullptr;
        Register(g, id);
        return g->GetComponent<T>();
    }

    /// Live (active, not being destroyed) root objects whose name starts with the prefix:
    /// pooled effects are named after their template.
    int CountLive(const std::string& prefix) {
        int n = 0;
        for (auto& root : Platform::Engine::Get().activeScene().roots())
            if (root->name.rfind(prefix, 0) == 0 && root->activeInHierarchy() && !root->IsDestroying()) ++n;
        return n;
    }

    /// Registry entries without an id (the pieces set free by breaks).
    int RegisteredWithoutId() {
        int n = 0;
        for (const auto& e : field().allObjects)
            if (!e.id && e.object) ++n;
        return n;
    }

    static bool Gone(const Platform::GameObject* g) { return !g || g->IsDestroying() || !g->activeInHierarchy(); }
};

}  // namespace Testing
