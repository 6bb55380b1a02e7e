#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Rect.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "playfield/ModelGroupObjectData.h"

namespace Platform {
class GameObject;
class Transform;
}  // namespace Platform

namespace VexaFramework {
class GameMgr;
}

namespace Tumbleworks {

/// Saved groups: turns the multi-selection into a group (a record per member, a thumbnail shot
/// by the capture camera, two files in the save folder) and rebuilds a saved group at a point.
/// Created by the game manager at start-up and kept for the life of the app.
class SaveLoadMapMgr {
public:
    enum class SaveResult {
        /// The records are made; the files are written at the end of this frame.
        Saving,
        /// The name reduces to no file name (a toast says so).
        NoName,
        /// No selected object exists any more.
        NothingToSave,
        /// The scene's capture camera or its target texture is missing (a toast says so).
        NoCapture,
    };
    enum class DropResult { Dropped, NoFile, Refused, Failed };

    static inline const char* kContainerName = "containTemp";
    /// Members are named from one above this, for each save.
    static constexpr int kMemberCounterStart = 10000;
    static constexpr float kCaptureDepth = -3;
    static constexpr float kBoundsStartSize = 0.01f;
    static constexpr float kReplayAimRange = 6, kReplayAimOffset = 0;

    static inline const char* kToastNoName = "Type a name with letters or digits";
    static inline const char* kToastSaveFailed = "The group could not be saved";
    static inline const char* kToastLoadRefused = "This saved group cannot be loaded";

    explicit SaveLoadMapMgr(VexaFramework::GameMgr* owner) : gameMgr(owner) {}

    VexaFramework::GameMgr* gameMgr = nullptr;

    /// Saves the current multi-selection under the name (the file id is the name reduced to a
    /// plain file name; the group keeps the name as typed). onSaved runs once both files are on
    /// disk, just before onAddSaveFile is raised; neither happens when a write fails, which the
    /// player is told with a toast. The capture camera is off again whatever happens.
    SaveResult SaveGroupObjects(const std::string& groupName, std::function<void()> onSaved = {});
    /// Rebuilds the saved group with that file id so that its centre lies at posSpawn. A drop
    /// that builds nothing for any reason (an id the listing would refuse, a missing or empty
    /// file, one that fails its checks, a rebuild that fails on the way) leaves nothing behind
    /// and is told with the kToastLoadRefused toast.
    DropResult SpawnGroupSaveAtPos(const std::string& id, Platform::Vector2 posSpawn);

    /// While a drop gives its members their extra values: the member (or an object inside one)
    /// at that name path among the objects of this drop only; null when none, or outside a drop.
    Platform::GameObject* FindObjectInGroup(std::string_view path) const;
    /// The temporary container of the drop in progress; null outside a drop.
    Platform::Transform* containTemp() const;

    /// What a save takes: the box of the selection and the members in save order.
    struct SavePlan {
        Platform::Rect bounds;
        std::vector<Platform::GameObject*> members;
    };
    /// The box and save order of a selection; no members when no selected object exists.
    SavePlan PlanSave(const std::vector<Platform::Ref<Platform::GameObject>>& selection) const;
    /// The group's records: the members are named 10001, 10002, ... while their records are
    /// made, and get their own names back afterwards.
    ModelGroupObjectData MakeGroup(const std::string& groupName, const SavePlan& plan) const;

private:
    void WriteGroup(ModelGroupObjectData group, const std::string& fileId, const std::function<void()>& onSaved);
    void Build(const ModelGroupObjectData& group, Platform::Vector2 posSpawn,
               std::vector<Platform::Ref<Platform::GameObject>>& built);
    void Rollback(std::vector<Platform::Ref<Platform::GameObject>>& built);
    void Refuse(const std::string& fileId, const std::string& why) const;
    void Toast(const char* text) const;

    Platform::Ref<Platform::GameObject> container_;
};

}  // namespace Tumbleworks
