#pragma once
#include <vector>

#include "framework/BaseUI.h"
#include "playfield/IUIGameplay.h"

namespace Testing {

/// An in-game screen that records what the play field and the objects ask of it.
class FakeUIGameplay : public VexaFramework::BaseUI, public Tumbleworks::IUIGameplay {
public:
    int miniShown = 0, miniHidden = 0;
    CategoryItemType lastMiniCategory = CategoryItemType::Living;
    Tumbleworks::IBaseActionObject* lastMiniAction = nullptr;
    Tumbleworks::IGeneralObject* lastMiniObject = nullptr;

    void ShowMenuMiniAction(CategoryItemType category, Tumbleworks::IBaseActionObject* action,
                            Tumbleworks::IGeneralObject* object) override {
        ++miniShown;
        lastMiniCategory = category;
        lastMiniAction = action;
        lastMiniObject = object;
    }
    void HideMenuMiniAction() override { ++miniHidden; }
};

}  // namespace Testing
