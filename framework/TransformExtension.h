#pragma once
#include <functional>
#include <string_view>

#include "platform/core/Transform.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace VexaFramework {

/// Scene-tree search and member-wise placement. In every member-wise change a NaN argument
/// keeps that member and any other value replaces it.
class TransformExtension {
public:
    /// First descendant with exactly that name: the direct children first, then each child's
    /// subtree in child order by the same rule. The parent itself is not tested; inactive
    /// children count.
    static Platform::Transform* FindTransformRecursive(const Platform::Transform* parent, std::string_view name);
    /// Follows "/"-separated names one direct child at a time; null at the first missing step.
    static Platform::Transform* FindTransformWithPath(const Platform::Transform* parent, std::string_view path);
    /// Nearest ancestor with exactly that name.
    static Platform::Transform* FindParentRecursive(const Platform::Transform* object, std::string_view name);
    /// The object and every descendant, active or not.
    static void ChangeLayerChilds(Platform::Transform* object, int layer);
    /// Destroys every child, last to first.
    static void ClearChilds(Platform::Transform* object);
    /// Adds the action to the click listeners of the button on the descendant of that name;
    /// false (and a log line) when the child or its button is missing.
    static bool AddOnClickEventToButton(const Platform::Transform* object, std::string_view name,
                                        std::function<void()> action);

    static void ChangePosition(Platform::Transform* t, float x, float y, float z);
    static void ChangeLocalPosition(Platform::Transform* t, float x, float y, float z);
    static void ChangeEulerAngle(Platform::Transform* t, float x, float y, float z);
    static void ChangeLocalEulerAngle(Platform::Transform* t, float x, float y, float z);
    static void ChangeLocalScale(Platform::Transform* t, float x, float y, float z);
    /// Without a parent the local scale; else each given member divided by the parent's world scale.
    static void ChangeWorldScale(Platform::Transform* t, float x, float y, float z);

    /// Turns the object so that its local x (y, z) axis points at the target. The 2D forms turn
    /// about z only and keep the x and y angles; the 3D forms take the full difference, z included,
    /// and set all three angles (the shortest turn from the axis to the direction; a direction
    /// straight against the axis turns half a round about z, or about y for the z axis).
    static void LookAtPivotX(Platform::Transform* t, Platform::Vector2 target);
    static void LookAtPivotX(Platform::Transform* t, Platform::Vector3 target);
    static void LookAtPivotY(Platform::Transform* t, Platform::Vector2 target);
    static void LookAtPivotY(Platform::Transform* t, Platform::Vector3 target);
    static void LookAtPivotZ(Platform::Transform* t, Platform::Vector3 target);
    /// The Euler angles (degrees, each in [0, 360)) of the shortest turn that takes the unit
    /// axis onto the direction; angles apply about z, then x, then y.
    static Platform::Vector3 EulerFromTo(Platform::Vector3 axis, Platform::Vector3 direction);

    /// NaN keeps the member, any other value replaces it.
    static float Keep(float current, float arg);
};

}  // namespace VexaFramework
