#pragma once
#include "framework/SharedEnums.h"
#include "platform/core/Vector2.h"

namespace Platform {
class GameObject;
class Joint2D;
}  // namespace Platform

namespace Tumbleworks {

/// The joint each connection tool adds to the first object of a link, its settings and break
/// limits (read from the tool's item row) and the template that draws the link.
class ToolConnectJoint {
public:
    enum class Kind { Distance, Spring };
    struct ToolJoint {
        ObjectID tool;
        Kind kind;
        /// Distance joints: a rope lets its ends come closer (maximum distance only).
        bool maxDistanceOnly;
        /// Spring joints.
        float frequency;
        /// The laths take a break torque too, and their limits before the connection is made.
        bool isLath;
        PrefabName prefab;
        /// The template is the item row's own (the invisible lath: a steel bar that draws nothing).
        bool ownTemplate = false;
    };

    /// The tool's row, or null for an item that is not a connection tool.
    static const ToolJoint* Find(ObjectID tool);
    /// Adds the tool's joint to the object with its settings, its anchor (local to the object)
    /// and, for the laths, its break force and torque. Null when the object has no body.
    static Platform::Joint2D* Add(const ToolJoint& toolJoint, Platform::GameObject* first, Platform::Vector2 anchor);
    /// The break force of a rope, spring or elastic, set once the link is connected.
    static void FinishBreakLimits(const ToolJoint& toolJoint, Platform::Joint2D* joint);

private:
    static float Para(ObjectID tool, bool second);
};

}  // namespace Tumbleworks
