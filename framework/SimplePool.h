#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace Platform {
class GameObject;
class Template;
class Transform;
}  // namespace Platform

namespace VexaFramework {

/// Pools of reusable scene objects, one per template (by identity). A template is either a
/// resource template or a live scene object that instances are copied from (the sound manager's
/// shared sources). Spawn reuses a free instance or makes one named after the template, " (", a
/// running number from 1 and ")"; Despawn deactivates and keeps a pooled instance and destroys
/// an object that no pool made. Pools belong to the current engine and go with it; a template is
/// known by its id, never by its address.
class SimplePool {
public:
    static constexpr int DEFAULT_POOL_SIZE = 50;

    class Pool;

    /// Marks an instance a pool made.
    class PoolMember : public Platform::Component {
    public:
        std::weak_ptr<Pool> myPool;
    };

    class Pool : public std::enable_shared_from_this<Pool> {
    public:
        Pool(std::shared_ptr<const Platform::Template> prefab, Platform::GameObject* liveSource, int initialQty);
        Platform::GameObject* Spawn(Platform::Vector3 position, float rotationZ);
        void Despawn(Platform::GameObject* obj);

        int nextId = 1;
        std::vector<Platform::Ref<Platform::GameObject>> inactive;
        Platform::Ref<Platform::GameObject> lastObjectActive;

    private:
        Platform::GameObject* Make(Platform::Vector3 position, float rotationZ);
        std::string TemplateName() const;
        std::shared_ptr<const Platform::Template> prefab_;
        Platform::Ref<Platform::GameObject> liveSource_;
    };

    static void Init(const std::shared_ptr<const Platform::Template>& prefab, int qty);
    static Platform::GameObject* Spawn(const std::shared_ptr<const Platform::Template>& prefab,
                                       Platform::Vector3 position, float rotationZ = 0);
    /// At the world origin, then put under trParent keeping its world position.
    static Platform::GameObject* Spawn(const std::shared_ptr<const Platform::Template>& prefab,
                                       Platform::Transform* trParent);
    /// Copies of a live scene object.
    static Platform::GameObject* Spawn(Platform::GameObject* liveSource, Platform::Vector3 position,
                                       float rotationZ = 0);
    static void Despawn(Platform::GameObject* obj);
    /// The instance the template's pool handed out last; null without a pool, and null again
    /// once any instance went back to that pool.
    static Platform::GameObject* GetLastActiveobj(const Platform::Template* prefab);
    static Platform::GameObject* GetLastActiveobj(const Platform::GameObject* liveSource);
    /// Forgets the current engine's pools; their instances are then treated as made by none.
    static void Clear();
};

}  // namespace VexaFramework
