#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "framework/SharedEnums.h"
#include "platform/core/Color.h"
#include "platform/core/Vector2.h"

namespace VexaFramework {

/// Fixed numbers, names and small tables that every subsystem reads. The tables are built once,
/// when the library loads, and never change; the exceptions are the two folders set at start-up
/// and the two item lists filled by the game-data loader.
class GameConfig {
public:
    struct Vector2Int {
        int x = 0, y = 0;
        constexpr bool operator==(const Vector2Int&) const = default;
    };

    static constexpr float TIME_HIDE_POPUP_TEXT = 3.0f;
    static constexpr float DelayEnterGame = 3.5f;
    static constexpr float MinScaleObject = 0.3f;
    static constexpr float MaxScaleObject = 5.0f;
    static constexpr float MinZoomCamera = 0.5f;
    static constexpr float MaxZoomCamera = 10.0f;
    static constexpr float DEFAULT_ZOOM_CAM_GAMEPLAY = 1.3f;
    static constexpr float deltaTimeDoubleClick = 0.4f;
    static constexpr float MaxDeltaTimeTouchSpawnItem = 0.45f;
    static constexpr float MaxDeltaDistanceTouchClick = 0.035f;
    static constexpr float MaxDeltaTimeTouchDragSelect = 0.5f;
    static constexpr float MinDistanceDragObject = 0.02f;
    static constexpr float PercentXYDragObject = 0.08f;
    static constexpr float MinDistanceConnectTool = 0.15f;
    static constexpr Platform::Vector2 OffsetDropItem{0.0f, -0.1f};
    static constexpr float TimeScaleSlowMotion = 0.2f;
    static constexpr float DefaultFixedDeltaTime = 0.02f;
    static constexpr float MinRangeHumanAutoAttack = 3.0f;
    static constexpr float MaxRangeHumanAutoAttack = 8.0f;
    static constexpr float RadiusSyringeAutoFly = 1.5f;
    static constexpr int MinLenghtPassword = 6;
    static constexpr int MaxFreeWatchAdsCoin = 5;
    static constexpr float MIN_ZOOM_MOD_EDITOR = 0.1f;
    static constexpr float MAX_ZOOM_MOD_EDITOR = 1.0f;
    static constexpr float DEFAULT_ZOOM_MOD_EDITOR = 0.35f;
    static constexpr float MIN_SCALE_TEXTURE_MOD = 0.15f;
    static constexpr float MAX_SCALE_TEXTURE_MOD = 1.85f;
    static constexpr int RoundNumberVisualCollider = 5;
    static constexpr Vector2Int MaxSizeIconMod{256, 256};
    static constexpr Vector2Int MaxSizeItemMod{64, 64};
    static constexpr Vector2Int MaxSizeAvatar{300, 300};
    static constexpr Platform::Vector2 OriginScreenResolution{1100.0f, 600.0f};
    static inline const std::string ModExtension = "ragdollmob";
    static inline const std::string SaveFileExtension = "ragdollsav";

    /// The mod folder and the save folder; empty until start-up sets them.
    static std::string PathSaveModFile;
    static std::string PathSaveGroupFile;
    /// Start-up: the persistent data folder followed by "/ModFiles/" and "/SaveFiles/".
    static void SetFolders(const std::string& persistentDataPath) {
        PathSaveModFile = persistentDataPath + "/ModFiles/";
        PathSaveGroupFile = persistentDataPath + "/SaveFiles/";
    }

    static constexpr Platform::Color ColorHighlightYellow{1.0f, 1.0f, 0.0f, 50.0f / 255.0f};
    static constexpr Platform::Color ColorHighlightBlue{0.0f, 104.0f / 255.0f, 1.0f, 90.0f / 255.0f};
    static constexpr Platform::Color32 ColorOffBloom{255, 255, 255, 255};

    /// The eight neighbours of a pixel, in the order the pixel operations walk them.
    static constexpr std::array<Vector2Int, 8> IndexsAroundTile{
        {{-1, 1}, {-1, 0}, {-1, -1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {0, 1}}};

    static const std::map<ModeBeat, float> TimeLoopModeBeats;

    // Action menu and mini-action bar of each category, in menu order. Power and Tool have none.
    static const std::vector<ActionObjectType> actionLiving, miniActionLiving;
    static const std::vector<ActionObjectType> actionStabbing, miniActionStabbing;
    static const std::vector<ActionObjectType> actionFireArm, miniActionFireArm;
    static const std::vector<ActionObjectType> actionExplosive, miniActionExplosive;
    static const std::vector<ActionObjectType> actionMaterial, miniActionMaterial;
    static const std::vector<ActionObjectType> actionChemical, miniActionChemical;
    static const std::vector<ActionObjectType> actionVehicle, miniActionVehicle;
    static const std::vector<ActionObjectType> actionClothes, miniActionClothes;
    static const std::vector<ActionObjectType> actionMechanics, miniActionMechanics;

    /// A mixed selection shows the menu of the category with the highest number.
    static const std::map<CategoryItemType, int> PriorityMenuActionCategory;

    static const std::map<TutorialType, std::string> DescriptionTutorials;

    /// Filled once by the game-data loader, in item-table order.
    static std::vector<ObjectID> itemsLiving;
    static std::vector<ObjectID> humansId;
};

}  // namespace VexaFramework
