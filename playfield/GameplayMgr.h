#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/GameEvent.h"
#include "framework/IGameplayMgr.h"
#include "framework/PrefabConfig.h"
#include "framework/SharedEnums.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "playfield/CastHit.h"

struct DataMobFile;

namespace Platform {
class Camera;
class GameObject;
class RelativeJoint2D;
class Rigidbody2D;
class SpriteRenderer;
class Template;
class Transform;
}  // namespace Platform

namespace Tumbleworks {

class IHumanController;
class RectMultilSelectController;
class TouchRoutine;
struct ModelObjectData;

/// The play field for the life of the app: the map and its box, the cameras, the item the next
/// tap drops, the registry of placed objects with the living ones and the free human layers, the
/// selection, the finger body and joint, and the weather. It sits on the play-field root of the
/// scene and enters itself into GameMgr when that root is first activated.
class GameplayMgr : public Platform::Behaviour, public VexaFramework::IGameplayMgr {
public:
    /// The id a placed object was registered with: an ObjectID, a PrefabName, or none.
    using RegistryId = std::optional<VexaFramework::PrefabKey>;
    /// One placed object in the registry.
    struct RegistryEntry {
        Platform::Ref<Platform::GameObject> object;
        RegistryId id;
        /// The human layer this placement took off the free list; given back once, when the
        /// object leaves. -1 when it took none (creatures, a group's extra humans).
        int takenHumanLayer = -1;
    };

    static constexpr int kHumanLayerCount = 13;

    static void DescribeType(Platform::ComponentTypeBuilder<GameplayMgr>& t);
    /// The play-field manager of the running game, or null.
    static GameplayMgr* Current();

    // State, in declaration order.
    Platform::Ref<Platform::Rigidbody2D> rigiTarget;
    Platform::Ref<Platform::Camera> mainCam;
    HandPointerDownResult resultPointerDown = HandPointerDownResult::None;
    std::vector<int> configLayerHuman;
    std::vector<int> layerHumanAvailables;
    ObjectID objectID = ObjectID::None;
    Platform::Ref<Platform::GameObject> goMap;
    Platform::Vector2 minBoundMap{}, maxBoundMap{};
    float screenRatio = 1;
    Platform::Ref<Platform::Camera> camStatic;
    std::vector<Platform::Ref<Platform::GameObject>> livingObjects;
    /// Insertion order; an object is registered at most once.
    std::vector<RegistryEntry> allObjects;
    Platform::Ref<Platform::GameObject> objectSelected;
    Platform::Ref<Platform::GameObject> holdingObject;
    Platform::Ref<Platform::GameObject> lastObjectSelected;
    float lastTimeObjectSelected = 0;
    bool isCamFollowingObject = false;
    CategoryItemType categorySelected = CategoryItemType::Living;
    ObjectID itemSelected = ObjectID::None;
    std::shared_ptr<DataMobFile> mobFileSelected;
    std::optional<std::string> saveFileIdSelected;
    Platform::Ref<Platform::Transform> lineConnectPreview;
    Platform::Ref<Platform::GameObject> itemPowerTemp;
    Platform::Ref<Platform::SpriteRenderer> rectangeMultilSelect;
    std::vector<Platform::Ref<Platform::GameObject>> multilObjectSelected;
    Platform::RoutineHandle corouCamFollow;
    Platform::Ref<IHumanController> humanSelected;
    Platform::RoutineHandle corouInputAction;
    Platform::Ref<Platform::Transform> trContainWheather;
    std::map<WheatherType, Platform::Ref<Platform::GameObject>> dictWheatherObject;
    Platform::Ref<Platform::RelativeJoint2D> relativeJointHoldObject;

    /// Name of the scene object whose camera is camStatic.
    std::string camStaticName = "camStatic";

    GameplayMgr();
    ~GameplayMgr() override;

