#pragma once
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/Vector3.h"

namespace Platform {

class GameObject;
class Template;

/// Makes live object trees from templates and from other live objects.
///
/// The whole tree, with every component and field, is built before any callback; then, in
/// pre-order, each object active in the hierarchy gets Awake then OnEnable on its components
/// (inactive ones at their first activation). The call returns after those callbacks. Inside an
/// engine batch the callbacks wait for whoever opened the batch. Problems of a template are
/// logged once and the bad parts skipped; nothing throws. Null when nothing could be built.
class Instantiator {
public:
    /// At the template's own pose; under a parent that pose is the local one, unless
    /// worldPoseStays takes it as the world pose.
    static GameObject* Instantiate(const Template& t, GameObject* parent = nullptr, bool worldPoseStays = false);
    /// At a world position and z rotation (the template's scale stays local).
    static GameObject* Instantiate(const Template& t, Vector3 position, float rotationZ, GameObject* parent = nullptr);
    /// By resource path ("UI/PopupText"); null and one log line when there is no such template.
    static GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr, bool worldPoseStays = false);
    static GameObject* Instantiate(std::string_view path, Vector3 position, float rotationZ,
                                   GameObject* parent = nullptr);

    /// Copies a live object: its tree, names, active flags, layers, tags, local poses and the
    /// serialised fields and enabled flags of its registered components (unregistered ones are
    /// skipped with a log line). Without a parent the copy takes the original's world pose; under
    /// a parent it keeps the original's local pose.
    static GameObject* Clone(const GameObject& original, GameObject* parent = nullptr);
    static GameObject* Clone(const GameObject& original, Vector3 position, float rotationZ,
                             GameObject* parent = nullptr);

    /// Builds one resolved template node and its subtree without running callbacks, for code
    /// that builds several trees in one open batch (scenes); the caller ends the batch and
    /// activates each result with GameObject::ActivateTree.
    static GameObject* BuildInBatch(const nlohmann::json& node, GameObject* parent = nullptr);
};

}  // namespace Platform
