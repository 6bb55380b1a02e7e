/*
 * Boots the game once per test and gives the screen tests short ways to reach its managers, find
 * controls by name, press them and ask what is visible. Analytics events and interstitial requests
 * end up in members of the fixture, where a test counts them before and after a press. SetUp ends
 * at the home screen, so a test calls EnterPlay before it uses ui() or Find.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/GameDataMgr.h"
#include "framework/GameMgr.h"
#include "framework/GeneralVariables.h"
#include "framework/PopupMgr.h"
#include "framework/SceneMgr.h"
#include "framework/StartupStatus.h"
#include "framework/TransformExtension.h"
#include "framework/UIMgr.h"
#include "hud/UIGameplay.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/Sdk.h"
#include "platform/ui/Button.h"
#include "playfield/GameplayMgr.h"
#include "services/AdsMgr.h"
#include "tests/services/ServicesFixture.h"
#include "tests/support/GameFixture.h"

namespace Testing {

/// An ad network that counts the interstitials it is asked for.
struct CountingAds : VexaFramework::BaseAds {
    // Borrowed from the creator, which must keep the counter alive as long as the network. The
    // callback of a request is dropped, so code waiting for the advert to close hears nothing.
    int* interstitials;
    explicit CountingAds(int* counter) : interstitials(counter) {}
    void ShowInterstitial(VexaFramework::AdditionAdsType, Callback) override { ++*interstitials; }
};

/// The whole game booted to its home screen, with recording analytics and every ad network
/// counting interstitial requests; EnterPlay shows the in-game screen over a map.
class GameplayScreenFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Installed before the boot so that events sent during startup are recorded too.
        Platform::Sdk::SetAnalytics(std::make_unique<RecordingAnalytics>(&analytics, &revenues));
        ASSERT_TRUE(BootToGameMgr());
        ASSERT_FALSE(VexaFramework::StartupStatus::failed()) << VexaFramework::StartupStatus::reason();
        ASSERT_TRUE(StepUntil([&] { return game().popupMgr->CheckPopupActive(UIName::UIHome); }, 600));
        // Swapped in only once home is up, so requests made while booting are not in ads. All
        // networks share the one counter, whichever is asked.
        for (auto& [network, wrapper] : game().adsMgr->dictAdsNetwork) wrapper = std::make_unique<CountingAds>(&ads);
    }

    VexaFramework::GameMgr& game() { return *VexaFramework::GameMgr::instance; }
    VexaFramework::GameDataMgr& data() { return *game().gameDataMgr; }
    Tumbleworks::GameplayMgr& field() { return *Tumbleworks::GameplayMgr::Current(); }
    // Null when the stored screen is absent or of another type; ui() dereferences the result
    // without a check.
    Tumbleworks::UIGameplay* screen() { return dynamic_cast<Tumbleworks::UIGameplay*>(game().uiMgr->uiGameplay.Get()); }
    Tumbleworks::UIGameplay& ui() { return *screen(); }

    /// Enters the map as its home tile does and runs past the screen's first frame.
    void EnterPlay(int map = 0) {
        // Chosen before the load, which takes no map argument.
        game().generalVariables->mapSelected = map;
        game().sceneMgr->LoadGameplay();
        Frames(2);
    }
    void GoHome() {
        game().sceneMgr->LoadSceneHome();
        Frames(2);
    }

    Platform::Transform* Find(std::string_view name) {
        return VexaFramework::TransformExtension::FindTransformRecursive(ui().transform(), name);
    }
    // Invokes the handler directly, with no pointer input or hit test, so a hidden button can be
    // pressed as well. A failed ASSERT leaves only this function; the calling test carries on.
    static void Click(Platform::Transform* t) {
        ASSERT_NE(t, nullptr);
        auto* button = t->gameObject()->GetComponent<Platform::Button>();
        ASSERT_NE(button, nullptr);
        button->onClick.Invoke();
    }
    Platform::Transform* ItemButton(ObjectID id) { return ui().ItemButton({id, ""}); }
    // Looks at the object's own flag, not its parents': a control inside a hidden panel still
    // counts as shown. Null counts as hidden.
    static bool Shown(const Platform::Transform* t) { return t && t->gameObject()->activeSelf(); }
    static bool Shown(const Platform::GameObject* g) { return g && g->activeSelf(); }
    static bool Marked(const Platform::Transform* button) { return Shown(Tumbleworks::UIGameplay::ActiveMark(button)); }
    int Events(const std::string& name) const {
        int n = 0;
        for (auto& e : analytics) n += e.name == name;
        return n;
    }
    // Searches from the newest event back and looks at the first parameter only. Events where that
    // is not a string are passed over, and no match gives an empty string.
    std::string LastParam(const std::string& name) const {
        for (auto it = analytics.rbegin(); it != analytics.rend(); ++it)
            if (it->name == name && !it->params.empty())
                if (auto* text = std::get_if<std::string>(&it->params.front().value)) return *text;
        return "";
    }

    std::vector<RecordingAnalytics::Event> analytics;
    std::vector<Platform::AdRevenue> revenues;
    int ads = 0;
};

}  // namespace Testing