    // Entering and leaving play.
    void EnterGame(int indexMap) override;
    void ResetGame() override;
    void SetWeatherContainer(Platform::Transform* trContainWheather) override;
    /// Lets go of a grabbed object (the finger joint goes); the gesture goes on.
    void PauseGame();
    void ResumeGame();
    /// Restarts the touch routine.
    void StartCheckInputAction();
    void StopCheckInputAction();
    /// The gesture record of the running touch routine; null before it first runs.
    TouchRoutine* touchRoutine() const { return touch_.get(); }
    /// The object under a point: a circle of radius 0.12 against what a touch can select.
    CastHit CheckCastObject(Platform::Vector2 point) const;
    /// A press began on an item button: a drag out of the menu makes that item.
    void OnPointerDownItem(ObjectID id);
    void OnPointerUpItem(ObjectID id);
    /// Lets go of the object the finger holds (a human took it): the finger joint goes and the
    /// gesture ends.
    void ForceDropObject();
    /// Destroys the finger joint if there is one.
    void DestroyFingerJoint();

    // Choosing and spawning items.
    /// Chooses what the next tap drops; the user-made item and saved-group choices go.
    void ClickItem(CategoryItemType category, ObjectID id);
    /// A user-made item on its template id.
    void ClickItem(CategoryItemType category, ObjectID id, std::shared_ptr<DataMobFile> dataMob);
    /// Chooses a saved group; the item and user-made item choices go.
    void ClickSaveItem(const std::string& id);
    /// The tap drop at a point (a chosen saved group goes to GameMgr's saveLoadMapMgr).
    void SpawnItemAtPos(Platform::Vector2 p);
    /// Re-creates one member of a saved group at posSpawn plus its saved offset: its template,
    /// pose, name, human layer and registry entry (a group may place more humans than there are
    /// layers; the extra ones share "Human"). Throws std::invalid_argument when the record names
    /// no item with a template; nothing is left behind then.
    Platform::GameObject* SpawnItemAtPos(const ModelObjectData& record, Platform::Vector2 posSpawn);
    /// The chosen power, from its pool, at the point.
    void SpawnPowerItemAtPos(Platform::Vector2 p);
    /// Returns a fire or pull item to its pool; other powers are left to end by themselves.
    void DespawnPowerItem();
    /// The template of an item, or null (with one line the first time) when it is not built.
    std::shared_ptr<const Platform::Template> ItemTemplate(ObjectID id) const;

    // Linking objects with connection tools.
    /// The touch form: from the hit at touch-down to the object under the finger at release, or
    /// to the release point when that hit is empty.
    void MakeConnection2Object(const CastHit& hitResult, const CastHit& hitTargetConnect,
                               Platform::Vector2 worldTouchPos);
    /// The restore form of a saved link, with its anchors; with no target, to fixedPosConnect.
    void MakeConnection2Object(ObjectID idTool, Platform::GameObject* toolObject, Platform::Transform* trRoot,
                               Platform::Transform* trTarget, Platform::Vector2 anchorPos,
                               Platform::Vector2 connectAnchorPos, Platform::Vector2 fixedPosConnect);

    // Selection and the action menus.
    void ShowMenuActionSingleObject();
    /// The menu of the highest-priority category in the selection; its last object of that
    /// category becomes objectSelected. Power and Tool objects have no priority and are skipped;
    /// a selection with nothing left that has a menu opens none.
    void ShowMenuActionMultilObject();
    void DoubleClickInSpace();
    /// Different humans among the selected body parts; with exactly one it becomes objectSelected.
    int GetTotalHumanSelected();
    void AutoAttackAll(bool isActive);
    /// The selection rectangle's controller, or null.
    RectMultilSelectController* rectController() const;

