#include <gtest/gtest.h>

#include <algorithm>

#include "framework/FileUltil.h"
#include "framework/GameEvents.h"
#include "framework/PopupMgr.h"
#include "framework/UIMgr.h"
#include "platform/ui/InputField.h"
#include "playfield/PopupConfirmDeleteFile.h"
#include "playfield/PopupConfirmOverride.h"
#include "playfield/PopupSaveGroupItem.h"
#include "playfield/SaveGroupFile.h"
#include "tests/playfield/SavedGroupFixture.h"
#include "tests/support/FakeUIGameplay.h"

using namespace Tumbleworks;
using Platform::GameObject;
using VexaFramework::FileUltil;
using VexaFramework::GameMgr;

namespace {

class CountingScreen : public Testing::FakeUIGameplay {
public:
    int buttonSaveOff = 0;
    void OffButtonSave() override { ++buttonSaveOff; }
};

class SaveGroupPopupsTest : public Testing::SavedGroupFixture {
protected:
    void SetUp() override {
        SavedGroupFixture::SetUp();
        screen = GameObject::Create("UIGameplay")->AddComponent<CountingScreen>();
        GameMgr::instance->uiMgr->uiGameplay = screen;
        // The saved-groups list as the in-game screen keeps it, from the two events.
        auto& events = *GameMgr::instance->gameEvents;
        events.onAddSaveFile.Add([this](std::string id, std::string) {
            if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
        });
        events.onDeleteSaveFile.Add([this](std::string id) { std::erase(list, id); });
    }
    PopupSaveGroupItem* OpenSavePopup() {
        GameMgr::instance->popupMgr->ShowPopup(UIName::PopupSaveGroupItem, CanvasType::CanvasPopupGameplay);
        return dynamic_cast<PopupSaveGroupItem*>(GameMgr::instance->uiMgr->popupSaveGroupItem.Get());
    }
    PopupConfirmOverride* OverridePopup() {
        return dynamic_cast<PopupConfirmOverride*>(GameMgr::instance->uiMgr->popupConfirmOverride.Get());
    }
    bool Showing(UIName name) { return GameMgr::instance->popupMgr->CheckPopupActive(name); }
    size_t SavedObjects(const std::string& id) {
        ModelGroupObjectData group;
        auto text = FileUltil::ReadFile(SaveGroupFile::GroupPath(id));
        return text && SaveGroupFile::Read(*text, group) ? group.objects.size() : 0;
    }

