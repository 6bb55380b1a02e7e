// The store's popups on the game, against a scripted service on loopback.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "framework/DataMobHuman.h"
#include "framework/FileUltil.h"
#include "framework/GameConfig.h"
#include "framework/GameDataMgr.h"
#include "framework/GameEvents.h"
#include "framework/GameMgr.h"
#include "framework/PopupMgr.h"
#include "framework/PrefsMgr.h"
#include "framework/UIMgr.h"
#include "online/PopupAccount.h"
#include "online/PopupChangePassword.h"
#include "online/PopupDetailItemStore.h"
#include "online/PopupLogin.h"
#include "online/PopupQuestAccount.h"
#include "online/PopupReport.h"
#include "online/PopupRewardGeneral.h"
#include "online/PopupShop.h"
#include "online/PopupStore.h"
#include "online/ServerConfig.h"
#include "platform/core/GameObject.h"
#include "platform/net/HttpClient.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/GameFixture.h"
#include "tests/support/LoopbackServer.h"

using namespace VexaFramework;
using namespace Tumbleworks;
using Answer = Testing::LoopbackServer::Answer;
using Item = ServerMgr::DataItemRecieve;
namespace fs = std::filesystem;

namespace {

// The delay keeps its default here; a test that wants a late answer sets delaySeconds on the
// returned value.
Answer Json(int status, const std::string& body) { return {status, body, "application/json"}; }

// Binary mode keeps the file's bytes unchanged. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadSeed(const std::string& name) {
    std::ifstream in(fs::path(RAGDOLL_SERVER_SEED_DIR) / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Ids are strings while price and the counters are numbers. Both thumbnail sizes carry the same
// address, so a request for a picture has one path per item whichever size is used.
nlohmann::json ItemJson(int id, int price, const std::string& thumb = "") {
    return {{"id", std::to_string(id)},
            {"name", "Item " + std::to_string(id)},
            {"user_id", "7"},
            {"price", price},
            {"download", 3},
            {"like", 4},
            {"is_mod_file", 1},
            {"user", {{"id", "7"}, {"name", "Maker"}}},
            {"thumbnail", {{"url", {{"small", thumb}, {"full", thumb}}}}}};
}

// Builds a list answer of count items with ids from 100 up. With a base of ".../thumb/" item 2
// gets ".../thumb/2.png", so each picture has its own path; without a base the addresses stay
// empty. Page(0) is a valid answer with an empty list, and current_page says 1 whichever page was
// asked.
Answer Page(int count, int price = 0, const std::string& thumbBase = "") {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < count; ++i)
        list.push_back(ItemJson(100 + i, price, thumbBase.empty() ? "" : thumbBase + std::to_string(i) + ".png"));
    return Json(200, nlohmann::json{{"data", {{"current_page", 1}, {"data", list}}}}.dump());
}

// Points the game's service addresses at a loopback server for the length of one test. The usual
// path is to script answers, show a popup, step frames until no request is open, and then read the
// popup's widgets and the requests the server recorded. gtest makes a new fixture object for each
// test, so the record starts empty.
class StorePopupsTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The game has to be up first: the helpers below go through GameMgr::instance.
        ASSERT_TRUE(BootToGameMgr());
        savedDomain_ = ServerConfig::URL_DOMAIN;
        ServerConfig::URL_DOMAIN = server.base();
        // Changing URL_DOMAIN is followed by a reload here and in TearDown, so that the addresses
        // in use match the new domain.
        ServerConfig::ReloadAllUrl();
        // A default answer with a zero balance for tests that do not care about coins; a test can
        // script the same path again to replace it.
        server.On("POST", "/api/v1/users/add-coin", Json(200, R"({"data":{"user":{"coin":0}}})"));
    }
    void TearDown() override {
        // The domain is static and outlives the fixture, so it is put back before the next test
        // boots.
        ServerConfig::URL_DOMAIN = savedDomain_;
        ServerConfig::ReloadAllUrl();
        GameFixture::TearDown();
    }
    /// Frames, with time between them for the loopback server, until `done` (at most 10 s of wall clock).
    void FramesUntil(const std::function<bool()>& done) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Running out of time ends the loop without failing the test, so callers have to check the
        // outcome themselves afterwards.
        while (!done() && std::chrono::steady_clock::now() < until) {
            Frames(1);
            // The pause lets the server's thread work and holds the loop to about 500 frames a
            // second at most.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Waits until no request is open, then steps two more frames so that work following the last
    // answer can run. A request that starts within those two frames is not waited for.
    void AwaitAnswers() {
        FramesUntil([] { return Platform::HttpClient::Get().openCount() == 0; });
        Frames(2);
    }
    /// The list answers by the asked page (from 1); pages not given are empty.
    void ListPages(std::map<int, Answer> pages) {
        // The map is captured by value because the handler is used long after this call has
        // returned. Calling ListPages again replaces the whole script, not just the pages named.
        server.On("GET", "/api/v1/items", [pages](const Testing::LoopbackServer::Received& r) {
            // A page parameter that is not a number reads as 0 and so gets the empty page, unless
            // the test scripted a page 0.
            auto it = pages.find(std::atoi(r.Param("page").c_str()));
            return it != pages.end() ? it->second : Page(0);
        });
    }
    // Pages in the order the server received them, repeats included. Tests note the size before an
    // action and treat the entries from that index on as the action's requests.
    std::vector<int> AskedPages() {
        std::vector<int> pages;
        for (auto& r : server.received())
            if (r.path == "/api/v1/items") pages.push_back(std::atoi(r.Param("page").c_str()));
        return pages;
    }
    // Compares the whole path and ignores the method, so "/api/v1/items/buy" is not counted as
    // "/api/v1/items".
    int Count(const std::string& path) {
        int n = 0;
        for (auto& r : server.received()) n += r.path == path;
        return n;
    }
    // Gives null both when the popup is not shown and when its object has no T component, so
    // callers assert on the result before using it.
    template <class T>
    static T* Show(UIName name, CanvasType canvas = CanvasType::CanvasPopupGeneral) {
        Platform::GameObject* go = GameMgr::instance->popupMgr->ShowPopup(name, canvas);
        return go ? go->GetComponent<T>() : nullptr;
    }
    PopupStore* OpenStore() {
        PopupStore* store = Show<PopupStore>(UIName::PopupStore, CanvasType::CanvasPopupGameplay);
        // One frame lets the store begin its work before a test looks for open requests.
        Frames(1);
        return store;
    }
    PopupDetailItemStore* OpenDetail(const Item& item) {
        GameMgr::instance->popupMgr->ShowPopup(UIName::PopupDetailItemStore, CanvasType::CanvasPopupGeneral);
        // The popup is taken from UIMgr, not from what ShowPopup returns. The cast gives null if
        // the object there is of another type, and then no item is set.
        auto* detail = dynamic_cast<PopupDetailItemStore*>(GameMgr::instance->uiMgr->popupDetailItemStore.Get());
        if (detail) detail->SetInfoItem(item);
        Frames(1);
        return detail;
    }
    // Tiles stay in the list while hidden, so this can be less than the list's size: 8 shown out
    // of 12, for example. It reads each tile's own flag and ignores its parents.
    static int Shown(const PopupStore& store) {
        int n = 0;
        for (auto& tile : store.listItemsStore) n += tile->btItem->gameObject()->activeSelf();
        return n;
    }
    // A null object counts as inactive.
    static bool Active(Platform::GameObject* go) { return go && go->activeSelf(); }
    bool LoginShown() { return GameMgr::instance->popupMgr->CheckPopupActive(UIName::PopupLogin); }
    // The text is the dictionary's key, so it has to match the popup's string letter for letter.
    bool Toasted(const std::string& text) { return GameMgr::instance->popupMgr->dictPopupTexts.count(text) == 1; }

    Testing::LoopbackServer server;
    std::string savedDomain_;
};

