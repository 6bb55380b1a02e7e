/*
 * Replaces the in-game screen with counters, last-argument fields and ordered lists, so a test can
 * check which requests arrived. Nothing is drawn, and the two query methods answer from flags that
 * only the test changes.
 */
#pragma once
#include <vector>

#include "framework/BaseUI.h"
#include "playfield/IUIGameplay.h"

namespace Testing {

/// An in-game screen that records what the play field and the objects ask of it.
class FakeUIGameplay : public VexaFramework::BaseUI, public Tumbleworks::IUIGameplay {
public:
    int miniShown = 0, miniHidden = 0;
    // Living is also a real category, so check miniShown before trusting this value.
    CategoryItemType lastMiniCategory = CategoryItemType::Living;
    // Borrowed pointers from the latest show call; hiding the menu does not clear them, so they
    // can outlive their objects.
    Tumbleworks::IBaseActionObject* lastMiniAction = nullptr;
    Tumbleworks::IGeneralObject* lastMiniObject = nullptr;
    /// Categories of the action menus shown, in order.
    std::vector<CategoryItemType> menusShown;
    int menuHidden = 0, menuAndItemsHidden = 0, controlsHidden = 0, itemMenuForced = 0;
    // Holds each argument in call order: on then off leaves {true, false}.
    std::vector<bool> saveButton;
    std::vector<TutorialType> tutorialPages;
    // ShowMenuAction and HideMenuAction leave this alone; set it to make the screen claim an open
    // menu.
    bool showingMenuAction = false;
    bool flipSelectedItem = false;

    void ShowMenuMiniAction(CategoryItemType category, Tumbleworks::IBaseActionObject* action,
                            Tumbleworks::IGeneralObject* object) override {
        ++miniShown;
        lastMiniCategory = category;
        lastMiniAction = action;
        lastMiniObject = object;
    }
    void HideMenuMiniAction() override { ++miniHidden; }
    void ShowMenuAction(CategoryItemType category) override { menusShown.push_back(category); }
    void HideMenuAction() override { ++menuHidden; }
    void HideMenuActionAndMenuItem() override { ++menuAndItemsHidden; }
    bool IsShowingMenuAction() const override { return showingMenuAction; }
    void SetActiveButtonSave(bool on) override { saveButton.push_back(on); }
    void HideAllMenuControll() override { ++controlsHidden; }
    void ForceShowMenuItem() override { ++itemMenuForced; }
    bool IsFlipSelectedItem() const override { return flipSelectedItem; }
    void ShowTutorialPage(TutorialType page) override { tutorialPages.push_back(page); }
};

}  // namespace Testing
