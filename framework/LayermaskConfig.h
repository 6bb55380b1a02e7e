#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace VexaFramework {

/// Physics layer names of the game and the masks built from them. The layer numbers are this
/// game's own table (the content's), handed to the engine's layer names when the library loads;
/// masks and numbers are then looked up by name.
class LayermaskConfig {
public:
    static inline const std::string Layer_Default = "Default";
    static inline const std::string Layer_UI = "UI";
    static inline const std::string Layer_NoTrigger = "NoTriggerAll";
    static inline const std::string Layer_TriggerGround = "TriggerGround";
    static inline const std::string Layer_Ground = "Ground";
    static inline const std::string Layer_Human = "Human";
    static inline const std::string Layer_Human1 = "Human1";
    static inline const std::string Layer_Human2 = "Human2";
    static inline const std::string Layer_Human3 = "Human3";
    static inline const std::string Layer_Human4 = "Human4";
    static inline const std::string Layer_Human5 = "Human5";
    static inline const std::string Layer_Human6 = "Human6";
    static inline const std::string Layer_Human7 = "Human7";
    static inline const std::string Layer_Human8 = "Human8";
    static inline const std::string Layer_Human9 = "Human9";
    static inline const std::string Layer_Human10 = "Human10";
    static inline const std::string Layer_Human11 = "Human11";
    static inline const std::string Layer_Human12 = "Human12";
    static inline const std::string Layer_Human13 = "Human13";
    static inline const std::string Layer_Weapon = "Weapon";
    static inline const std::string Layer_WeaponInside = "InsideBody";
    static inline const std::string Layer_TeamRed = "TeamRed";
    static inline const std::string Layer_TeamGreen = "TeamGreen";
    static inline const std::string Layer_TeamYellow = "TeamYellow";
    static inline const std::string Layer_Clothes = "Clothes";
    static inline const std::string Layer_Water = "Water";
    static inline const std::string Layer_BodyPart = "BodyPart";

    /// Names of the game's physics layers, in this order.
    static const std::vector<std::string> AllLayerNames;
    /// Layer numbers of "TeamRed", "TeamGreen" and "TeamYellow" (index = team).
    static const std::vector<int> layerTeamHuman;

    static const uint32_t maskDefault;
    static const uint32_t maskUI;
    static const uint32_t maskWater;
    static const uint32_t maskGround;
    static const uint32_t maskWeapon;
    static const uint32_t maskHuman;
    /// What a touch can select.
    static const uint32_t maskCanSelect;
    /// Humans and weapons, without "Human13".
    static const uint32_t maskHumanAndWeapon;
    static const uint32_t maskDefaultAndUI;

    /// Layer number of each name in the game's layer table: (layer, name).
    struct LayerEntry {
        int layer;
        const char* name;
    };
    static const std::vector<LayerEntry>& LayerTable();
    /// Hands the layer table to the engine. Runs when the library loads; callable again after
    /// something reset the engine's names.
    static void RegisterLayerNames();
};

}  // namespace VexaFramework
