/*
 * Exercises Preferences, SecureStore and FileStore on real files in a folder made for each test.
 * Preferences keeps values in memory and writes them as JSON, either on the next engine frame or
 * at once through Save; a second Preferences on the same path shows what really reached the disk.
 * Credential keys take another way, through SecureStore, and must appear neither in the file nor
 * in the log. The remaining tests cover interrupted writes, unreadable files, leftover temporaries
 * and the plain file helpers.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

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
        // The process id and the test name keep test runs in parallel out of each other's folder.
        // Anything left under the same name is removed first.
        folder = fs::temp_directory_path() / ("ragdoll-storage-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        // The folder has to exist from here on: tests write straight into it, and
        // FileStore::WriteText fails when the parent folder is missing.
        DataFolder::SetPath(folder);
        SecureStore::SetBackend(SecureStore::Backend::MemoryOnly);
        prefsFile = folder / "preferences.json";
    }
    void TearDown() override {
        // The hook is static, so one left set would interrupt the writes of the next test.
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
        // A change made after a finished save has to get a save of its own, otherwise the file
        // would stay at 250.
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
    // Removes the fixture's engine, so that the one built below is the only one.
    engine.reset();
    std::optional<Engine> current(std::in_place);  // the next engine is built where this one was
    Preferences p(prefsFile);
    p.SetInt("Coins", 1);  // posted to an engine that never runs another frame
    current.reset();
    // The optional reuses its storage, so the new engine has the same address as the old one.
    // Comparing engine pointers therefore cannot reveal that the posted save was lost.
    current.emplace();
    // The save still pending from the first engine must not keep this change from posting a new
    // one.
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
    // Neither leftover name ends in .json, so a listing still finds the one real file.
    EXPECT_EQ(FileStore::List(folder, ".json").size(), 1u);

    // Drops the unsaved 4 from memory and takes the 3 from disk.
    p.Reload();
    EXPECT_EQ(p.GetInt("Level"), 3);
    // A corrupt file reads as empty instead of failing the game.
    ASSERT_TRUE(FileStore::WriteText(prefsFile, "{\"Level\":{\"int\":"));
    p.Reload();
    EXPECT_FALSE(p.HasKey("Level"));
}

// The unreadable file stays beside the new one (one backup), whatever is saved afterwards.
TEST_F(StorageTest, AnUnreadableFileIsKeptAsOneBackup) {
    const fs::path backup = folder / "preferences.json.bad";
    // The text breaks off inside a string. The first entry is complete, yet nothing is salvaged
    // from it, so Level is missing below.
    const std::string corrupt = "{\"Level\":{\"int\":7}, \"AccessToken\":{\"text\":\"eyJ-secret";
    ASSERT_TRUE(FileStore::WriteText(prefsFile, corrupt));
    Preferences p(prefsFile);
    EXPECT_EQ(errors(), 1u);
    EXPECT_FALSE(p.HasKey("Level"));
    p.SetInt("Level", 1);
    // Saving replaces the unreadable file, so the backup must have been made by then.
    ASSERT_TRUE(p.Save());
    std::string kept;
    ASSERT_TRUE(FileStore::ReadText(backup, kept));
    EXPECT_EQ(kept, corrupt);
    EXPECT_EQ(Preferences(prefsFile).GetInt("Level"), 1);

    ASSERT_TRUE(FileStore::WriteText(prefsFile, "[1, 2]"));  // JSON, but not an object
    p.Reload();
    // The second unreadable file takes the place of the first in the backup, so the number of
    // backups stays at one.
    ASSERT_TRUE(FileStore::ReadText(backup, kept));
    EXPECT_EQ(kept, "[1, 2]");
    EXPECT_EQ(FileStore::List(folder, ".bad").size(), 1u);
    // The error may report the bad file but must not quote its content, which can hold a token.
    for (const auto& line : logLines) EXPECT_EQ(line.text.find("secret"), std::string::npos) << line.text;
}

// Every stored number is checked into its type; a real is kept whole even beyond float range.
TEST_F(StorageTest, StoredNumbersAreRangeChecked) {
    // The limits of int32 are accepted and the numbers one beyond them refused.
    // 18446744073709551615 is 2^64 - 1 and would turn into -1 if merely narrowed. Refused as well
    // are a fraction, an exponent form, a value that is no object and an entry with two kinds.
    ASSERT_TRUE(FileStore::WriteText(prefsFile, R"({
        "max": {"int": 2147483647}, "min": {"int": -2147483648},
        "above": {"int": 2147483648}, "below": {"int": -2147483649},
        "wide": {"int": 18446744073709551615}, "half": {"int": 1.5}, "exp": {"int": 1e300},
        "quarter": {"real": 0.25}, "far": {"real": 1e300}, "count": {"real": 3},
        "shape": 5, "two": {"int": 1, "text": "x"}})"));
    Preferences p(prefsFile);
    EXPECT_EQ(p.GetInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(p.GetInt("min"), std::numeric_limits<int32_t>::min());
    for (const char* key : {"above", "below", "wide", "half", "exp", "shape", "two"})
        EXPECT_FALSE(p.HasKey(key)) << key;
    EXPECT_EQ(p.GetFloat("quarter"), 0.25f);
    EXPECT_EQ(p.GetFloat("count"), 3.0f);
    EXPECT_EQ(p.GetFloat("far", 1.5f), 1.5f);  // beyond float: the default
    EXPECT_EQ(warnings(), 8u);                 // seven refused, one beyond float

    // Any change makes the whole file be written again. The value that GetFloat could not return
    // must come through that unchanged, since it is held as a double.
    p.SetInt("other", 1);
    ASSERT_TRUE(p.Save());
    auto saved = nlohmann::json::parse(FileText());
    EXPECT_EQ(saved["far"]["real"], 1e300);
    EXPECT_EQ(saved["quarter"]["real"], 0.25);
    p.SetFloat("volume", 0.3f);
    ASSERT_TRUE(p.Save());
    // Widened to a double, 0.3f is about 0.3000000119. The file gets the short form 0.3 instead,
    // which still reads back as the same float.
    EXPECT_NE(FileText().find("\"real\":0.3}"), std::string::npos) << FileText();
    EXPECT_EQ(Preferences(prefsFile).GetFloat("volume"), 0.3f);
}

// Tokens written in the clear by an older or hand-edited file go to protected storage and
// leave the file; a value protected storage already holds is newer and stays.
TEST_F(StorageTest, CredentialsInTheFileMoveToProtectedStorage) {
    // Set before the file is read, so that the file's RefreshToken meets an existing value and
    // loses to it.
    SecureStore::Set("RefreshToken", "ref-newer");
    ASSERT_TRUE(FileStore::WriteText(prefsFile, R"({"AccessToken": {"text": "acc-in-clear"},
        "RefreshToken": {"text": "ref-in-clear"}, "Coins": {"int": 3}})"));
    // The move happens during construction, before any getter is called.
    Preferences p(prefsFile);
    EXPECT_EQ(SecureStore::Get("AccessToken"), "acc-in-clear");
    EXPECT_EQ(SecureStore::Get("RefreshToken"), "ref-newer");
    EXPECT_EQ(p.GetString("AccessToken"), "acc-in-clear");
    // No setter was called: the move itself has to schedule the save that takes the tokens out of
    // the file.
    Step();
    EXPECT_EQ(FileText().find("in-clear"), std::string::npos) << FileText();
    EXPECT_EQ(Preferences(prefsFile).GetInt("Coins"), 3);
    for (const auto& line : logLines) EXPECT_EQ(line.text.find("in-clear"), std::string::npos) << line.text;
}

TEST_F(StorageTest, TemporariesOfGoneWritersAreRemovedAtStart) {
    // Yields the id of a process that has ended. The child leaves through _exit so that it runs
    // none of the parent's exit handlers, and waitpid reaps it, since an unreaped child still
    // counts as an existing process.
    pid_t gone = fork();
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    // A temporary is named after its target, then the marker, the writer's process id, a dash and
    // a number. The id tells whether the writer still runs.
    const std::string dead = std::string(FileStore::kTempMarker) + std::to_string(gone) + "-";
    const std::string alive = std::string(FileStore::kTempMarker) + std::to_string(::getpid()) + "-0";
    ASSERT_TRUE(FileStore::MakeFolders(folder / "ModFiles"));
    // The flag says whether the file must survive. The one in ModFiles shows that subfolders are
    // searched too, and the name ending in "-extra" that the whole pattern has to match. That
    // leaves three files to remove.
    const std::vector<std::pair<fs::path, bool>> files = {
        {folder / ("preferences.json" + dead + "0"), false},
        {folder / ("preferences.json" + dead + "17"), false},
        {folder / "ModFiles" / ("gun.mod" + dead + "3"), false},
        {folder / ("notifications.json" + alive), true},  // a writer still running
        {folder / "notes.tmp~draft", true},               // not this writer's name
        {folder / ("x" + dead + "3-extra"), true},
        {folder / "preferences.json", true},
    };
    for (const auto& [file, keep] : files) ASSERT_TRUE(FileStore::WriteText(file, "x"));
    EXPECT_EQ(FileStore::RemoveStaleTemporaries(folder), 3u);
    for (const auto& [file, keep] : files) EXPECT_EQ(FileStore::Exists(file), keep) << file;
}

TEST_F(StorageTest, SecretsNeverReachThePreferenceFileOrTheLog) {
    const std::string token = "eyJ-secret-token-value";
    Preferences p(prefsFile);
    p.SetString("AccessToken", token);
    SecureStore::Set("RefreshToken", token + "2");
    p.SetString("User", "ann");
    // Covers both ways to the disk, the save on a frame and the explicit one below.
    Step(2);
    ASSERT_TRUE(p.Save());
    // Callers use the ordinary getters for a credential; where it is kept does not show.
    EXPECT_EQ(p.GetString("AccessToken"), token);
    EXPECT_TRUE(p.HasKey("AccessToken"));
    EXPECT_EQ(SecureStore::Get("RefreshToken"), token + "2");
    EXPECT_EQ(FileText().find("secret"), std::string::npos);
    for (const auto& line : logLines) EXPECT_EQ(line.text.find("secret-token"), std::string::npos) << line.text;
    // Deleting through Preferences must reach the protected copy too, or the token would outlive
    // its key.
    p.DeleteKey("AccessToken");
    EXPECT_FALSE(SecureStore::Has("AccessToken"));
}

TEST_F(StorageTest, FileHelpers) {
    const fs::path mods = folder / "ModFiles" / "deep";
    ASSERT_TRUE(FileStore::MakeFolders(mods));
    EXPECT_FALSE(FileStore::Exists(mods));  // folders are not files
    // The text starts with a UTF-8 byte order mark, which ReadText strips; a JSON parser would
    // otherwise meet it ahead of the brace.
    ASSERT_TRUE(FileStore::WriteText(mods / "a.json", "\xEF\xBB\xBF{}"));
    ASSERT_TRUE(FileStore::WriteBytes(mods / "b.json", {1, 2, 3}));
    ASSERT_TRUE(FileStore::WriteText(mods / "c.json.bak", "x"));
    ASSERT_TRUE(FileStore::MakeFolders(mods / "sub.json"));
    // Two of the four entries count: c.json.bak has another ending and sub.json is a folder. The
    // names come back sorted.
    auto listed = FileStore::List(mods, ".json");
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].filename(), "a.json");
    EXPECT_TRUE(FileStore::List(folder / "nowhere", ".json").empty());

    std::string text;
    ASSERT_TRUE(FileStore::ReadText(mods / "a.json", text));
    EXPECT_EQ(text, "{}");
    std::vector<uint8_t> bytes;
    // The last argument is the largest size accepted. Three bytes against a limit of 2 fail rather
    // than being cut short, while a limit of exactly 3 passes.
    EXPECT_FALSE(FileStore::ReadBytes(mods / "b.json", bytes, 2));
    ASSERT_TRUE(FileStore::ReadBytes(mods / "b.json", bytes, 3));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3}));

    EXPECT_TRUE(FileStore::Delete(mods / "b.json"));
    EXPECT_TRUE(FileStore::Delete(mods / "b.json"));  // already gone
    EXPECT_FALSE(FileStore::Exists(mods / "b.json"));
    std::string error;
    // WriteText does not create the missing parent folder; it fails and fills in the error text.
    EXPECT_FALSE(FileStore::WriteText(folder / "missing" / "x.txt", "x", &error));
    EXPECT_FALSE(error.empty());
}

TEST(FileStoreNames, PlainFileNames) {
    // Separators, colons and control characters become underscores, and so does each pair of dots:
    // "../../" holds two pairs and two slashes, hence four underscores. Three dots are one pair
    // and a single dot, giving "_.". A name with nothing usable left becomes "_", and letters
    // outside ASCII stay.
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
    // Long names are cut to at most 200 bytes.
    EXPECT_LE(FileStore::PlainFileName(std::string(300, 'a')).size(), 200u);
}

}  // namespace