    // Camera.
    /// Follows the mean position of the targets once per frame; given multilObjectSelected
    /// itself it tracks the live selection, any other list is copied.
    void MakeCameraFollow(const std::vector<Platform::Ref<Platform::GameObject>>& targets);
    void DisableCamFollow();
    /// The pan limits: the wanted camera centre kept so that a view of that orthographic size
    /// stays inside the map box (the lower limit wins when the view is larger than the map).
    Platform::Vector2 ClampCameraPosition(Platform::Vector2 wanted, float cameraSize) const;
    /// The zoom limits: an orthographic size kept within MinZoomCamera to MaxZoomCamera.
    static float ClampCameraSize(float cameraSize);

    // Weather.
    void ChangeWheather(WheatherType type);
    void OffWheather();

    // Registry, human layers, undo and clearing.
    /// Registers the object unless it already is (the first id stays). takenHumanLayer is the
    /// layer this placement took off the free list, if any.
    void AddObjectToList(Platform::GameObject* obj, RegistryId id, int takenHumanLayer = -1);
    /// Unregisters the object, giving back the human layer its placement took.
    void RemoveObjectToList(Platform::GameObject* obj);
    const RegistryEntry* FindEntry(const Platform::GameObject* obj) const;
    /// A registered object, or an object inside one, by "/"-separated name path; with a parent,
    /// only registered objects directly under it count.
    Platform::GameObject* GetObjectInMap(std::string_view objName, const Platform::Transform* trParent = nullptr) const;
    int CountObjectInMap(ObjectID id) const;
    int CountObjectInmapOfCategory(CategoryItemType category) const;
    void ClearEverything();
    void DestroyObjectSelected();
    void Undo();
    /// Removes the highlight of every selected object and empties the selection.
    void ClearMultilSelected();
    /// The next free human layer, left on the list.
    std::optional<int> FirstFreeHumanLayer() const;
    /// Takes the next free human layer off the list; refused (with a warning) when none is free.
    std::optional<int> TakeHumanLayer();

    // Nearest-target searches over livingObjects: the nearest candidate within the radius that
    // passes the form's rules; of candidates at the same distance the later one wins.
    Platform::Transform* FindNearestLiveObject(const Platform::Transform* trTarget, float radius,
                                               const Platform::GameObject* excludeObj, bool isLiving,
                                               bool isFront) const;
    Platform::Transform* FindNearestLiveObject(const Platform::Transform* trTarget, float radius, int excludeLayer,
                                               bool isLiving, bool isFront) const;
    Platform::Transform* FindNearestLiveObject(const Platform::Transform* trTarget, float radius,
                                               const Platform::GameObject* excludeObj, TeamLivingType originTeam,
                                               bool isLiving) const;
    /// Humans only, alive only, by the team rule.
    Platform::Transform* FindNearestHumanLive(const Platform::Transform* trTarget, float radius,
                                              const Platform::GameObject* excludeObj, TeamLivingType originTeam) const;
    /// The nearest alive human, else the nearest human of any state.
    Platform::Transform* FindNearestHuman(const Platform::Transform* trTarget, float radius) const;

    /// Alive and not asked to be destroyed.
    static bool Exists(const Platform::GameObject* obj);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct SearchRules;
    Platform::Transform* Scan(const Platform::Transform* trTarget, float radius, const SearchRules& rules) const;
    void MeasureMapBounds();
    void GiveBackHumanLayer(RegistryEntry& entry);
    void DestroyEntryAt(size_t index);
    Platform::Routine ieInputAction();
    void ShowFirstUseTutorial(bool living);
    /// The two kinds of tap drop; false when nothing was made (the template is not built).
    bool SpawnLiving(Platform::Vector2 p);
    bool SpawnOther(Platform::Vector2 p);
    Platform::Routine ieCamFollow();

    VexaFramework::EventToken pauseToken_, resumeToken_;
    std::vector<Platform::Ref<Platform::GameObject>> followTargets_;
    bool followSelection_ = false;
    std::set<WheatherType> weatherReported_;
    /// Shared with the running routine, so a restart from inside a step leaves that step its record.
    std::shared_ptr<TouchRoutine> touch_;
};

}  // namespace Tumbleworks
