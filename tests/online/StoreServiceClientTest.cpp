// The game's service client against the real service, in this process on loopback.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "framework/DataMobFile.h"
#include "framework/DataMobHuman.h"
#include "framework/DataMobShotGun.h"
#include "framework/GameMgr.h"
#include "framework/PopupMgr.h"
#include "framework/PrefsMgr.h"
#include "online/ServerConfig.h"
#include "online/ServerMgr.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "server/ServiceCrypto.h"
#include "server/ServiceSeed.h"
#include "server/ServiceStore.h"
#include "server/StoreService.h"
#include "tests/support/GameFixture.h"

using namespace VexaFramework;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are on disk, so no line-end conversion changes the text. A
// file that cannot be opened gives an empty string and no error of its own.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Reads every seed file with the game's own reader, then counts the two kinds by their dynamic
// type. The totals at the end, 3 and 2, catch a file that is absent or reads back as another type,
// so a new seed file needs them changed.
TEST(StoreSeedTest, EveryModFileReadsBack) {
    int humans = 0, guns = 0;
    for (auto& e : fs::directory_iterator(RAGDOLL_SERVER_SEED_DIR)) {
        if (e.path().extension() != ".ragdollmob") continue;
        std::string error;
        auto record = DataMobFile::FromJson(ReadAll(e.path()), &error);
        // A fatal check, since the record is dereferenced right after it. The path in the message
        // tells which file failed.
        ASSERT_TRUE(record) << e.path() << ": " << error;
        EXPECT_FALSE(record->itemName.empty());
        if (auto* human = dynamic_cast<DataMobHuman*>(record.get())) {
            ++humans;
            EXPECT_EQ(record->idItem, ObjectID::TomatoMan);
            // Every part painted, by the keys a human's parts answer to: the trunk and head on
            // the front side, each limb on both.
            EXPECT_EQ(human->parts.size(), 14u);
            // The set folds equal keys together, so 14 parts that give 14 keys prove that no two
            // parts share both body type and side.
            std::set<std::pair<BodyType, bool>> keys;
            for (auto& part : human->parts) {
                EXPECT_FALSE(part.colliders.empty());
                keys.insert({part.bodyType, part.isFront});
            }
            EXPECT_EQ(keys.size(), 14u);
            EXPECT_TRUE(keys.count({BodyType::Head, true}));
            EXPECT_TRUE(keys.count({BodyType::Foot, false}) && keys.count({BodyType::Foot, true}));
        } else if (dynamic_cast<DataMobShotGun*>(record.get())) {
            ++guns;
            EXPECT_EQ(record->idItem, ObjectID::Shotgun);
        }
    }
    EXPECT_EQ(humans, 3);
    EXPECT_EQ(guns, 2);
}

// Runs the service on a thread of its own and points the booted game at it, so requests cross a
// real socket. The thread uses server_, so it has to be joined before the members are destroyed.
class StoreServiceClientTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(StoreServer::ServiceCrypto::Init());
        folder_ = dataDir / "service";
        fs::create_directories(folder_);
        ASSERT_TRUE(store_.Open((folder_ / "store.db").string()));
        std::string error;
        // Load returns how many items it stored. The same 6 come back later when the client asks
        // for the list.
        ASSERT_EQ(StoreServer::ServiceSeed::Load(store_, RAGDOLL_SERVER_SEED_DIR, error), 6) << error;
        StoreServer::ServiceConfig config;
        config.strength = StoreServer::ServiceCrypto::Strength::Min;
        // The system picks a free port, so the base address can be built only after the bind, and
        // the service needs that address when it is constructed. A failed bind gives a negative
        // number, which the check stops.
        int port = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        base_ = "http://127.0.0.1:" + std::to_string(port);
        service_ =
            std::make_unique<StoreServer::StoreService>(store_, config, StoreServer::ServiceCrypto::NewKey(), base_);
        service_->Install(server_);
        // The listen call blocks until stop(), hence the thread. The loop below waits until the
        // server reports that it runs, because httplib's stop() does nothing on a server that has
        // not started yet.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
        ASSERT_TRUE(BootToGameMgr());
        // The domain is static and outlives this test, so its old value is kept for TearDown.
        // ReloadAllUrl follows the assignment both here and there.
        savedDomain_ = ServerConfig::URL_DOMAIN;
        ServerConfig::URL_DOMAIN = base_;
        ServerConfig::ReloadAllUrl();
    }
    // The game goes down while the server still answers, and only then is the server stopped. The
    // join comes last, and is skipped if SetUp failed before the thread was started; destroying a
    // joinable std::thread would end the process.
    void TearDown() override {
        ServerConfig::URL_DOMAIN = savedDomain_;
        ServerConfig::ReloadAllUrl();
        GameFixture::TearDown();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    // Steps the game until no request is open or ten seconds have passed. The body runs before the
    // first test of the count, so at least one frame passes in any case, and two more follow for
    // work that comes after an answer. A timeout is not reported here: callers notice it by a flag
    // or value that was not set.
    void AwaitAnswers() {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } while (Platform::HttpClient::Get().openCount() > 0 && std::chrono::steady_clock::now() < until);
        Frames(2);
    }
    ServerMgr& mgr() { return *GameMgr::instance->serverMgr; }
    // Looks for the exact text as a key of the popup dictionary, so rewording a message breaks the
    // checks that use it.
    bool Toasted(const std::string& text) { return GameMgr::instance->popupMgr->dictPopupTexts.count(text) == 1; }

    fs::path folder_;
    StoreServer::ServiceStore store_;
    httplib::Server server_;
    std::string base_, savedDomain_;
    std::unique_ptr<StoreServer::StoreService> service_;
    std::thread thread_;
};