// --- The browser ------------------------------------------------------------------------------

TEST_F(StorePopupsTest, AShortFirstPageShowsItsTilesHidesTheRestAndStopsAsking) {
    ListPages({{1, Page(3)}});
    PopupStore* store = OpenStore();
    ASSERT_NE(store, nullptr);
    AwaitAnswers();
    EXPECT_EQ(Shown(*store), 3);
    // The list holds a tile for each place of a full page of 8, though only 3 of them are filled
    // and visible.
    EXPECT_GE(store->listItemsStore.size(), 8u);
    // Three items are fewer than a full page, so there is no next page to look for and the
    // repeating check has ended.
    EXPECT_FALSE(Platform::Tweens::IsPlaying(store->tweenCheckLoadItem));
    size_t asked = AskedPages().size();
    store->rectContentItem.Get()->SetAnchoredPosition({-5000, 0});  // scrolled far past every mark
    // These frames give a check that was still running the chance to send a request, which the
    // count below would reveal.
    Frames(5);
    AwaitAnswers();
    EXPECT_EQ(AskedPages().size(), asked);
}

TEST_F(StorePopupsTest, AFullPageKeepsAskingAndAnEmptyNextPageHidesItsPlaceholders) {
    // Page 2 is not scripted, so ListPages answers it with an empty list, and that ends the
    // paging.
    ListPages({{1, Page(8)}});
    PopupStore* store = OpenStore();
    ASSERT_NE(store, nullptr);
    AwaitAnswers();
    // The first page's columns do not fill the view, so the next page is asked at once.
    EXPECT_EQ(AskedPages(), (std::vector<int>{1, 2}));
    EXPECT_EQ(Shown(*store), 8);
    ASSERT_EQ(store->listItemsStore.size(), 12u);  // 8 tiles and 4 placeholders
    for (size_t i = 8; i < 12; ++i) EXPECT_FALSE(Active(store->listItemsStore[i]->btItem->gameObject())) << i;
    EXPECT_FALSE(Platform::Tweens::IsPlaying(store->tweenCheckLoadItem));
}

