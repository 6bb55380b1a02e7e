#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace Platform {

class Scene;

/// A scene object: name, tag, layer, active flag, a transform, components and ordered children.
/// Scenes own root objects, objects own their children and components.
class GameObject : public Object {
public:
    /// Creates an active object in the active scene, or under a parent (local pose zero).
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
    ~GameObject() override;

    Transform* transform() { return transform_; }
    const Transform* transform() const { return transform_; }

    std::string tag = "Untagged";
    bool CompareTag(std::string_view t) const { return tag == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    /// Sets the layer of this object and every descendant.
    void SetLayerRecursively(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    /// Runs the activation of a tree built inside a batch (Engine::BeginBatch/EndBatch): in
    /// pre-order, each object that is active in the hierarchy gets Awake then OnEnable on its
    /// components. Does nothing inside a batch or for a tree that is already active.
    void ActivateTree();

    GameObject* parent() const { return parent_; }
    Scene* scene() const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int i) const;
    int siblingIndex() const;
    void SetSiblingIndex(int i);
    /// Moves under a new parent (null for the scene root).
    void SetParent(GameObject* p, bool worldPositionStays = true);
    /// Depth-first search by name in the subtree, this object excluded.
    GameObject* FindDeep(std::string_view childName, bool includeInactive = true) const;

    // Components.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    /// Adds a component by its registered type name; null when the name is unknown.
    Component* AddComponent(std::string_view typeName);
    void AttachComponent(std::unique_ptr<Component> c) { Attach(std::move(c)); }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// First component (in component order) that is or answers T; interfaces work through dynamic_cast.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    /// Pre-order search of this object and its descendants.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Visit(includeInactive, [&](const GameObject& g) {
            found = g.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        Visit(includeInactive, [&](const GameObject& g) {
            g.GetComponents(out);
            return true;
        });
        return out;
    }
    /// This object, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (includeInactive || g->activeInHierarchy_)
                if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }

    /// Pre-order walk; the visitor returns false to stop. Inactive subtrees are skipped unless asked for.
    void Visit(bool includeInactive, const std::function<bool(const GameObject&)>& visitor) const;

    /// Kept across scene loads.
    bool dontDestroyOnLoad = false;

private:
    friend class Component;
    friend class Transform;
    friend class Engine;
    friend class Scene;
    GameObject();
    void Attach(std::unique_ptr<Component> c);
    void RefreshActive(bool parentActive);
    void RemoveDestroyedComponents();
    std::unique_ptr<GameObject> Detach();
    void AdoptChild(std::unique_ptr<GameObject> child, int index = -1);
    bool VisitImpl(bool includeInactive, const std::function<bool(const GameObject&)>& visitor) const;

    Transform* transform_ = nullptr;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots only
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace Platform
