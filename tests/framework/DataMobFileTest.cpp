/*
 * Checks mod files at three levels: the JSON text of one record, the folder of records the game
 * loads, and the plain file calls. MakeHuman and MakeGun build records that are accepted as they
 * stand; tests pass them through ToJson and FromJson, or change one thing and expect null with a
 * reason. The folder tests write with WriteModFiles and read with LoadDataMob, which meet at the
 * global path GameConfig::PathSaveModFile, so the ModFolderTest fixture redirects that path around
 * each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "framework/DataMobHuman.h"
#include "framework/DataMobShotGun.h"
#include "framework/FileUltil.h"
#include "framework/GameConfig.h"
#include "framework/GameDataMgr.h"
#include "platform/core/Log.h"

using namespace VexaFramework;

namespace {

// A PNG signature and header naming a size; the readers check no more than that.
std::vector<uint8_t> FakePng(uint32_t w, uint32_t h) {
    std::vector<uint8_t> b{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // Width and height go in as four bytes each, highest first, as PNG stores them: 128 becomes 0,
    // 0, 0, 128.
    for (uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
    for (uint8_t x : {8, 6, 0, 0, 0, 0, 0, 0, 0}) b.push_back(x);
    return b;
}

// Must stay a record that FromJson accepts, since the refusal cases change one detail of it and
// blame the refusal on that. It needs its one part and one collider, which those cases index
// directly.
DataMobHuman MakeHuman() {
    DataMobHuman h;
    h.idItem = ObjectID::PlasticMan;
    h.fileName = "hero";
    h.itemName = "Hero";
    h.iconData = FakePng(128, 128);
    h.category = CategoryItemType::Living;
    DataModPart part;
    part.bodyType = BodyType::Arm;
    part.isFront = true;
    part.scaleTexture = 0.75f;
    part.textureData = FakePng(64, 32);
    part.colliders.push_back({ColliderType::Capsule, {1, 0, 0, 1}, 0.1f, -0.2f, 0.3f, 0.9f, 0});
    h.parts.push_back(part);
    return h;
}

// Colliders stay empty on purpose: the round trip checks that an empty list comes back empty.
DataMobShotGun MakeGun() {
    DataMobShotGun g;
    g.idItem = ObjectID::Shotgun;
    g.fileName = "boom";
    g.itemName = "Boom";
    g.category = CategoryItemType::FireArm;
    g.textureData = FakePng(64, 64);
    g.damageBullet = 12.5f;
    g.fireRate = 0.3f;
    g.maxBulletPerShot = 5;
    g.isMuzzleFlash = true;
    g.bulletPos = {0.4f, 0.05f};
    return g;
}

TEST(DataMobFileTest, JsonShapeAndRoundTrip) {
    DataMobHuman h = MakeHuman();
    std::string text = h.ToJson();
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this pins the order of
    // the first members. It also pins the icon as a list of decimal bytes: 137, 80, 78, 71 are the
    // first four that FakePng writes.
    EXPECT_EQ(text.rfind("{\"idItem\":28,\"fileName\":\"hero\",\"itemName\":\"Hero\",\"iconData\":[137,80,78,71", 0),
              0u);
    EXPECT_LT(text.find("\"isReplacedIcon\""), text.find("\"parts\""));
    auto back = DataMobFile::FromJson(text);
    // FromJson returns the common base, so the cast shows which kind of record the reader chose.
    auto* human = dynamic_cast<DataMobHuman*>(back.get());
    ASSERT_NE(human, nullptr);
    EXPECT_EQ(human->iconData, h.iconData);
    ASSERT_EQ(human->parts.size(), 1u);
    EXPECT_EQ(human->parts[0].textureData, h.parts[0].textureData);
    EXPECT_EQ(human->parts[0].bodyType, BodyType::Arm);
    EXPECT_FLOAT_EQ(human->parts[0].scaleTexture, 0.75f);
    EXPECT_FLOAT_EQ(human->parts[0].colliders[0].para4, 0.9f);
    EXPECT_EQ(human->parts[0].colliders[0].type, ColliderType::Capsule);

    DataMobShotGun g = MakeGun();
    auto gun = std::dynamic_pointer_cast<DataMobShotGun>(DataMobFile::FromJson(g.ToJson()));
    ASSERT_NE(gun, nullptr);
    // Comparing the two texts covers each member that ToJson writes, without naming them here.
    EXPECT_EQ(gun->ToJson(), g.ToJson());
    EXPECT_TRUE(gun->colliders.empty());

    // A human file that also carries gun members is a human; the extra members are ignored.
    std::string mixed = h.ToJson();
    // The last character is the closing brace, so inserting at size() - 1 adds the members inside
    // the object.
    mixed.insert(mixed.size() - 1, ",\"damageBullet\":9,\"fireRate\":1");
    EXPECT_NE(dynamic_cast<DataMobHuman*>(DataMobFile::FromJson(mixed).get()), nullptr);
}

TEST(DataMobFileTest, BadFilesAreRefused) {
    struct Case {
        const char* what;
        std::string text;
    };
    // Starts from a fresh good record each time, so a refusal can come only from the one change.
    auto human = [](auto change) {
        DataMobHuman h = MakeHuman();
        change(h);
        return h.ToJson();
    };
    auto gun = [](auto change) {
        DataMobShotGun g = MakeGun();
        change(g);
        return g.ToJson();
    };
    const std::string base = MakeHuman().ToJson();
    // Several cases sit just past a limit: a fire rate of 100.5 where 100 is accepted, one part
    // more than kMaxParts, and a part texture 65 wide where MakeHuman's 64 by 32 passes.
    const Case cases[] = {
        {"not JSON", "hello"},
        {"empty", ""},
        {"a list", "[1,2]"},
        {"no template", "{\"idItem\":0}"},
        {"item id out of range", "{\"idItem\":500}"},
        {"category out of range", "{\"idItem\":11,\"category\":99}"},
        {"gun scale 0", gun([](auto& g) { g.scaleTexture = 0; })},
        {"part scale 0", human([](auto& h) { h.parts[0].scaleTexture = 0; })},
        {"negative collider", human([](auto& h) { h.parts[0].colliders[0].para3 = -1; })},
        {"negative circle", gun([](auto& g) {
             // The third number after the braces is para3. Zero is accepted there, as
             // TheEditorsLimitsAreAccepted shows; anything negative is not.
             g.colliders.push_back({ColliderType::Circle, {}, 0, 0, -0.1f, 0, 0});
         })},
        {"fire rate above 100", gun([](auto& g) { g.fireRate = 100.5f; })},
        {"damage above the editor's limit", gun([](auto& g) { g.damageBullet = 1e10f; })},
        {"collider type out of range", gun([](auto& g) {
             g.colliders.push_back({static_cast<ColliderType>(7), {}, 0, 0, 1, 1, 0});
         })},
        {"huge collider", gun([](auto& g) {
             g.colliders.push_back({ColliderType::Box, {}, 0, 0, 1e9f, 1, 0});
         })},
        {"too many parts", human([](auto& h) { h.parts.resize(DataMobFile::kMaxParts + 1, h.parts[0]); })},
        {"texture too large", human([](auto& h) { h.parts[0].textureData = FakePng(65, 64); })},
        {"icon too large", human([](auto& h) { h.iconData = FakePng(4096, 4096); })},
        {"icon not PNG", human([](auto& h) {
             h.iconData = {1, 2, 3};
         })},
        {"too many bullets", gun([](auto& g) { g.maxBulletPerShot = 100000; })},
        {"negative fire rate", gun([](auto& g) { g.fireRate = -1; })},
        {"byte above 255", "{\"idItem\":11,\"textureData\":[256]}"},
        {"deep nesting", "{\"idItem\":11,\"x\":" + std::string(40, '[') + std::string(40, ']') + "}"},
    };
    for (const auto& c : cases) {
        // Declared inside the loop, so a reason left by an earlier case cannot satisfy the check
        // for this one.
        std::string why;
        EXPECT_EQ(DataMobFile::FromJson(c.text, &why), nullptr) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
    // The control: the unchanged human record is read, so the human cases above fail for their
    // change and not for their base.
    EXPECT_NE(DataMobFile::FromJson(base), nullptr);
}

// What the item editor writes at its own limits reads back.
TEST(DataMobFileTest, TheEditorsLimitsAreAccepted) {
    DataMobShotGun g = MakeGun();
    // This is 2 to the power 31, which a float holds exactly, so the value read back can be
    // compared with plain equality.
    g.damageBullet = 2147483648.0f;
    g.fireRate = 100;
    // Zero sizes are the lower limit and still count as valid, for a box as for a circle.
    g.colliders.push_back({ColliderType::Box, {}, 0, 0, 0, 0, 0});
    g.colliders.push_back({ColliderType::Circle, {}, 0, 0, 0, 0, 0});
    std::string why;
    auto read = std::dynamic_pointer_cast<DataMobShotGun>(DataMobFile::FromJson(g.ToJson(), &why));
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(read->damageBullet, 2147483648.0f);
    EXPECT_EQ(read->fireRate, 100);
    EXPECT_EQ(read->colliders.size(), 2u);
}

// Gives each test an empty mod folder of its own and puts the global path back afterwards, so the
// player's real folder is not touched.
class ModFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folders.
        root = std::filesystem::temp_directory_path() / ("vexa-modfolder-test-" + std::to_string(::getpid()));
        // Clears what an aborted run may have left; the folder is not created here, so the first
        // write has to make it.
        std::filesystem::remove_all(root);
        saved = GameConfig::PathSaveModFile;
        GameConfig::PathSaveModFile = root.string() + "/ModFiles/";
    }
    void TearDown() override {
        GameConfig::PathSaveModFile = saved;
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
    std::string saved;
};

TEST_F(ModFolderTest, LoaderKeepsGoodFilesAndSkipsTheRest) {
    const std::string folder = GameConfig::PathSaveModFile;
    DataMobHuman h = MakeHuman();
    h.fileName = "../../escape";  // reduced to a plain name when written
    ASSERT_TRUE(DataMobFile::WriteModFiles(h, folder));
    // WriteModFiles stores the reduced name back in the record, so from here on h.fileName is the
    // name to look for on disk.
    EXPECT_EQ(h.fileName.find('/'), std::string::npos);
    EXPECT_TRUE(FileUltil::IsFileExists(folder + h.fileName + ".png"));
    DataMobShotGun g = MakeGun();
    g.fileName = "gun";
    ASSERT_TRUE(DataMobFile::WriteModFiles(g, folder));
    // The record says another name; the file's own base name wins.
    g.fileName = "renamed";
    ASSERT_TRUE(FileUltil::WriteFile(folder + "gun.ragdollmob", g.ToJson(), true));
    ASSERT_TRUE(FileUltil::WriteFile(folder + "knife.ragdollmob", "{\"idItem\":0,\"itemName\":\"k\"}"));
    ASSERT_TRUE(FileUltil::WriteFile(folder + "junk.ragdollmob", "not json at all"));
    // Has another extension, so the loader passes it over without a warning and it does not add to
    // the count below.
    ASSERT_TRUE(FileUltil::WriteFile(folder + "other.png", std::vector<uint8_t>{1, 2}));

    GameDataMgr data;
    Platform::LogCounter log;
    data.LoadDataMob();
    ASSERT_EQ(data.dataMob.size(), 2u);
    EXPECT_EQ(log.warnings(), 2u);  // knife (no mod template) and junk, each named once
    // The second load meets the same two bad files, yet the total stays at 2 because they were
    // already reported.
    data.dataMob.clear();
    data.LoadDataMob();
    EXPECT_EQ(log.warnings(), 2u);
    std::vector<std::string> names;
    for (const auto& m : data.dataMob) names.push_back(m->fileName);
    EXPECT_NE(std::find(names.begin(), names.end(), "gun"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), h.fileName), names.end());
    EXPECT_TRUE(data.IsMobFileExits("gun"));
    // Names are compared with case, whatever the file system does.
    EXPECT_FALSE(data.IsMobFileExits("GUN"));

    DataMobFile::DeleteModFiles(folder, "gun");
    EXPECT_FALSE(FileUltil::IsFileExists(folder + "gun.ragdollmob"));
    EXPECT_FALSE(FileUltil::IsFileExists(folder + "gun.png"));
}

// A link in the mod folder is not followed, even to a good mod file: only the file itself loads.
TEST_F(ModFolderTest, ALinkInTheModFolderIsNotFollowed) {
    const std::string folder = GameConfig::PathSaveModFile;
    DataMobShotGun g = MakeGun();
    g.fileName = "gun";
    ASSERT_TRUE(DataMobFile::WriteModFiles(g, folder));
    // The link has the right extension and leads to a good record, so being a link is the only
    // reason to skip it.
    std::filesystem::create_symlink(folder + "gun.ragdollmob", folder + "linked.ragdollmob");
    GameDataMgr data;
    data.LoadDataMob();
    ASSERT_EQ(data.dataMob.size(), 1u);
    EXPECT_EQ(data.dataMob[0]->fileName, "gun");
}

TEST_F(ModFolderTest, FileLayer) {
    const std::string dir = root.string() + "/a/b";
    // Nothing has made this folder yet: listing it gives an empty list, and the write below
    // creates both missing levels.
    EXPECT_TRUE(FileUltil::GetAllFilesNameInDirectory(dir, "png").empty());
    ASSERT_TRUE(FileUltil::WriteFile(dir + "/x.txt", "first", false));
    // A second write replaces the content and does not append to it.
    ASSERT_TRUE(FileUltil::WriteFile(dir + "/x.txt", "second", false));
    EXPECT_EQ(FileUltil::ReadFile(dir + "/x.txt"), "second");
    ASSERT_TRUE(FileUltil::WriteFile(dir + "/y.png", std::vector<uint8_t>{7}));
    auto pngs = FileUltil::GetAllFilesNameInDirectory(dir, "png");
    // The extension is passed without its dot, x.txt is filtered out, and the entries are full
    // paths, not bare names.
    EXPECT_EQ(pngs, (std::vector<std::string>{dir + "/y.png"}));
    EXPECT_EQ(FileUltil::ReadFileByte(dir + "/y.png"), (std::vector<uint8_t>{7}));
    // Deleting a file that is not there must pass quietly, while reading it gives an empty
    // optional, distinct from an empty text.
    FileUltil::DeleteFile(dir + "/missing.txt");
    EXPECT_FALSE(FileUltil::ReadFile(dir + "/missing.txt").has_value());
    // The path exists but is a folder, which does not count as a file.
    EXPECT_FALSE(FileUltil::IsFileExists(dir));
}

}  // namespace