TEST_F(StorePopupsTest, BadgesFollowThePrice) {
    ListPages({{1, Page(1, 0)}});
    PopupStore* store = OpenStore();
    ASSERT_NE(store, nullptr);
    AwaitAnswers();
    // This reference is used again after ResetListItem, so the test relies on the reset keeping
    // the tile objects and filling them anew.
    auto& tile = *store->listItemsStore[0];
    EXPECT_TRUE(Active(tile.goAdsVideo.Get()));
    EXPECT_FALSE(Active(tile.goPrice.Get()));
    ListPages({{1, Page(1, 25)}});
    // The reset comes before the load, as the first page is to replace the old list and not extend
    // it. Page index 0 here is page 1 in the request.
    store->ResetListItem();
    store->LoadListItem(0, "");
    AwaitAnswers();
    EXPECT_FALSE(Active(tile.goAdsVideo.Get()));
    EXPECT_TRUE(Active(tile.goPrice.Get()));
    EXPECT_EQ(tile.txt_price->text(), "25");
    EXPECT_EQ(tile.txt_author->text(), "Maker");
}

TEST_F(StorePopupsTest, ADropdownChangeOrASearchHidesEveryTileAndAsksTheFirstPageAgain) {
    ListPages({{1, Page(3)}});
    PopupStore* store = OpenStore();
    ASSERT_NE(store, nullptr);
    AwaitAnswers();
    ASSERT_EQ(Shown(*store), 3);
    Answer late = Page(3);
    // The delay keeps the new page away while the hidden tiles are counted, so the zero below
    // cannot be hidden by a quick answer.
    late.delaySeconds = 0.5;
    ListPages({{1, late}});
    size_t asked = AskedPages().size();
    // Setting the value is enough to start the new list; the tiles are already hidden when the
    // call returns, before any frame runs.
    store->dropdownNew->SetValue(2);
    EXPECT_EQ(Shown(*store), 0);
    AwaitAnswers();
    ASSERT_GT(AskedPages().size(), asked);
    // The entry at the old size is the first request made after the change; the assertion above
    // makes sure it exists.
    EXPECT_EQ(AskedPages()[asked], 1);
    EXPECT_EQ(Shown(*store), 3);
    size_t sent = server.received().size();
    store->inputFieldSearch->SetText("knight");
    // The search starts from the submit event, which is raised by hand here after the field is
    // filled.
    store->inputFieldSearch->onSubmit.Invoke("knight");
    EXPECT_EQ(Shown(*store), 0);
    AwaitAnswers();
    // The next-page check may ask page 2 while page 1 is still on its way: every later list
    // request keeps the keyword, and page 1 is among them.
    auto received = server.received();
    ASSERT_GT(received.size(), sent);
    bool askedFirst = false;
    for (size_t i = sent; i < received.size(); ++i) {
        if (received[i].path != "/api/v1/items") continue;
        EXPECT_EQ(received[i].Param("keyword"), "knight");
        askedFirst = askedFirst || received[i].Param("page") == "1";
    }
    EXPECT_TRUE(askedFirst);
}

TEST_F(StorePopupsTest, TheMarkIsTheRightEdgeOfTheLoadedColumns) {
    ListPages({});
    PopupStore* store = OpenStore();
    ASSERT_NE(store, nullptr);
    AwaitAnswers();
    // The layout is fixed only after the first load has settled, and before the call that works
    // out the mark from it.
    store->sizeScrollView = 1000;
    store->gridLayoutContentItem->constraintCount = 2;
    store->gridLayoutContentItem->cellSize = {150, 150};
    store->gridLayoutContentItem->spacing = {10, 10};
    store->LoadListItem(2, "");
    // Index 2 is the third page, so 3 x 8 = 24 items are counted. At 2 to a column they make 12
    // columns of 150 + 10 = 160, which is 1920 wide. The view's 1000 less 1920 gives -920. The
    // mark is ready as soon as LoadListItem returns, without waiting for the page.
    EXPECT_FLOAT_EQ(store->markContinueLoadItem, -920.0f);
    AwaitAnswers();
}

TEST_F(StorePopupsTest, APageOfAnOlderListFillsNothingAndLaterPagesKeepTheKeyword) {
    // Late, but short: the frames stepped while it waits (up to 500 a second) must stay well inside
    // the few game seconds the store stays open after boot in this fixture.
    Answer late = Page(3);
    late.delaySeconds = 0.2;
    ListPages({{1, late}});
    PopupStore* store = OpenStore();
    ASSERT_NE(store, nullptr);
    store->ResetListItem();  // before the answer arrives
    AwaitAnswers();
    // The three items did arrive, but they belong to the list that was reset, so no tile shows
    // them.
    EXPECT_EQ(Shown(*store), 0);
    // A full page is needed now: after a short one the store would not ask for page 2, and the
    // keyword could not be followed.
    ListPages({{1, Page(8)}});
    store->ResetListItem();
    // The old list's own next-page check may have asked already on a slow machine; count from here.
    const size_t asked = server.received().size();
    store->LoadListItem(0, "grape");
    AwaitAnswers();
    // Requests may reach the server out of order under load: every next-page request keeps the
    // keyword, whichever came last.
    int nextPages = 0;
    auto received = server.received();
    for (size_t i = asked; i < received.size(); ++i)
        if (const auto& r = received[i]; r.Param("page") == "2") {
            ++nextPages;
            EXPECT_EQ(r.Param("keyword"), "grape");
        }
    // Without this the loop could pass by finding no next-page request at all.
    EXPECT_GE(nextPages, 1);
}