// The road of one player: an account, a login, the list, coins, a purchase and a download.
TEST_F(StoreServiceClientTest, RegistersLogsInListsBuysAndDownloads) {
    // The callbacks write to locals by reference, so each call is followed by a wait before its
    // result is read.
    bool registered = false, loggedIn = false;
    mgr().Register(
        "Player1", "", "secret12", "secret12", "", [&] { registered = true; }, 5);
    AwaitAnswers();
    ASSERT_TRUE(registered);
    EXPECT_TRUE(PrefsMgr::IsHasLogin());
    // Clears the flag that registration has set, so the login does not start from a player already
    // marked as logged in.
    PrefsMgr::IsHasLogin(false);
    mgr().Login(
        "Player1", "secret12", [&] { loggedIn = true; }, 5);
    AwaitAnswers();
    ASSERT_TRUE(loggedIn);
    EXPECT_EQ(PrefsMgr::AccessToken().size(), 64u);

    std::vector<ServerMgr::DataItemRecieve> items;
    mgr().GetListItem([&](std::vector<ServerMgr::DataItemRecieve> page) { items = std::move(page); }, SortTopType::All,
                      SortCategoryType::All, SortPopularType::All, 1, 8, "", 15);
    AwaitAnswers();
    ASSERT_EQ(items.size(), 6u);
    // Both pointers aim into items, so the vector must not change from here on. The paid item has
    // to cost exactly 10, because the coin sums below count on it.
    const ServerMgr::DataItemRecieve *freeMod = nullptr, *paid = nullptr;
    for (auto& i : items) {
        if (i.price == 0 && i.is_mod_file == 1) freeMod = &i;
        if (i.price == 10) paid = &i;
    }
    ASSERT_TRUE(freeMod && paid);

    // A free mod: its link, the download and the file as the game reads it.
    std::string url, fail;
    // One callback takes the link and the other the failure text, which is printed if no link
    // arrives.
    mgr().GetUrlDownloadItem(
        freeMod->id, [&](std::string u) { url = u; }, [&](std::string f) { fail = f; }, -1);
    AwaitAnswers();
    ASSERT_FALSE(url.empty()) << fail;
    std::shared_ptr<Platform::HttpRequest> file;
    // The download and the call that counts it are open together, and one wait covers both. The
    // store must then show exactly 1 for the pair. Ids are text in the client and numbers in the
    // store, hence the conversion.
    mgr().DownloadFile(
        url, [&](std::shared_ptr<Platform::HttpRequest> r) { file = r; }, nullptr, 8);
    mgr().UpDownload(freeMod->id, -1);
    AwaitAnswers();
    ASSERT_TRUE(file);
    ASSERT_EQ(file->status(), 200);
    EXPECT_TRUE(DataMobFile::FromJson(file->text()));
    EXPECT_EQ(store_.FindItem(std::stoll(freeMod->id))->download, 1);

    // Too few coins, then coins, then the purchase, once.
    mgr().BuyItem(paid->id, nullptr, -1);
    AwaitAnswers();
    EXPECT_TRUE(Toasted("ProtocolError"));
    // The local balance is raised by hand and the service is told separately. Reading 50
    // afterwards shows that the answer did not add the 50 a second time.
    PrefsMgr::Coin(PrefsMgr::Coin() + 50);
    mgr().AddCoin(50, -1, false);
    AwaitAnswers();
    EXPECT_EQ(PrefsMgr::Coin(), 50);
    std::optional<ServerMgr::FormBuyCoinSuccess> bought;
    mgr().BuyItem(
        paid->id, [&](ServerMgr::FormBuyCoinSuccess b) { bought = b; }, -1);
    AwaitAnswers();
    ASSERT_TRUE(bought);
    // 50 coins less the price of 10 leaves 40, which the answer carries as text.
    EXPECT_EQ(bought->data.coin, "40");
    EXPECT_TRUE(Toasted("Buy success"));
    bool owned = false;
    mgr().CheckItemBought(
        paid->id, [&](bool b) { owned = b; }, -1);
    AwaitAnswers();
    EXPECT_TRUE(owned);

    // A like counts once; the second tells the player so.
    int liked = 0;
    mgr().Uplike(
        paid->id, [&] { ++liked; }, -1);
    AwaitAnswers();
    mgr().Uplike(
        paid->id, [&] { ++liked; }, -1);
    AwaitAnswers();
    EXPECT_EQ(liked, 1);
    EXPECT_TRUE(Toasted("You already like this item!"));

    // The refresh replaces both tokens.
    std::string oldRefresh = PrefsMgr::RefreshToken();
    mgr().GetNewAccessToken(oldRefresh, -1);
    AwaitAnswers();
    EXPECT_NE(PrefsMgr::RefreshToken(), oldRefresh);
    std::optional<ServerMgr::FormGetInfoUserData> info;
    mgr().GetUserInfo([&](std::optional<ServerMgr::FormGetInfoUserData> i) { info = i; }, -1);
    AwaitAnswers();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->data.coin, "40");
    // Goes through the log lines gathered so far and accepts none that contains the current access
    // token.
    for (auto& l : logLines) EXPECT_EQ(l.text.find(PrefsMgr::AccessToken()), std::string::npos) << l.text;
}

}  // namespace
