#pragma once
#include "platform/core/Behaviour.h"

namespace VexaFramework {

/// Base of every screen and popup. Its creation keeps the screen across scene loads, then
/// runs LoadPrefab, GetAllComponents, SetUIEvents and AddDelegateEvent in this order; its
/// destruction runs RemoveDelegateEvent. Screens are pooled, so a screen's creation runs once
/// per instance and its subscriptions last while it waits in its pool. An override of Awake,
/// OnEnable or OnDisable calls the base first.
class BaseUI : public Platform::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;

protected:
    /// Sub-templates the screen needs.
    virtual void LoadPrefab() {}
    /// The screen's children, by name.
    virtual void GetAllComponents() {}
    /// Button and control bindings.
    virtual void SetUIEvents() {}
    /// GameEvents subscriptions.
    virtual void AddDelegateEvent() {}
    /// Removes exactly what AddDelegateEvent added.
    virtual void RemoveDelegateEvent() {}
};

}  // namespace VexaFramework