TEST_F(StorePopupsTest, ThumbnailsStartSixTenthsOfASecondApart) {
    // No answer is scripted for the picture paths, since only the requests for them are counted.
    ListPages({{1, Page(8, 0, server.Url("/thumb/"))}});
    PopupStore* store = OpenStore();
    ASSERT_NE(store, nullptr);
    // Wait for the page only (on the wall clock: it comes from the server's thread), then count
    // the thumbnail requests over game frames.
    FramesUntil([&] { return Shown(*store) == 8; });
    ASSERT_EQ(Shown(*store), 8);
    // A set of paths, so a picture asked for twice still counts once.
    auto thumbs = [&] {
        std::set<std::string> paths;
        for (auto& r : server.received())
            if (r.path.rfind("/thumb/", 0) == 0) paths.insert(r.path);
        return paths.size();
    };
    // Frames with time for the exchanges to reach the server, until `count` have (or `frames` ran).
    auto settle = [&](size_t count, int frames) {
        // Stops at the first frame where the count is reached, so little game time passes beyond
        // what is needed. The longer sleep leaves each frame's request time to arrive.
        for (int i = 0; i < frames && thumbs() < count; ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    };
    settle(1, 30);  // at most 0.5 s: the second is not due before 0.6 s
    EXPECT_EQ(thumbs(), 1u);
    // At 60 frames a second this alone is 3.8 s, past the seventh start at 6 x 0.6 = 3.6 s.
    Frames(228);  // about 4.07 s: the seventh started at 3.6 s, the eighth waits for 4.2 s
    settle(7, 30);
    // The page's arrival is on the wall clock, so on a loaded machine it may be seen a few frames
    // late and the eighth may already be on its way.
    EXPECT_GE(thumbs(), 7u);
    // The eighth start is due at 7 x 0.6 = 4.2 s. With 3.8 s already run, these 12 frames and up
    // to 60 more reach 5 s, so it is passed even if the earlier waits took no frames.
    Frames(12);
    settle(8, 60);
    EXPECT_EQ(thumbs(), 8u);
    AwaitAnswers();
}

TEST_F(StorePopupsTest, LoginAndAccountButtonsFollowTheLogin) {
    ListPages({});
    PopupStore* store = OpenStore();
    ASSERT_NE(store, nullptr);
    Frames(2);
    EXPECT_TRUE(Active(store->btLogin.Get()));
    EXPECT_FALSE(Active(store->btAccount.Get()));
    // No frame runs between the setters and the checks: the buttons and the coin label have to
    // react to the change itself. The same PrefsMgr functions called without an argument read the
    // value.
    PrefsMgr::IsHasLogin(true);
    EXPECT_FALSE(Active(store->btLogin.Get()));
    EXPECT_TRUE(Active(store->btAccount.Get()));
    PrefsMgr::Coin(42);
    EXPECT_EQ(store->txt_Coin->text(), "42");
    AwaitAnswers();
}

// --- The item detail --------------------------------------------------------------------------

Item MakeItem(const std::string& user, const std::string& id, int price, int isMod) {
    // The user and item ids together form the installed name, "17_345" for user 17 and item 345.
    // An isMod of 1 stands for a mod and 0 for a group. The like count of 4 is what the like test
    // builds on.
    Item item;
    item.user_id = user;
    item.id = id;
    item.price = price;
    item.is_mod_file = isMod;
    item.name = "Thing";
    item.like = 4;
    return item;
}

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST_F(StorePopupsTest, InstallsAGroupOrAModUnderThePlainInstalledNameOnly) {
    std::vector<std::pair<std::string, std::string>> added;
    // The listeners record what Install announces: the file name with the group's own name for a
    // group, and the loaded object for a mod.
    auto token = GameMgr::instance->gameEvents->onAddSaveFile.Add(
        [&](std::string name, std::string group) { added.emplace_back(name, group); });
    std::vector<std::shared_ptr<DataMobFile>> mods;
    auto modToken =
        GameMgr::instance->gameEvents->onAddMobFile.Add([&](std::shared_ptr<DataMobFile> r) { mods.push_back(r); });
    size_t before = GameMgr::instance->gameDataMgr->dataMob.size();

    EXPECT_EQ(PopupDetailItemStore::Install(MakeItem("17", "345", 0, 0), Bytes(ReadSeed("crate_tower.ragdollsav"))),
              PopupDetailItemStore::InstallOutcome::Group);
    EXPECT_TRUE(fs::exists(GameConfig::PathSaveGroupFile + "17_345.ragdollsav"));
    EXPECT_TRUE(fs::exists(GameConfig::PathSaveGroupFile + "17_345.png"));
    ASSERT_EQ(added.size(), 1u);
    // The first value is the installed name without an extension; the second, "Crate Tower", is
    // read from the file and not from the item, whose name is "Thing".
    EXPECT_EQ(added[0], (std::pair<std::string, std::string>{"17_345", "Crate Tower"}));

    std::string plastic = ReadSeed("tomato_knight.ragdollmob");
    // Swaps 11 characters for 11, so the rest of the file keeps its place. If the seed did not
    // hold this text, replace would throw and the test would fail.
    plastic.replace(plastic.find("\"idItem\":27"), 11, "\"idItem\":28");
    EXPECT_EQ(PopupDetailItemStore::Install(MakeItem("17", "345", 0, 1), Bytes(plastic)),
              PopupDetailItemStore::InstallOutcome::Mod);
    EXPECT_TRUE(fs::exists(GameConfig::PathSaveModFile + "17_345.ragdollmob"));
    EXPECT_TRUE(fs::exists(GameConfig::PathSaveModFile + "17_345.png"));
    auto& dataMob = GameMgr::instance->gameDataMgr->dataMob;
    // Only the mod joins dataMob; the group installed before it left the size as it was.
    ASSERT_EQ(dataMob.size(), before + 1);
    EXPECT_NE(dynamic_cast<DataMobHuman*>(dataMob.back().get()), nullptr);
    EXPECT_EQ(dataMob.back()->fileName, "17_345");
    ASSERT_EQ(mods.size(), 1u);
    // The event hands out the same shared object that the data manager keeps, not a second copy.
    EXPECT_EQ(mods[0], dataMob.back());

    // A name from the service that is not plain, or a file that does not read, writes nothing.
    struct Case {
        Item item;
        std::string bytes;
    } refused[] = {
        {MakeItem("../x", "1", 0, 1), ReadSeed("tomato_knight.ragdollmob")},
        {MakeItem("9", "a/b", 0, 0), ReadSeed("crate_tower.ragdollsav")},
        {MakeItem("9", "2", 0, 1), "{\"idItem\":27,"},
        {MakeItem("9", "3", 0, 0), "not a group"},
        {MakeItem("9", "4", 0, 2), ReadSeed("crate_tower.ragdollsav")},
    };
    // In order: a user id that climbs out of the folder, an item id with a separator, JSON that is
    // cut short, text that is no group, and a readable group whose is_mod_file of 2 is neither
    // kind.
    for (auto& c : refused)
        EXPECT_EQ(PopupDetailItemStore::Install(c.item, Bytes(c.bytes)), PopupDetailItemStore::InstallOutcome::Invalid)
            << c.item.user_id << "_" << c.item.id;
    size_t files = 0;
    for (auto folder : {GameConfig::PathSaveGroupFile, GameConfig::PathSaveModFile})
        for (auto& e : fs::directory_iterator(folder)) files += e.path().stem() != "17_345";
    EXPECT_EQ(files, 0u);
    EXPECT_FALSE(fs::exists(fs::path(GameConfig::PathSaveModFile).parent_path().parent_path() / "x.ragdollmob"));
    EXPECT_EQ(dataMob.size(), before + 1);
    // Both listeners hold references to this test's local vectors, so they are removed before
    // those vectors go away.
    GameMgr::instance->gameEvents->onAddSaveFile.Remove(token);
    GameMgr::instance->gameEvents->onAddMobFile.Remove(modToken);
}

TEST_F(StorePopupsTest, TheGetButtonsFollowTheItemsState) {
    // The content is a bare "{}": for the downloaded state it is enough that a file with the
    // item's name exists.
    FileUltil::WriteFile(GameConfig::PathSaveGroupFile + "5_6.ragdollsav", "{}");
    PopupDetailItemStore* detail = OpenDetail(MakeItem("5", "6", 0, 0));
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(Active(detail->goDownloaded.Get()));
    EXPECT_FALSE(Active(detail->bt_download.Get()));
    EXPECT_FALSE(Active(detail->bt_import.Get()));

    detail->SetInfoItem(MakeItem("5", "7", 0, 0));
    EXPECT_FALSE(Active(detail->goDownloaded.Get()));
    EXPECT_TRUE(Active(detail->bt_download.Get()));
    EXPECT_TRUE(Active(detail->goAds.Get()));
    EXPECT_FALSE(Active(detail->goPriceCoin.Get()));

    // Scripted before the item is set, because setting a priced item while logged in asks the
    // service whether it was bought.
    server.On("GET", "/api/v1/items/check-bought/8", Json(200, R"({"data":{"status":true}})"));
    PrefsMgr::IsHasLogin(true);
    detail->SetInfoItem(MakeItem("5", "8", 30, 1));
    // The price is visible at once; only after the answer says the item was bought does import
    // take the place of download.
    EXPECT_TRUE(Active(detail->goPriceCoin.Get()));
    AwaitAnswers();
    EXPECT_TRUE(Active(detail->bt_import.Get()));
    EXPECT_FALSE(Active(detail->bt_download.Get()));
}

TEST_F(StorePopupsTest, LoggedOutLikeGetAndImportOpenTheLoginAndSendNothing) {
    PopupDetailItemStore* detail = OpenDetail(MakeItem("5", "9", 10, 1));
    ASSERT_NE(detail, nullptr);
    AwaitAnswers();
    // Taken after the popup's own opening requests have settled, so that only the presses below
    // could raise it.
    size_t sent = server.received().size();
    for (auto press : {&PopupDetailItemStore::OnClickLike, &PopupDetailItemStore::OnClickDownload,
                       &PopupDetailItemStore::OnClickImport, &PopupDetailItemStore::OnClickReport}) {
        // The login is hidden before each press, so every handler has to open it anew and cannot
        // pass on the previous one's popup. Report is held to the same rule as the other three.
        GameMgr::instance->popupMgr->HidePopUp(UIName::PopupLogin);
        (detail->*press)();
        EXPECT_TRUE(LoginShown());
    }
    AwaitAnswers();
    EXPECT_EQ(server.received().size(), sent);
}

TEST_F(StorePopupsTest, BuyingNeedsTheWholePriceAndAnUnreadableBalanceKeepsTheOldOne) {
    PrefsMgr::IsHasLogin(true);
    PrefsMgr::AccessToken("tok");
    server.On("GET", "/api/v1/items/check-bought/11", Json(200, R"({"data":{"status":false}})"));
    // The purchase answer names the address of the file, which leads back to this server so that
    // the whole chain of buy, fetch and install runs here.
    server.On("POST", "/api/v1/items/buy",
              Json(200, nlohmann::json{{"data", {{"coin", "lots"}, {"url", server.Url("/files/f")}}}}.dump()));
    server.On("GET", "/files/f", Answer(200, ReadSeed("tomato_knight.ragdollmob")));
    server.On("POST", "/api/v1/items/download/11", Json(200, "{}"));
    // One coin short of the price of 30, so the first press must not reach the service.
    PrefsMgr::Coin(29);
    PopupDetailItemStore* detail = OpenDetail(MakeItem("5", "11", 30, 1));
    ASSERT_NE(detail, nullptr);
    AwaitAnswers();
    detail->OnClickDownload();
    AwaitAnswers();
    EXPECT_EQ(Count("/api/v1/items/buy"), 0);
    // Exactly the price is enough.
    PrefsMgr::Coin(30);
    detail->OnClickDownload();
    AwaitAnswers();
    EXPECT_EQ(Count("/api/v1/items/buy"), 1);
    // The price is not taken off locally either: after the purchase the balance is still the 30
    // set above.
    EXPECT_EQ(PrefsMgr::Coin(), 30);  // "lots" is no balance
    EXPECT_TRUE(fs::exists(GameConfig::PathSaveModFile + "5_11.ragdollmob"));
    EXPECT_TRUE(Active(detail->goDownloaded.Get()));
}

TEST_F(StorePopupsTest, ALikeShowsOneMoreEachTime) {
    PrefsMgr::IsHasLogin(true);
    server.On("POST", "/api/v1/items/like/12", Json(200, "{}"));
    PopupDetailItemStore* detail = OpenDetail(MakeItem("5", "12", 0, 1));
    ASSERT_NE(detail, nullptr);
    for (int i = 0; i < 2; ++i) {
        detail->OnClickLike();
        AwaitAnswers();
        // Both presses show 5: the label is the item's count of 4 plus one, and a second press
        // does not make it 6.
        EXPECT_EQ(detail->txt_like->text(), "5");
    }
}

// --- Login and the guest account ----------------------------------------------------------------

TEST_F(StorePopupsTest, ThePasswordIsCheckedBeforeTheName) {
    EXPECT_EQ(PopupLogin::PasswordProblem("12345"), "Password at least 6 characters");
    EXPECT_EQ(PopupLogin::PasswordProblem("123456"), "");
    // These are 12 bytes and three code points, but six UTF-16 units. Acceptance shows that the
    // minimum of six is not counted in code points.
    EXPECT_EQ(PopupLogin::PasswordProblem("\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"), "");  // 3 pairs
    server.On("POST", "/api/v1/users/register", Json(422, R"({"message":"taken"})"));
    auto* login = Show<PopupLogin>(UIName::PopupLogin);
    ASSERT_NE(login, nullptr);
    // The name is still empty too, so the single message that appears shows which check comes
    // first.
    login->inputFieldPassword->SetText("12345");
    login->OnClickRegister();
    EXPECT_TRUE(Toasted("Password at least 6 characters"));
    EXPECT_FALSE(Toasted("Enter your account name!"));
    login->inputFieldPassword->SetText("123456");
    login->OnClickLogin();
    EXPECT_TRUE(Toasted("Enter your account name!"));
    login->inputFieldUserName->SetText("sam");
    login->OnClickRegister();
    AwaitAnswers();
    // Only the third press passed both checks. The refusal with status 422 is not followed by a
    // login request either.
    EXPECT_EQ(Count("/api/v1/users/register"), 1);
    EXPECT_EQ(Count("/api/v1/users/login"), 0);
}

TEST_F(StorePopupsTest, TheGuestNameIsNewAtEveryShowing) {
    // The fixed prefix is followed by exactly 15 lowercase hexadecimal digits.
    std::regex form("^Player_[0-9a-f]{15}$");
    std::set<std::string> names;
    for (int i = 0; i < 3; ++i) {
        auto* guest = Show<PopupQuestAccount>(UIName::PopupQuestAccount);
        ASSERT_NE(guest, nullptr);
        std::string name = guest->inputFieldUserName->text();
        EXPECT_TRUE(std::regex_match(name, form)) << name;
        EXPECT_EQ(guest->inputFieldPassword->text(), "");
        names.insert(name);
        // Hiding the popup makes the next round a fresh showing, which is when a new name is
        // expected.
        GameMgr::instance->popupMgr->HidePopUp(UIName::PopupQuestAccount);
    }
    EXPECT_EQ(names.size(), 3u);
}

// --- Report, reward and the coin shop -----------------------------------------------------------

TEST_F(StorePopupsTest, TheReportStartsAtOtherEachTimeAndSendsInItsOrder) {
    auto* report = Show<PopupReport>(UIName::PopupReport);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->dropdownTitle->value(), static_cast<int>(PopupReport::TitleReport::Other));
    // Both fields are changed before hiding, so the second showing proves a reset and not just
    // untouched defaults.
    report->dropdownTitle->SetValue(1);
    report->inputFieldMessage->SetText("mine");
    GameMgr::instance->popupMgr->HidePopUp(UIName::PopupReport);
    report = Show<PopupReport>(UIName::PopupReport);
    EXPECT_EQ(report->dropdownTitle->value(), static_cast<int>(PopupReport::TitleReport::Other));
    EXPECT_EQ(report->inputFieldMessage->text(), "");
    EXPECT_EQ(report->Title(), "Other");

    report->OnClickSend();  // logged out
    EXPECT_TRUE(LoginShown());
    PrefsMgr::IsHasLogin(true);
    // The message is still empty here and was for the press before. Logged out, the login came up
    // first; logged in, the empty message is what stops the report.
    report->OnClickSend();
    EXPECT_TRUE(Toasted("Message is emplty, please enter your reason!"));
    server.On("POST", "/api/v1/reports", Json(200, "{}"));
    report->inputFieldMessage->SetText("copied from me");
    report->OnClickSend();
    AwaitAnswers();
    auto received = server.received();
    int sent = 0;
    for (auto& r : received)
        if (r.path == "/api/v1/reports") {
            ++sent;
            EXPECT_EQ(r.Param("title"), "Other");
            EXPECT_EQ(r.Param("content"), "copied from me");
        }
    // Three presses were made, but only the last had both a login and a message.
    EXPECT_EQ(sent, 1);
}

