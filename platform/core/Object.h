#pragma once
#include <memory>
#include <string>

namespace Platform {

/// Base of scene objects and components: a name and a lifetime token that weak
/// references watch, so a handle reads empty once the object is really gone.
class Object {
public:
    Object() : life_(std::make_shared<Object*>(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::string name;

    /// True once Destroy was asked for; the object keeps working until the end of the frame.
    bool IsDestroying() const { return destroying_; }
    const std::weak_ptr<Object*> LifeToken() const { return life_; }

protected:
    friend class Engine;
    bool destroying_ = false;

private:
    std::shared_ptr<Object*> life_;
};

}  // namespace Platform
