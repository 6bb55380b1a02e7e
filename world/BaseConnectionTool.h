#pragma once
#include <optional>
#include <string>
#include <vector>

#include "framework/SharedEnums.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/physics/Joint2D.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "playfield/EnumField.h"
#include "playfield/ISaveLoadObject.h"
#include "playfield/IToolConnect.h"

namespace Platform {
class Transform;
}

namespace Tumbleworks {

/// What the rope and the bar tools share: the two ends (or one end and a fixed world point),
/// the joint the play field handed over, the end of life when an end or the joint goes, the
/// group-box test and reading back saved links. Removing the tool always removes its link.
class BaseConnectionTool : public Platform::Behaviour, public IToolConnect, public ISaveLoadObject {
public:
    Platform::Ref<Platform::Joint2D> jointConnect;
    Platform::Ref<Platform::Transform> trPoint1, trPoint2;
    Platform::Vector2 fixedPosConnect{};
    /// The tool item this template is; set on the template (the restore rebuilds the joint by it).
    ObjectID idTool = ObjectID::None;
    /// Rest length in world units, measured at connection.
    float defLengthRope = 0;

    /// The template fields every tool type describes (the base itself is not placed).
    template <class T>
    static void DescribeToolFields(Platform::ComponentTypeBuilder<T>& t) {
        DescribeEnumField(t, "idTool", static_cast<ObjectID T::*>(&BaseConnectionTool::idTool));
    }

    bool IsInsideRange(const Platform::Rect& rangeBound) const override;
    /// True while end 1, end 2 (for a two-body link) and the joint all still exist.
    bool IsLinkAlive() const;
    bool IsTwoBodyLink() const { return twoBodies_; }
    /// A rest length restored as 0 (coincident anchors) would divide by it.
    static constexpr float kMinRestLength = 0.0001f;

    void OnDisable() override;

protected:
    /// The saved link as read back: the ends found in the map, the numbers parsed.
    struct SavedLink {
        Platform::Transform* end1 = nullptr;
        Platform::Transform* end2 = nullptr;
        Platform::Vector2 anchor, connectedAnchor, fixedValue;
        std::optional<float> restLength;
    };
    /// Reads a saved list of `count` values (the rest length at index 8 when count is 9); null,
    /// with a warning, when the count, a number or an end is wrong.
    std::optional<SavedLink> ReadSaved(const std::vector<std::string>& paras, size_t count) const;
    /// The first values every tool saves: end paths, anchors, the fixed point as given.
    void SaveLink(std::vector<ParaValue>& out, Platform::Vector2 anchor, Platform::Vector2 connectedAnchor,
                  Platform::Vector2 fixedValue) const;
    /// Rebuilds the joint through the play field and this tool's MakeConnection.
    void Reconnect(const SavedLink& link, Platform::Vector2 fixedPoint);
    /// Leaves the play field's registry and goes back to the pool.
    void EndLife();
    /// Stores what every connection stores: the joint, the ends (end 2 null for a fixed point).
    void BeginLink(Platform::Joint2D* joint, Platform::Transform* end1, Platform::Transform* end2);
    /// Stops the running update routine and starts this one.
    void RestartRoutine(Platform::Routine routine);
    Platform::Vector2 WorldAnchor1() const;
    /// End 2's anchor in world space, or the fixed point.
    Platform::Vector2 WorldAnchor2() const;
    Platform::Vector2 anchorLocal1_{}, anchorLocal2_{};
    Platform::RoutineHandle corouUpdate_;
    bool twoBodies_ = false;

private:
    static bool Alive(const Platform::Transform* t);
};

}  // namespace Tumbleworks