TEST_F(StorePopupsTest, TheRewardShowsPlusTheAmount) {
    Show<PopupRewardGeneral>(UIName::PopupRewardGeneral);
    auto* reward = dynamic_cast<PopupRewardGeneral*>(GameMgr::instance->uiMgr->popupRewardGeneral.Get());
    ASSERT_NE(reward, nullptr);
    reward->SetReward(nullptr, 37);
    EXPECT_EQ(reward->txtReward->text(), "+37");
}

TEST_F(StorePopupsTest, FreeCoinsDrawFromTheTableAndCountFiveADay) {
    // The first number is the amount and the second its weight. The weights add up to 50, 80 and
    // 100, and a roll takes the first entry whose running sum is above it: 49.9 gives 10, 50.0
    // gives 20 and 80.0 gives 50. A roll of 100 is above none of them and gets the last entry.
    std::vector<RandomData> table = {{10, 50, nullptr}, {20, 30, nullptr}, {50, 20, nullptr}};
    for (auto [r, amount] : {std::pair{49.9f, 10}, {50.0f, 20}, {80.0f, 50}, {100.0f, 50}, {0.0f, 10}})
        EXPECT_EQ(PopupShop::DrawAmount(table, r), amount) << r;

    // The setting counts the rewards that are left, while the label counts those used: 5 left
    // reads as "0/5".
    PrefsMgr::CountFreeWatchAdsCoin(5);
    PrefsMgr::Coin(0);
    auto* shop = Show<PopupShop>(UIName::PopupShop);
    ASSERT_NE(shop, nullptr);
    shop->OnClickTab(0);
    EXPECT_EQ(shop->txt_RemainFreeCoin->text(), "0/5");
    EXPECT_EQ(shop->txt_DescriptionFreeCoin->text(), "Watch ads and earn from 10 to 50 coins");
    for (int i = 1; i <= 5; ++i) {
        shop->OnFreeCoinReward(10);  // logged out: added here only
        EXPECT_EQ(shop->txt_RemainFreeCoin->text(), std::to_string(i) + "/5");
    }
    // Five rewards of 10 each, all kept locally since no one is logged in.
    EXPECT_EQ(PrefsMgr::Coin(), 50);
    EXPECT_EQ(shop->txt_Coin->text(), "50");
    AwaitAnswers();
    EXPECT_EQ(Count("/api/v1/users/add-coin"), 0);
    // With none left, a press only shows the message to come back.
    shop->OnClickFreeCoin();
    EXPECT_TRUE(Toasted("Come back in tomorrow!"));
}

