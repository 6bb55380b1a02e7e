/*
 * Owns a named list of root objects through unique pointers; GameObject and Engine reach the list
 * as friends, others only read it.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class GameObject;

/// A set of root objects; owns them.
class Scene {
public:
    explicit Scene(std::string name);
    // Defined in the source file because deleting the roots needs the complete GameObject type.
    ~Scene();
    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }

private:
    friend class GameObject;
    friend class Engine;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace Platform
