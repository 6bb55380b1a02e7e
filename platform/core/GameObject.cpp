/*
 * Keeps the tree of scene objects and carries activation through it. An attached object is held by
 * one unique_ptr, in a scene's root list or its parent's child list, and Detach and AdoptChild
 * move that pointer when the object changes place. Create, SetActive and SetParent end in
 * RefreshActive, which updates the cached hierarchy state and runs the component callbacks. Inside
 * an engine batch they skip that step, and ActivateTree has to make up for it afterwards.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace Platform {

GameObject::GameObject() {
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
    TreeChanged();
}

// Children go before the components, so this object's transform still exists while they are torn
// down. Lists shrink from the back, which leaves the transform, added first, for last.
GameObject::~GameObject() {
    TreeChanged();
    while (!children_.empty()) children_.pop_back();
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> g(new GameObject());
    g->name = std::move(name);
    GameObject* raw = g.get();
    if (parent) {
        g->layer_ = parent->layer_;
        parent->AdoptChild(std::move(g));
    } else {
        Scene& s = Engine::Get().activeScene();
        raw->scene_ = &s;
        s.roots_.push_back(std::move(g));
        if (!Engine::Get().inBatch()) raw->RefreshActive(true);
    }
    return raw;
}

Scene* GameObject::scene() const {
    const GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g->scene_;
}

// Clamping comes before the comparison: SetLayer(40) on an object already at layer 31 changes
// nothing and notifies no component.
void GameObject::SetLayer(int layer) {
    int old = layer_;
    layer_ = std::clamp(layer, 0, 31);
    if (old == layer_) return;
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->OnLayerChanged();
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (auto& c : children_) c->SetLayerRecursively(layer);
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    TreeChanged();
    if (Engine::Get().inBatch()) return;
    // A root counts as having an active parent once a scene holds it; a detached tree gets false.
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : (scene() != nullptr);
    RefreshActive(parentActive);
}

void GameObject::ActivateTree() {
    if (Engine::Get().inBatch()) return;
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : (scene() != nullptr));
}

// Stops at once where the cached state already fits, so a child with its own flag off shields its
// whole subtree when the parent is turned on.
void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    TreeChanged();
    // Index loops: callbacks may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (now) {
            c->RunAwake();
            if (activeInHierarchy_ != now) return;  // the callback turned us off again
            c->UpdateLive(c->enabled_ && !c->IsDestroying());
        } else {
            c->UpdateLive(false);
        }
        // A nested call has by then made its own pass with the opposite state; going on would undo
        // it.
        if (activeInHierarchy_ != now) return;
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        children_[i]->RefreshActive(activeInHierarchy_);
        if (activeInHierarchy_ != now) return;
    }
}

GameObject* GameObject::GetChild(int i) const {
    return i >= 0 && i < childCount() ? children_[static_cast<size_t>(i)].get() : nullptr;
}

int GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int i) {
    auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return;
    int from = siblingIndex();
    // The index is the final position, counted after removal. In A, B, C, D, moving A to 2 leaves
    // B, C, D and inserts before D, giving B, C, A, D. The upper limit, size - 1, is then the end
    // of the shortened list.
    int to = std::clamp(i, 0, static_cast<int>(list->size()) - 1);
    if (from == to) return;
    TreeChanged();
    auto item = std::move((*list)[static_cast<size_t>(from)]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + to, std::move(item));
}

// Hands ownership to the caller, or null when no list holds the object. The activeInHierarchy_
// flag is left alone, so a move between two active parents runs no disable or enable callbacks.
std::unique_ptr<GameObject> GameObject::Detach() {
    auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    std::unique_ptr<GameObject> self;
    if (!list) return self;
    auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.get() == this; });
    if (it == list->end()) return self;
    self = std::move(*it);
    list->erase(it);
    TreeChanged();
    parent_ = nullptr;
    scene_ = nullptr;
    return self;
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child, int index) {
    GameObject* raw = child.get();
    TreeChanged();
    raw->parent_ = this;
    raw->scene_ = nullptr;
    if (index < 0 || index > childCount()) children_.push_back(std::move(child));
    else children_.insert(children_.begin() + index, std::move(child));
    raw->transform_->Invalidate(true);
    if (!Engine::Get().inBatch()) raw->RefreshActive(activeInHierarchy_);
}

void GameObject::SetParent(GameObject* p, bool worldPositionStays) {
    if (p == parent_ && (p || scene_)) return;
    // Without this walk up from p, the object could end up owned by its own descendant, cut off
    // from its scene.
    for (GameObject* a = p; a; a = a->parent_)
        if (a == this) {
            Log::Warning("SetParent: an object cannot become its own descendant");
            return;
        }
    Transform* t = transform_;
    // Pose and scene are read while the old parent is still linked, as Detach clears parent_ and
    // scene_.
    Vector3 pos = t->position(), euler = t->eulerAngles(), lossy = t->lossyScale();
    float rotZ = t->rotationZ();
    Scene* home = scene();
    auto self = Detach();
    if (!self) return;
    if (p) {
        p->AdoptChild(std::move(self));
    } else {
        Scene* s = home ? home : &Engine::Get().activeScene();
        scene_ = s;
        s->roots_.push_back(std::move(self));
        TreeChanged();
        transform_->Invalidate(true);
        if (!Engine::Get().inBatch()) RefreshActive(true);
    }
    if (worldPositionStays) {
        Vector3 ps = p ? p->transform_->lossyScale() : Vector3{1, 1, 1};
        // Local scale is world scale over the parent's: 6 under a parent of 2 gives 3. A zero
        // parent axis keeps the world value instead of dividing by it.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        t->localScale_ = {div(lossy.x, ps.x), div(lossy.y, ps.y), div(lossy.z, ps.z)};
        t->Invalidate(false);
        t->SetEulerAngles({euler.x, euler.y, 0});
        t->SetRotationZ(rotZ);
        t->SetPosition(pos);
    }
}

GameObject* GameObject::FindDeep(std::string_view childName, bool includeInactive) const {
    for (auto& c : children_) {
        if (!includeInactive && !c->activeSelf_) continue;
        if (c->name == childName) return c.get();
        if (GameObject* g = c->FindDeep(childName, includeInactive)) return g;
    }
    return nullptr;
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const ComponentType* type = ComponentRegistry::Find(typeName);
    if (!type) return nullptr;
    auto c = type->create();
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    TreeChanged();
    if (activeInHierarchy_ && !Engine::Get().inBatch()) {
        raw->RunAwake();
        // Awake may have deactivated the object. A component added while it is inactive waits for
        // RefreshActive to run both steps.
        if (activeInHierarchy_) raw->UpdateLive(raw->enabled_);
    }
}

void GameObject::RemoveDestroyedComponents() {
    // The transform is spared even when marked as destroyed, because transform_ would be left
    // dangling.
    if (std::erase_if(components_, [](auto& c) { return c->IsDestroying() && !c->IsTransform(); }) > 0) TreeChanged();
}

void GameObject::Visit(bool includeInactive, const std::function<bool(const GameObject&)>& visitor) const {
    VisitImpl(includeInactive, visitor);
}

bool GameObject::VisitImpl(bool includeInactive, const std::function<bool(const GameObject&)>& visitor) const {
    // True here means carry on, so siblings are still visited; false from the visitor ends the
    // whole walk.
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!visitor(*this)) return false;
    for (size_t i = 0; i < children_.size(); ++i)
        if (!children_[i]->VisitImpl(includeInactive, visitor)) return false;
    return true;
}

}  // namespace Platform
