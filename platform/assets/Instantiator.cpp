/*
 * Builds object trees from template JSON or from live objects. The public calls choose a Place for
 * the root, then Batched runs BuildNode or CloneNode, which recurse through the children, and
 * activates the finished tree after its batch ends. BuildInBatch skips that wrapper and leaves
 * both batch and activation to its caller. Failures in single components are contained, so the
 * rest of the tree is still built.
 */
#include "platform/assets/Instantiator.h"

#include <functional>

#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/assets/TemplateNode.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Platform {

namespace {
using nlohmann::json;

// Gives the default root name: "UI/PopupText" becomes "PopupText", and a path without a slash is
// returned whole.
std::string LastSegment(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Sets the root's pose; it runs before components exist, so no component hears of a pose change
// before its Awake.
using Place = std::function<void(GameObject*)>;

GameObject* BuildNode(const json& node, GameObject* parent, const std::string& defaultName, int depth,
                      const Place& place = nullptr) {
    TemplateNode n = TemplateNode::Read(node, defaultName);
    GameObject* g = GameObject::Create(n.name, parent);
    g->SetLayer(n.layer);
    g->tag = n.tag;
    g->SetActive(n.active);
    Transform* t = g->transform();
    t->SetLocalPosition(n.position);
    t->SetLocalEulerAngles(n.euler);
    t->SetLocalScale(n.scale);
    // Runs after the local pose is set so that it can override it. The recursion below passes no
    // place, so children keep their local poses.
    if (place) place(g);
    if (!node.is_object()) return g;
    if (auto it = node.find("components"); it != node.end() && it->is_array())
        for (auto& entry : *it) {
            // Malformed entries are skipped one by one; the remaining components are still added.
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) continue;
            Component* c = nullptr;
            Guarded("Instantiate", [&] { c = g->AddComponent(entry["type"].get<std::string>()); });
            if (!c) continue;
            // Works on a copy without "type", which names the component and is not one of its
            // fields.
            json fields = entry;
            fields.erase("type");
            Guarded("Instantiate", [&] { ComponentRegistry::ReadFields(*c, fields); });
        }
    // Bounds the recursion. The root has depth 0, and a node at the limit is still created but its
    // children are dropped.
    if (depth < 2 * Template::kMaxJsonDepth)
        if (auto it = node.find("children"); it != node.end() && it->is_array())
            for (auto& child : *it) BuildNode(child, g, "GameObject", depth + 1);
    return g;
}

GameObject* CloneNode(const GameObject& src, GameObject* parent, const Place& place = nullptr) {
    // Taken first: the copy may be going under the original itself.
    std::vector<const GameObject*> kids;
    for (auto& child : src.children())
        if (!child->IsDestroying()) kids.push_back(child.get());
    GameObject* g = GameObject::Create(src.name, parent);
    g->SetLayer(src.layer());
    g->tag = src.tag;
    g->SetActive(src.activeSelf());
    const Transform* from = src.transform();
    Transform* t = g->transform();
    t->SetLocalPosition(from->localPosition());
    t->SetLocalEulerAngles(from->localEulerAngles());
    t->SetLocalScale(from->localScale());
    if (place) place(g);
    for (auto& c : src.components()) {
        // Every object already has a transform, whose pose was copied above, so adding another is
        // avoided.
        if (c->IsTransform() || c->IsDestroying()) continue;
        const ComponentType* type = ComponentRegistry::Find(*c);
        if (!type) {
            Log::Warning("Clone: a component of " + src.name + " has no registered type and is left out");
            continue;
        }
        Component* copy = nullptr;
        Guarded("Clone", [&] { copy = g->AddComponent(type->name); });
        if (!copy) continue;
        // A failed field copy does not drop the component; it stays, and its enabled flag is still
        // carried over.
        Guarded("Clone", [&] { ComponentRegistry::CopyFields(*c, *copy); });
        copy->SetEnabled(c->enabled());
    }
    for (auto* child : kids) CloneNode(*child, g);
    return g;
}

// Runs build inside a batch, then the activation of what it made, outside of any outer batch.
template <class F>
GameObject* Batched(F&& build) {
    // The batch must stay open until the whole tree exists, and ActivateTree must follow EndBatch.
    // If build throws, the assignment never happens, root stays null and nothing is activated.
    Engine& e = Engine::Get();
    e.BeginBatch();
    GameObject* root = nullptr;
    Guarded("Instantiate", [&] { root = build(); });
    e.EndBatch();
    if (root) root->ActivateTree();
    return root;
}

Place InWorld(Vector3 position, float rotationZ) {
    // Captures by value, because the returned function is called after this one's parameters are
    // gone.
    return [=](GameObject* g) {
        g->transform()->SetPosition(position);
        g->transform()->SetRotationZ(rotationZ);
    };
}

const Template* Usable(const Template& t) {
    // Logged before the validity test, so a template that is refused still reports why.
    t.LogProblemsOnce();
    return t.valid() ? &t : nullptr;
}

std::shared_ptr<Template> LoadOrLog(std::string_view path) {
    auto t = Resources::Load<Template>(path);
    if (!t) Log::Error("Instantiate: no template \"" + std::string(path) + "\"");
    return t;
}
}  // namespace

