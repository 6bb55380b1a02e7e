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
    /// Moves on every change to the object tree: an object made or gone, a child moved, a
    /// component added or removed, an active or enabled flag, a destroy mark. A pass that reads
    /// only the tree (and inputs it watches itself) may skip a frame on which this stands still.
    static uint64_t TreeEpoch() { return treeEpoch_; }

protected:
    friend class Engine;
    static void TreeChanged() { ++treeEpoch_; }
    bool destroying_ = false;

private:
    std::shared_ptr<Object*> life_;
    uint64_t instanceId_;
    static inline uint64_t treeEpoch_ = 0;
};

}  // namespace Platform
