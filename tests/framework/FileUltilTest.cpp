#include "framework/FileUltil.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using VexaFramework::FileUltil;

class FileUltilTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("fileultil-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "outside");
        std::ofstream(folder / "outside" / "secret.ragdollsav") << "secret";
        std::ofstream(folder / "plain.ragdollsav") << "\xEF\xBB\xBFplain";
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string At(const std::string& name) const { return (folder / name).string(); }

    fs::path folder;
};

// Files from outside are taken only when they are regular files themselves: a link (to a file or
// a folder), a folder and a FIFO are neither listed nor read, and reading a FIFO does not wait
// for a writer. A byte-order mark is dropped from text.
TEST_F(FileUltilTest, OnlyRegularFilesAreListedAndRead) {
    fs::create_symlink(folder / "outside" / "secret.ragdollsav", folder / "link.ragdollsav");
    fs::create_symlink(folder / "outside", folder / "dirlink.ragdollsav");
    fs::create_directory(folder / "folder.ragdollsav");
    ASSERT_EQ(::mkfifo(At("fifo.ragdollsav").c_str(), 0644), 0);

    EXPECT_EQ(FileUltil::GetAllFilesNameInDirectory(folder.string(), "ragdollsav"),
              (std::vector<std::string>{At("plain.ragdollsav")}));
    EXPECT_EQ(FileUltil::ReadFile(At("plain.ragdollsav")), std::optional<std::string>("plain"));
    EXPECT_TRUE(FileUltil::IsFileExists(At("plain.ragdollsav")));
    for (const char* name : {"link.ragdollsav", "dirlink.ragdollsav", "folder.ragdollsav", "fifo.ragdollsav"}) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_FALSE(FileUltil::IsFileExists(At(name)));
        EXPECT_FALSE(FileUltil::ReadFile(At(name), FileUltil::kMaxReadBytes, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(FileUltil::ReadFileByte(At(name)));
    }
    std::string error;
    EXPECT_FALSE(FileUltil::ReadFile(At("plain.ragdollsav"), 4, &error));  // beyond the cap
    EXPECT_FALSE(error.empty());
}

}  // namespace