GameObject* Instantiator::BuildInBatch(const json& node, GameObject* parent) {
    GameObject* g = nullptr;
    Guarded("Instantiate", [&] { g = BuildNode(node, parent, "GameObject", 0); });
    return g;
}

GameObject* Instantiator::Instantiate(const Template& t, GameObject* parent, bool worldPoseStays) {
    if (!Usable(t)) return nullptr;
    Place place;
    // Without a parent the local pose already is the world pose, so place stays empty.
    if (parent && worldPoseStays)
        place = [&](GameObject* g) {
            TemplateNode n = TemplateNode::Read(t.root(), "");
            Vector3 ps = parent->transform()->lossyScale();
            // Dividing by the parent's scale cancels it: template scale 2 under a parent of scale
            // 4 becomes local scale 0.5. An axis where the parent has scale 0 keeps the template's
            // value.
            auto div = [](float a, float b) { return b != 0 ? a / b : a; };
            g->transform()->SetLocalScale({div(n.scale.x, ps.x), div(n.scale.y, ps.y), div(n.scale.z, ps.z)});
            InWorld(n.position, n.euler.z)(g);
        };
    return Batched([&] { return BuildNode(t.root(), parent, LastSegment(t.path()), 0, place); });
}

GameObject* Instantiator::Instantiate(const Template& t, Vector3 position, float rotationZ, GameObject* parent) {
    if (!Usable(t)) return nullptr;
    return Batched([&] { return BuildNode(t.root(), parent, LastSegment(t.path()), 0, InWorld(position, rotationZ)); });
}

GameObject* Instantiator::Instantiate(std::string_view path, GameObject* parent, bool worldPoseStays) {
    auto t = LoadOrLog(path);
    // The local shared pointer keeps the template alive until the build and its activation return.
    return t ? Instantiate(*t, parent, worldPoseStays) : nullptr;
}

GameObject* Instantiator::Instantiate(std::string_view path, Vector3 position, float rotationZ, GameObject* parent) {
    auto t = LoadOrLog(path);
    return t ? Instantiate(*t, position, rotationZ, parent) : nullptr;
}

GameObject* Instantiator::Clone(const GameObject& original, GameObject* parent) {
    Place place;
    // The copy becomes a root, so the original's world scale, position and z rotation replace the
    // local ones from CloneNode; x and y angles stay local. With a parent given, place is empty
    // and the local pose stands.
    if (!parent)
        place = [&](GameObject* g) {
            const Transform* from = original.transform();
            Vector3 euler = from->localEulerAngles();
            g->transform()->SetLocalEulerAngles({euler.x, euler.y, from->rotationZ()});
            g->transform()->SetLocalScale(from->lossyScale());
            g->transform()->SetPosition(from->position());
        };
    return Batched([&] { return CloneNode(original, parent, place); });
}

GameObject* Instantiator::Clone(const GameObject& original, Vector3 position, float rotationZ, GameObject* parent) {
    // Only position and z rotation are overridden; the scale remains the original's local one,
    // even without a parent.
    return Batched([&] { return CloneNode(original, parent, InWorld(position, rotationZ)); });
}

}  // namespace Platform