TEST_F(StorePopupsTest, AFreeCoinSendThatFailsWaitsInThePendingCoins) {
    PrefsMgr::IsHasLogin(true);
    PrefsMgr::CoinTemp(0);
    PrefsMgr::CountFreeWatchAdsCoin(5);
    // Replaces the successful answer from SetUp for this test.
    server.On("POST", "/api/v1/users/add-coin", Json(500, "{}"));
    auto* shop = Show<PopupShop>(UIName::PopupShop);
    ASSERT_NE(shop, nullptr);
    shop->OnFreeCoinReward(20);
    AwaitAnswers();
    // The amount that could not be sent is kept apart in CoinTemp, which started at 0.
    EXPECT_EQ(PrefsMgr::CoinTemp(), 20);
}

TEST_F(StorePopupsTest, TheShopsTabsShowOneContentAtATime) {
    auto* shop = Show<PopupShop>(UIName::PopupShop);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->lastIndexActiveTab, -1);
    shop->OnClickTab(0);
    EXPECT_EQ(shop->lastIndexActiveTab, 0);
    EXPECT_TRUE(shop->trContentTabs->GetChild(0)->gameObject()->activeSelf());
    // Switched off by hand so that the second click leaves a trace: if it did the work of choosing
    // the tab again, the content would come back on.
    shop->trContentTabs->GetChild(0)->gameObject()->SetActive(false);
    shop->OnClickTab(0);  // already chosen: nothing happens
    EXPECT_FALSE(shop->trContentTabs->GetChild(0)->gameObject()->activeSelf());
}