    CountingScreen* screen = nullptr;
    std::vector<std::string> list;
};

// Saving under a name that exists asks first. Cancelling brings the name popup back with the
// name still typed and changes nothing; confirming replaces both files, and the list ends with
// exactly one entry of that name. The save button goes each time a save starts.
TEST_F(SaveGroupPopupsTest, SavingUnderAnExistingNameAsksThenReplacesBothFilesAndKeepsOneEntry) {
    GameObject* a = Place(ObjectID::Wood, {0, 0});
    GameObject* b = Place(ObjectID::Steel, {1.5f, 0});
    field().multilObjectSelected = {a};
    PopupSaveGroupItem* popup = OpenSavePopup();
    ASSERT_NE(popup, nullptr);
    popup->SetDefaultNameFile();
    EXPECT_EQ(popup->inputFieldName->text(), "Untitled");
    popup->inputFieldName->SetText("Crates");
    popup->OnClickSave();
    EXPECT_FALSE(Showing(UIName::PopupSaveGroupItem));
    Frames(1);
    EXPECT_EQ(list, (std::vector<std::string>{"Crates"}));
    EXPECT_EQ(screen->buttonSaveOff, 1);
    EXPECT_EQ(SavedObjects("Crates"), 1u);
    auto firstPng = FileUltil::ReadFileByte(SaveGroupFile::ThumbnailPath("Crates"));

    field().multilObjectSelected = {a, b};
    popup = OpenSavePopup();
    popup->OnClickSave();  // the field still holds "Crates"
    EXPECT_FALSE(Showing(UIName::PopupSaveGroupItem));
    ASSERT_TRUE(Showing(UIName::PopupConfirmOverride));
    OverridePopup()->OnClickCancel();
    EXPECT_FALSE(Showing(UIName::PopupConfirmOverride));
    ASSERT_TRUE(Showing(UIName::PopupSaveGroupItem));
    EXPECT_EQ(popup->inputFieldName->text(), "Crates");
    Frames(1);
    EXPECT_EQ(SavedObjects("Crates"), 1u);
    EXPECT_EQ(screen->buttonSaveOff, 1);

    popup->OnClickSave();
    ASSERT_TRUE(Showing(UIName::PopupConfirmOverride));
    OverridePopup()->OnClickOk();
    // The old entry stays until the new files are written.
    EXPECT_EQ(list, (std::vector<std::string>{"Crates"}));
    Frames(1);
    EXPECT_EQ(list, (std::vector<std::string>{"Crates"}));
    EXPECT_EQ(SavedObjects("Crates"), 2u);
    EXPECT_NE(FileUltil::ReadFileByte(SaveGroupFile::ThumbnailPath("Crates")), firstPng);
    EXPECT_EQ(FileUltil::GetAllFilesNameInDirectory(SaveFolder(), "ragdollsav").size(), 1u);
    EXPECT_EQ(screen->buttonSaveOff, 2);
}

// A name typed with slashes is saved inside the save folder under the reduced name; the group
// keeps the name as typed. Submitting the field does not save.
TEST_F(SaveGroupPopupsTest, ANameWithSlashesIsSavedInsideTheSaveFolder) {
    field().multilObjectSelected = {Place(ObjectID::Wood, {0, 0})};
    std::vector<std::pair<std::string, std::string>> added;
    GameMgr::instance->gameEvents->onAddSaveFile.Add(
        [&](std::string id, std::string name) { added.emplace_back(id, name); });
    PopupSaveGroupItem* popup = OpenSavePopup();
    popup->inputFieldName->SetText("../my/box");
    popup->inputFieldName->onSubmit.Invoke(popup->inputFieldName->text());
    Frames(1);
    EXPECT_TRUE(added.empty());
    popup->OnClickSave();
    Frames(1);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0], (std::pair<std::string, std::string>{"mybox", "../my/box"}));
    EXPECT_TRUE(FileUltil::IsFileExists(SaveFolder() + "mybox.ragdollsav"));
    EXPECT_TRUE(FileUltil::IsFileExists(SaveFolder() + "mybox.png"));
}

// A confirmation popup runs only what it was given: cancel without a cancel callback only
// closes, and a popup opened again without new callbacks runs none of the old ones.
TEST_F(SaveGroupPopupsTest, AConfirmationPopupForgetsItsCallbacksWhenClosed) {
    auto open = [] {
        GameMgr::instance->popupMgr->ShowPopup(UIName::PopupConfirmDeleteFile, CanvasType::CanvasPopupGameplay);
        return dynamic_cast<PopupConfirmDeleteFile*>(GameMgr::instance->uiMgr->popupConfirmDeleteFile.Get());
    };
    int confirmed = 0;
    PopupConfirmDeleteFile* popup = open();
    ASSERT_NE(popup, nullptr);
    popup->SetCallBackButtonEvent([&] { ++confirmed; }, nullptr);
    popup->OnClickCancel();
    EXPECT_FALSE(Showing(UIName::PopupConfirmDeleteFile));
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(open(), popup);  // the pooled instance again
    popup->OnClickOk();
    EXPECT_EQ(confirmed, 0);
    open()->SetCallBackButtonEvent([&] { ++confirmed; }, nullptr);
    popup->OnClickOk();
    EXPECT_EQ(confirmed, 1);
}

}  // namespace
