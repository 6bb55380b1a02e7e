#pragma once
#include "platform/core/Component.h"

namespace Platform {

class Collision2D;
class Collider2D;
class Joint2D;

/// Base of game behaviours: per-frame callbacks, physics callbacks and app notifications.
class Behaviour : public Component {
public:
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}

    virtual void OnCollisionEnter2D(Collision2D&) {}
    virtual void OnCollisionStay2D(Collision2D&) {}
    virtual void OnCollisionExit2D(Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerStay2D(Collider2D*) {}
    virtual void OnTriggerExit2D(Collider2D*) {}
    virtual void OnJointBreak2D(Joint2D*) {}
    virtual void OnParticleCollision(GameObject*) {}

    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

    bool started() const { return started_; }

    Behaviour* AsBehaviour() override { return this; }

private:
    friend class Engine;
    bool started_ = false;
    int slot_ = -1;  // place in the engine's list of running behaviours
};

}  // namespace Platform
