#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Platform {

/// A component found by a path from another component's object, kept until the target is
/// destroyed or the path changes.
template <class T>
struct PathRef {
    Ref<T> target;
    std::string path;
    bool set = false;
    void Set(T* t) {
        target = t;
        set = t != nullptr;
    }
};

/// Finds a component by a path from a component's object ("" is the object itself).
template <class T>
T* ResolvePath(const Component& self, PathRef<T>& cache, const std::string& path) {
    if (T* t = cache.target.Get(); t && (cache.set || cache.path == path)) return t;
    cache.set = false;
    GameObject* g = self.gameObject();
    if (!g) return nullptr;
    if (!path.empty()) {
        Transform* found = g->transform()->Find(path);
        g = found ? found->gameObject() : nullptr;
    }
    T* t = g ? g->GetComponent<T>() : nullptr;
    cache.target = t;
    cache.path = path;
    return t;
}
}  // namespace Platform
