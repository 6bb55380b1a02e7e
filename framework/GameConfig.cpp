/*
 * Defines the shared tables of GameConfig: action lists for each item category, category
 * priorities, tutorial texts and beat loop times, along with paths and item lists that start
 * empty. The const tables are built during static initialization, whose order across source files
 * is not fixed, so static initializers elsewhere must not read them.
 */
#include "framework/GameConfig.h"

namespace VexaFramework {

using A = ActionObjectType;

// Both paths are empty until assigned, and a file name joined to an empty path would be relative
// to the working directory.
std::string GameConfig::PathSaveModFile;
std::string GameConfig::PathSaveGroupFile;

// A const map has no operator[], so lookups need find or at; a mode without an entry here makes at
// throw.
const std::map<ModeBeat, float> GameConfig::TimeLoopModeBeats{
    {ModeBeat::Sprunki, 4.818f},
    {ModeBeat::HorrorSprunki, 6.856f},
};

// The longest list; AutoAttack, Controll, SetTeam, Walk, Sit and CleanAnim appear in no other
// category.
const std::vector<A> GameConfig::actionLiving{A::Active, A::AutoAttack,   A::Controll, A::ChangeGravity, A::Flip,
                                              A::Resize, A::CameraFollow, A::SetTeam,  A::Freeze,        A::Clean,
                                              A::Walk,   A::Sit,          A::CleanAnim};
const std::vector<A> GameConfig::miniActionLiving{A::Freeze};
const std::vector<A> GameConfig::actionStabbing{A::Active, A::Freeze, A::ChangeGravity, A::CameraFollow,
                                                A::Flip,   A::Resize, A::Clean};
// A mini list is not always a subset of the full one: QuickHoldWeapon stands here and in
// miniActionFireArm but in neither full list.
const std::vector<A> GameConfig::miniActionStabbing{A::Active, A::Freeze, A::QuickHoldWeapon};
// The same actions as actionStabbing plus AutoAim, which is also in the mini list.
const std::vector<A> GameConfig::actionFireArm{A::Active,       A::AutoAim, A::Freeze, A::ChangeGravity,
                                               A::CameraFollow, A::Flip,    A::Resize, A::Clean};
const std::vector<A> GameConfig::miniActionFireArm{A::Active, A::AutoAim, A::Freeze, A::QuickHoldWeapon};
const std::vector<A> GameConfig::actionExplosive{A::Active, A::Freeze, A::ChangeGravity, A::CameraFollow,
                                                 A::Flip,   A::Resize, A::Clean};
const std::vector<A> GameConfig::miniActionExplosive{A::Active, A::Freeze};
// Material and Clothes have no Active, in the full or the mini list; their lists are otherwise the
// common set used by Stabbing.
const std::vector<A> GameConfig::actionMaterial{A::Freeze, A::ChangeGravity, A::CameraFollow,
                                                A::Flip,   A::Resize,        A::Clean};
const std::vector<A> GameConfig::miniActionMaterial{A::Freeze};
const std::vector<A> GameConfig::actionChemical{A::Active, A::Freeze, A::ChangeGravity, A::CameraFollow,
                                                A::Flip,   A::Resize, A::Clean};
const std::vector<A> GameConfig::miniActionChemical{A::Active, A::Freeze};
// Holds the same actions in the same order as the Stabbing, Explosive, Chemical and Mechanics
// lists, but each is a separate copy, so a change to one does not reach the others.
const std::vector<A> GameConfig::actionVehicle{A::Active, A::Freeze, A::ChangeGravity, A::CameraFollow,
                                               A::Flip,   A::Resize, A::Clean};
const std::vector<A> GameConfig::miniActionVehicle{A::Active, A::Freeze};
const std::vector<A> GameConfig::actionClothes{A::Freeze, A::ChangeGravity, A::CameraFollow,
                                               A::Flip,   A::Resize,        A::Clean};
const std::vector<A> GameConfig::miniActionClothes{A::Freeze};
const std::vector<A> GameConfig::actionMechanics{A::Active, A::Freeze, A::ChangeGravity, A::CameraFollow,
                                                 A::Flip,   A::Resize, A::Clean};
const std::vector<A> GameConfig::miniActionMechanics{A::Active, A::Freeze};

// The ranks run from 0 for Material to 8 for Living without repeats, so two different categories
// never tie. A new category needs a rank of its own to keep that.
const std::map<CategoryItemType, int> GameConfig::PriorityMenuActionCategory{
    {CategoryItemType::Material, 0},  {CategoryItemType::Clothes, 1},  {CategoryItemType::Vehicle, 2},
    {CategoryItemType::Mechanics, 3}, {CategoryItemType::Chemical, 4}, {CategoryItemType::Explosive, 5},
    {CategoryItemType::Stabbing, 6},  {CategoryItemType::FireArm, 7},  {CategoryItemType::Living, 8},
};

// Keyed by type, so the order of the entries here does not matter; a repeated key would keep only
// one of its texts.
const std::map<TutorialType, std::string> GameConfig::DescriptionTutorials{
    {TutorialType::DropItem, "Select item and tap to drop object"},
    {TutorialType::HoldAndUseMiniBar, "Hold the item and use mini action"},
    {TutorialType::ShowMenuAction, "Double tap to character/item show menu action"},
    {TutorialType::HumanHoldWeapon, "Double tap to character/item and click active"},
    {TutorialType::MultilSelect, "Hold in 0.5s and drag to select multil object"},
    {TutorialType::HumanAutoAttack, "Double tap to character and click Auto attack"},
    {TutorialType::UseConnectTool, "Create links by selecting wire and pointing at items"},
    {TutorialType::ResizeObject, "Double tap to character/item and click resize"},
    {TutorialType::UsePower, "Choose power and click on map to use"},
    {TutorialType::ActiveSyringe, "Move syringe nearby tomato man and active to fly target"},
    {TutorialType::WearClothes, "Move clothes trigger human to wear it"},
    {TutorialType::UseYonduArrow, "Human can hold and active it to attack other living."},
};

// Unlike the tables above, these two lists are not const and start empty, so code that reads them
// before they are filled finds no items.
std::vector<ObjectID> GameConfig::itemsLiving;
std::vector<ObjectID> GameConfig::humansId;

}  // namespace VexaFramework
