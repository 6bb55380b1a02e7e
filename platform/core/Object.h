#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace Platform {

/// Base of scene objects and components: a name, an id and a lifetime token that weak
/// references watch, so a handle reads empty once the object is really gone.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::string name;

    /// True once Destroy was asked for; the object keeps working until the end of the frame.
    bool IsDestroying() const { return destroying_; }
    const std::weak_ptr<Object*> LifeToken() const { return life_; }
    /// Tells this object from every other one of the run, a later one at the same address
    /// included (ids are never reused); what remembers an object to know it again keeps this.
    uint64_t instanceId() const { return instanceId_; }

protected:
    friend class Engine;
    bool destroying_ = false;

private:
    std::shared_ptr<Object*> life_;
    uint64_t instanceId_;
};

}  // namespace Platform