// --- The account and the password ---------------------------------------------------------------

TEST_F(StorePopupsTest, AvatarsShrinkToFitTheirBox) {
    // The longer side is brought down to 300 and the other follows: 1200 x 600 is scaled by a
    // quarter to 300 x 150. Pictures that already fit, such as 120 x 80, are not enlarged. For
    // 1000 x 1 the short side would come to 0.3, and it is held at 1 so that the picture does not
    // vanish.
    struct Case {
        int w, h, wantW, wantH;
    } cases[] = {{1200, 600, 300, 150}, {600, 1200, 150, 300}, {300, 300, 300, 300}, {120, 80, 120, 80},
                 {301, 1, 300, 1},      {1000, 1, 300, 1},     {1, 1000, 1, 300},    {900, 450, 300, 150}};
    for (auto& c : cases)
        EXPECT_EQ(PopupAccount::AvatarSize(c.w, c.h), (std::pair<int, int>{c.wantW, c.wantH})) << c.w << "x" << c.h;
}

TEST_F(StorePopupsTest, TheAccountSendsWhatIsSubmittedAndSignsOut) {
    PrefsMgr::IsHasLogin(true);
    PrefsMgr::AccessToken("tok");
    server.On("POST", "/api/v1/users/update", Json(200, R"({"data":{"user":{"name":"x"}}})"));
    ListPages({});
    // The store stays open behind the account popup so that its coin label and buttons can be
    // watched during the sign-out.
    PopupStore* store = OpenStore();
    ASSERT_NE(store, nullptr);
    auto* account = Show<PopupAccount>(UIName::PopupAccount);
    ASSERT_NE(account, nullptr);
    AwaitAnswers();
    // Counted after the popup has settled, so that the checks below measure only what the submits
    // add.
    size_t before = static_cast<size_t>(Count("/api/v1/users/update"));
    account->OnSubmitName("");
    EXPECT_TRUE(Toasted("User name is empty"));
    AwaitAnswers();
    EXPECT_EQ(static_cast<size_t>(Count("/api/v1/users/update")), before);
    // An empty email is sent, unlike an empty name, which is refused with a message.
    account->OnSubmitEmail("");
    AwaitAnswers();
    EXPECT_EQ(static_cast<size_t>(Count("/api/v1/users/update")), before + 1);

    PrefsMgr::Coin(70);
    EXPECT_EQ(store->txt_Coin->text(), "70");
    // Signing out clears the coins and swaps the buttons within the call; no frame runs before the
    // checks.
    account->OnClickSignOut();
    EXPECT_EQ(store->txt_Coin->text(), "0");
    EXPECT_TRUE(Active(store->btLogin.Get()));
    EXPECT_FALSE(Active(store->btAccount.Get()));
    AwaitAnswers();
}

