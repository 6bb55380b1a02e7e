#include <gtest/gtest.h>

#include <string>

#include "playfield/SaveGroupFile.h"

using Tumbleworks::SaveGroupFile;

namespace {

// File ids keep letters, digits, '_', '-' and spaces, lose blanks at the ends, stay within the
// length cap, and can never step out of the save folder; nothing left is no id at all.
TEST(SaveGroupFileTest, NamesReduceToPlainFileIds) {
    struct Case {
        std::string name;
        std::optional<std::string> id;
    } cases[] = {
        {"Untitled", "Untitled"},
        {"My crates!", "My crates"},
        {"a/b\\c", "abc"},
        {"../../etc/passwd", "etcpasswd"},
        {"  spaced  out  ", "spaced  out"},
        {"17_345", "17_345"},
        {"tab\tand\nnewline", "tabandnewline"},
        {"caf\xc3\xa9", "caf"},
        {"...", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"\xe6\x97\xa5\xe6\x9c\xac", std::nullopt},
        {std::string(100, 'x'), std::string(SaveGroupFile::kMaxFileIdLength, 'x')},
        {std::string(63, 'x') + " y", std::string(63, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SaveGroupFile::MakeFileId(c.name), c.id);
        if (c.id) {
            EXPECT_TRUE(SaveGroupFile::IsFileId(*c.id));
        }
    }
    EXPECT_FALSE(SaveGroupFile::IsFileId("a/b"));
    EXPECT_FALSE(SaveGroupFile::IsFileId(" a"));
    EXPECT_FALSE(SaveGroupFile::IsFileId(""));
}

// The listing's and the drop's one rule for a group's file id: any UTF-8 name a file can have in
// the folder itself, and nothing that is a path, hides the file, or is not text.
TEST(SaveGroupFileTest, SavedGroupIdsAreUtf8NamesWithoutSeparatorsControlsOrLeadingDots) {
    struct Case {
        std::string id;
        bool listed;
    } cases[] = {
        {"Ch\xc3\xa2teau", true},
        {"\xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x98\x80", true},
        {"My crates", true},
        {"a.b", true},
        {".", false},
        {".hidden", false},
        {"", false},
        {"a/b", false},
        {"a\\b", false},
        {"line\nbreak", false},
        {"tab\t", false},
        {"del\x7f", false},
        {"caf\xc3", false},           // cut short
        {"\xc0\xaf", false},          // an overlong '/'
        {"\xed\xa0\x80", false},      // a surrogate
        {"\xf4\x90\x80\x80", false},  // beyond U+10FFFF
        {"\xff", false},
        {std::string(SaveGroupFile::kMaxSavedIdBytes, 'x'), true},
        {std::string(SaveGroupFile::kMaxSavedIdBytes + 1, 'x'), false},
    };
    for (const auto& c : cases) EXPECT_EQ(SaveGroupFile::IsSavedGroupId(c.id), c.listed) << c.id;
}

// The reader refuses files beyond its caps before it builds records from them, and a file that
// is too deep, whatever it holds.
TEST(SaveGroupFileTest, OversizedAndOverDeepFilesAreRefused) {
    Tumbleworks::ModelGroupObjectData out;
    out.name = "kept";
    std::string deep = std::string(20, '[') + std::string(20, ']');
    EXPECT_FALSE(SaveGroupFile::Read(deep, out));
    std::string big = R"({"name":")" + std::string(SaveGroupFile::kMaxFileBytes, 'a') + R"("})";
    EXPECT_FALSE(SaveGroupFile::Read(big, out));
    std::string manyMembers = R"({"objects":[)";
    for (size_t i = 0; i <= SaveGroupFile::kMaxObjects; ++i) manyMembers += std::string(i ? "," : "") + R"({"id":""})";
    EXPECT_FALSE(SaveGroupFile::Read(manyMembers + "]}", out));
    EXPECT_EQ(out.name, "kept");
    EXPECT_TRUE(SaveGroupFile::Read(R"({"name":"empty","objects":[]})", out));
    EXPECT_EQ(out.name, "empty");
}

}  // namespace
