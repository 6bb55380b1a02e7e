#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Object.h"

namespace Platform {

class GameObject;
class Transform;
/// Declares a component class's base and fields (platform/core/ComponentRegistry.h); declared
/// here so that component headers can name their DescribeType without the registry.
template <class T>
class ComponentTypeBuilder;

/// Something attached to a scene object. Lifecycle callbacks are virtual on every
/// component so that engine parts (bodies, renderers, sources) follow activation too.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    /// Own enabled flag; a component runs only when it is enabled and its object is active in hierarchy.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const { return live_; }
    /// Changes each time the component stops running (disable or destruction); routines and
    /// timers bound to it compare against the value they started with.
    uint32_t RunEpoch() const { return runEpoch_; }

    /// Non-null for behaviours, which the engine calls every frame.
    virtual class Behaviour* AsBehaviour() { return nullptr; }
    /// True for the Transform, which can be neither disabled nor removed.
    virtual bool IsTransform() const { return false; }

    /// Lifecycle, overridden by engine parts and game behaviours alike.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// The world pose of this object or an ancestor was set from outside.
    virtual void OnTransformChanged() {}
    /// The object's layer changed (physics refilters its contacts).
    virtual void OnLayerChanged() {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Engine;
    void RunAwake();
    void UpdateLive(bool shouldRun);

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    uint32_t runEpoch_ = 0;
};

}  // namespace Platform