TEST_F(StorePopupsTest, APickedFileThatIsNoPictureChangesNothing) {
    PrefsMgr::IsHasLogin(true);
    auto* account = Show<PopupAccount>(UIName::PopupAccount);
    ASSERT_NE(account, nullptr);
    AwaitAnswers();
    std::string path = (dataDir / "not-a-picture.png").string();
    // The name ends in .png but the content is plain text, so the file has to be judged by its
    // bytes.
    FileUltil::WriteFile(path, "hello");
    account->OnPickedAvatar(path);
    AwaitAnswers();
    EXPECT_FALSE(account->isDownloadedAvatar);
    // Neither the upload nor the profile update may start when the picture cannot be read.
    EXPECT_EQ(Count("/api/v1/users/update-avatar") + Count("/api/v1/users/update"), 0);
}

TEST_F(StorePopupsTest, ThePasswordChangeChecksTheNewOneTwice) {
    PrefsMgr::IsHasLogin(true);
    auto* change = Show<PopupChangePassword>(UIName::PopupChangePass);
    ASSERT_NE(change, nullptr);
    // Both fields are empty and therefore equal, so the check for a missing password has to come
    // before the comparison.
    change->OnClickOk();
    EXPECT_TRUE(Toasted("Enter your new password"));
    change->inputFieldNewPass->SetText("abcdef");
    // Differs only in the case of the last letter, which shows that the comparison is exact.
    change->inputFieldRePass->SetText("abcdeF");
    change->OnClickOk();
    EXPECT_TRUE(Toasted("New password and confirm password not match!"));
    AwaitAnswers();
    EXPECT_EQ(Count("/api/v1/users/update"), 0);
}

}  // namespace
