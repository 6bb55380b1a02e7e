#include <gtest/gtest.h>

#include <unistd.h>

#include <optional>

#include "platform/storage/DataFolder.h"
#include "platform/storage/FileStore.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SecureStore.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

/// A fresh data folder per test, with an engine so that saves are coalesced per frame.
class StorageTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        folder = fs::temp_directory_path() / ("ragdoll-storage-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        DataFolder::SetPath(folder);
        SecureStore::SetBackend(SecureStore::Backend::MemoryOnly);
        prefsFile = folder / "preferences.json";
    }
    void TearDown() override {
        FileStore::SetBeforeRenameHook(nullptr);
        fs::remove_all(folder);
        EngineFixture::TearDown();
    }
    std::string FileText() {
        std::string t;
        FileStore::ReadText(prefsFile, t);
        return t;
    }
    fs::path folder, prefsFile;
};

TEST_F(StorageTest, PreferencesSurviveARestartWithoutAnExplicitSave) {
    {
        Preferences p(prefsFile);
        p.SetInt("Coins", 250);
        p.SetFloat("Volume", 0.3f);
        p.SetString("Name", "Ann \"the\" 1st");
        p.SetString("Gone", "x");
        p.DeleteKey("Gone");
        EXPECT_FALSE(FileStore::Exists(prefsFile));  // coalesced to the next frame
        Step();
        EXPECT_TRUE(FileStore::Exists(prefsFile));
        p.SetInt("Coins", 251);
        Step();
    }
    Preferences again(prefsFile);
    EXPECT_EQ(again.GetInt("Coins"), 251);
    EXPECT_EQ(again.GetFloat("Volume"), 0.3f);
    EXPECT_EQ(again.GetString("Name"), "Ann \"the\" 1st");
    EXPECT_FALSE(again.HasKey("Gone"));
    EXPECT_EQ(again.GetInt("Name", 7), 7);  // another kind reads as the default
    EXPECT_EQ(again.GetString("Missing", "def"), "def");
}

TEST_F(StorageTest, ASaveLostWithItsEngineDoesNotStopLaterSaves) {
    engine.reset();
    std::optional<Engine> current(std::in_place);  // the next engine is built where this one was
    Preferences p(prefsFile);
    p.SetInt("Coins", 1);  // posted to an engine that never runs another frame
    current.reset();
    current.emplace();
    p.SetInt("Coins", 2);
    current->Frame(1.0f / 50.0f);
    EXPECT_EQ(Preferences(prefsFile).GetInt("Coins"), 2);
}

TEST_F(StorageTest, AnInterruptedWriteLeavesThePreviousFileWhole) {
    Preferences p(prefsFile);
    p.SetInt("Level", 3);
    ASSERT_TRUE(p.Save());
    const std::string before = FileText();

    // A crash before the rename: the temporary file stays behind, the target is untouched.
    FileStore::SetBeforeRenameHook([](const fs::path& temp) {
        fs::copy_file(temp, temp.string() + "-stray");
        return false;
    });
    p.SetInt("Level", 4);
    EXPECT_FALSE(p.Save());
    FileStore::SetBeforeRenameHook(nullptr);
    EXPECT_EQ(FileText(), before);
    EXPECT_EQ(FileStore::List(folder, ".json").size(), 1u);

    p.Reload();
    EXPECT_EQ(p.GetInt("Level"), 3);
    // A corrupt file reads as empty instead of failing the game.
    ASSERT_TRUE(FileStore::WriteText(prefsFile, "{\"Level\":{\"int\":"));
    p.Reload();
    EXPECT_FALSE(p.HasKey("Level"));
}

TEST_F(StorageTest, SecretsNeverReachThePreferenceFileOrTheLog) {
    const std::string token = "eyJ-secret-token-value";
    Preferences p(prefsFile);
    p.SetString("AccessToken", token);
    SecureStore::Set("RefreshToken", token + "2");
    p.SetString("User", "ann");
    Step(2);
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(p.GetString("AccessToken"), token);
    EXPECT_TRUE(p.HasKey("AccessToken"));
    EXPECT_EQ(SecureStore::Get("RefreshToken"), token + "2");
    EXPECT_EQ(FileText().find("secret"), std::string::npos);
    for (const auto& line : logLines) EXPECT_EQ(line.text.find("secret-token"), std::string::npos) << line.text;
    p.DeleteKey("AccessToken");
    EXPECT_FALSE(SecureStore::Has("AccessToken"));
}

TEST_F(StorageTest, FileHelpers) {
    const fs::path mods = folder / "ModFiles" / "deep";
    ASSERT_TRUE(FileStore::MakeFolders(mods));
    EXPECT_FALSE(FileStore::Exists(mods));  // folders are not files
    ASSERT_TRUE(FileStore::WriteText(mods / "a.json", "\xEF\xBB\xBF{}"));
    ASSERT_TRUE(FileStore::WriteBytes(mods / "b.json", {1, 2, 3}));
    ASSERT_TRUE(FileStore::WriteText(mods / "c.json.bak", "x"));
    ASSERT_TRUE(FileStore::MakeFolders(mods / "sub.json"));
    auto listed = FileStore::List(mods, ".json");
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].filename(), "a.json");
    EXPECT_TRUE(FileStore::List(folder / "nowhere", ".json").empty());

    std::string text;
    ASSERT_TRUE(FileStore::ReadText(mods / "a.json", text));
    EXPECT_EQ(text, "{}");
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(FileStore::ReadBytes(mods / "b.json", bytes, 2));
    ASSERT_TRUE(FileStore::ReadBytes(mods / "b.json", bytes, 3));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3}));

    EXPECT_TRUE(FileStore::Delete(mods / "b.json"));
    EXPECT_TRUE(FileStore::Delete(mods / "b.json"));  // already gone
    EXPECT_FALSE(FileStore::Exists(mods / "b.json"));
    std::string error;
    EXPECT_FALSE(FileStore::WriteText(folder / "missing" / "x.txt", "x", &error));
    EXPECT_FALSE(error.empty());
}

TEST(FileStoreNames, PlainFileNames) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"My Ragdoll", "My Ragdoll"},
        {"../../etc/passwd", "____etc_passwd"},
        {"a\\b:c", "a_b_c"},
        {"..", "_"},
        {"", "_"},
        {" . ", "_"},
        {"x\ny", "x_y"},
        {"Läufer", "Läufer"},
        {"...", "_."},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(FileStore::PlainFileName(in), out) << in;
    EXPECT_LE(FileStore::PlainFileName(std::string(300, 'a')).size(), 200u);
}

}  // namespace
