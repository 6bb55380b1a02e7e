/*
 * Checks the reader and writer that turn plain structs into JSON and back, driven by field lists
 * given as template specialisations. Reading starts from the values a record already has: absent
 * keys, unknown keys and null change nothing, and some numbers and texts are converted. A value
 * that does not fit its field fails the whole read, names the place in the error and leaves the
 * record as it was. The same lists also serve setting one field by name from a text cell.
 */
#include <gtest/gtest.h>

#include "platform/assets/Record.h"

using namespace Platform;

namespace {

// The numbers 0 to 2 are what gets written and read; no names are involved.
enum class Kind { Human, Weapon, Prop };

struct BaseFile {
    int id = 0;
    std::string name;
};
struct Part {
    std::string title;
    Vector2 offset;
};
// Has members of many supported types, with a base struct and a nested list. The initial values
// are what a key absent from the input leaves in place.
struct MobFile : BaseFile {
    Kind kind = Kind::Human;
    bool solid = false;
    float mass = 0;
    double scale = 1;
    uint8_t level = 0;
    std::vector<uint8_t> bytes;
    Vector3 pos;
    Color tint;
    std::vector<Part> parts;
    std::vector<std::string> tags;
};

}  // namespace

// Sets the upper bound for enum numbers: 2 reads as Prop, 3 is refused. It has to grow with the
// enum. A specialisation in a named namespace cannot stand inside the unnamed one, which is why
// that is closed above.
template <>
struct Platform::EnumCount<Kind> {
    static constexpr int value = 3;
};
template <>
struct Platform::RecordFields<BaseFile> {
    static constexpr auto fields = std::tuple{Field("id", &BaseFile::id), Field("name", &BaseFile::name)};
};
template <>
struct Platform::RecordFields<Part> {
    static constexpr auto fields = std::tuple{Field("title", &Part::title), Field("offset", &Part::offset)};
};
// Base makes the two inherited fields come first, so the record has 2 + 10 = 12 fields. The order
// here is the order in the written JSON.
template <>
struct Platform::RecordFields<MobFile> {
    using Base = BaseFile;
    static constexpr auto fields =
        std::tuple{Field("kind", &MobFile::kind),   Field("solid", &MobFile::solid), Field("mass", &MobFile::mass),
                   Field("scale", &MobFile::scale), Field("level", &MobFile::level), Field("bytes", &MobFile::bytes),
                   Field("pos", &MobFile::pos),     Field("tint", &MobFile::tint),   Field("parts", &MobFile::parts),
                   Field("tags", &MobFile::tags)};
};

// The float 0.1f is written as 0.1, not as the longer digits of its double value. Whole reals keep
// a ".0", bytes are a list of numbers and not text, and empty values are written too.
TEST(RecordTest, WritesBaseFieldsFirstInDeclarationOrderAndReadsBack) {
    MobFile m;
    m.id = 7;
    m.kind = Kind::Prop;
    m.solid = true;
    m.mass = 0.1f;
    m.scale = 1.0 / 3;
    m.level = 200;
    m.bytes = {0, 127, 255};
    m.pos = {1, 2, 3};
    m.tint = {0.5f, 0.25f, 1, 1};
    m.parts = {{"arm", {1.5f, -2}}};
    EXPECT_EQ(Records::Write(m),
              R"({"id":7,"name":"","kind":2,"solid":true,"mass":0.1,"scale":0.3333333333333333,"level":200,)"
              R"("bytes":[0,127,255],"pos":{"x":1.0,"y":2.0,"z":3.0},"tint":{"r":0.5,"g":0.25,"b":1.0,"a":1.0},)"
              R"("parts":[{"title":"arm","offset":{"x":1.5,"y":-2.0}}],"tags":[]})");

    // The structs have no equality operator, so the two written texts are compared in their place.
    MobFile back;
    ASSERT_TRUE(Records::Read(Records::Write(m), back));
    EXPECT_EQ(Records::Write(back), Records::Write(m));
    EXPECT_EQ(back.mass, 0.1f);
    EXPECT_EQ(back.kind, Kind::Prop);
}

TEST(RecordTest, LenientReadingKeepsDefaultsAndConvertsNumbersAndText) {
    MobFile m;
    m.name = "keep";
    m.mass = 4;
    // The text "42" becomes the number 42, the numbers 5 and 1.5 become text in a list of strings,
    // and 1.0 is accepted as enum number 1. The null leaves parts alone.
    ASSERT_TRUE(Records::Read(R"({"id":"42","unknown":{"a":[1,2]},"tags":[5,1.5,"x"],"parts":null,"kind":1.0})", m));
    EXPECT_EQ(m.id, 42);
    EXPECT_EQ(m.name, "keep");
    EXPECT_EQ(m.mass, 4);
    EXPECT_EQ(m.kind, Kind::Weapon);
    EXPECT_EQ(m.tags, (std::vector<std::string>{"5", "1.5", "x"}));

    std::vector<BaseFile> list;
    ASSERT_TRUE(Records::Read(R"([{"id":1},{"id":2,"name":"b"}])", list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].name, "b");
    std::vector<std::string> names;
    ASSERT_TRUE(Records::Read(R"(["a","b"])", names));
    EXPECT_EQ(names.size(), 2u);
}

TEST(RecordTest, HostileInputIsRefusedCleanlyAndLeavesTheRecordAlone) {
    struct Case {
        std::string text;
        std::string errorPart;
    };
    // Each case names a piece its error must contain, for nested values the path with its index.
    // The numbers sit just outside a type: 256 for a byte, 1e39 for a float that ends near 3.4e38,
    // and 1e400 is beyond a double, so the parser itself refuses it.
    const std::vector<Case> cases = {
        {std::string(100, '[') + std::string(100, ']'), "nesting"},
        {R"({"parts":[{"offset":{"x":"a"}}]})", "parts[0].offset.x"},
        {R"({"id":1e400})", "invalid JSON"},
        {R"({"id":12345678901234567890123})", "id"},
        {R"({"mass":1e39})", "mass"},
        {R"({"level":256})", "level"},
        {R"({"bytes":[1,-1]})", "bytes[1]"},
        {R"({"kind":3})", "kind"},
        {R"({"kind":-1})", "kind"},
        {R"({"id":1.5})", "id"},
        {R"({"name":{}})", "name"},
        {R"({"solid":"yes"})", "solid"},
        {R"({"tags":"a"})", "tags"},
        {R"({"parts":[1]})", "parts[0]"},
        {"{\"name\":\"\xff\xfe\"}", "invalid JSON"},
        {R"({"id":1,"name":"ab)", "invalid JSON"},
        {"", "invalid JSON"},
        {"[1,2]", "expected an object"},
    };
    for (const auto& c : cases) {
        // A fresh record with a marker value. The cut-off text gives id 1 before it breaks, so a
        // reader that stored fields as it went would lose the 9.
        MobFile m;
        m.id = 9;
        RecordStatus s = Records::Read(c.text, m);
        EXPECT_FALSE(s) << c.text;
        EXPECT_NE(s.error.find(c.errorPart), std::string::npos) << c.text << " -> " << s.error;
        EXPECT_EQ(m.id, 9) << c.text;
    }
    MobFile m;
    // The text is 12 bytes long, over the limit of 8, though its content would be valid.
    JsonLimits small;
    small.maxBytes = 8;
    EXPECT_FALSE(Records::Read(R"({"id":12345})", m, small));
    std::string error;
    // Nesting of 64 is still accepted, while the 100 in the cases above is not.
    EXPECT_TRUE(JsonText::Parse(std::string(64, '[') + std::string(64, ']'), &error)) << error;
}

// The JSON library throws on invalid UTF-8 by default when it writes. Here the bad bytes must come
// out as U+FFFD, whose three UTF-8 bytes are searched for.
TEST(RecordTest, InvalidUtf8NeverThrowsOutOfAWrite) {
    BaseFile b;
    b.name = "bad \xff\xfe text";
    std::string out;
    ASSERT_NO_THROW(out = Records::Write(b));
    EXPECT_NE(out.find("\xEF\xBF\xBD"), std::string::npos);
}

TEST(RecordTest, FieldsByNameSetFromTextCells) {
    EXPECT_EQ(Records::FieldNames<MobFile>().front(), "id");
    EXPECT_EQ(Records::FieldNames<MobFile>().size(), 12u);
    MobFile m;
    // Spaces around a number are ignored, and a text field takes the cell whole, comma included.
    EXPECT_TRUE(Records::SetFromText(m, "id", " 12 "));
    EXPECT_TRUE(Records::SetFromText(m, "mass", "2.5"));
    EXPECT_TRUE(Records::SetFromText(m, "solid", "TRUE"));
    EXPECT_TRUE(Records::SetFromText(m, "kind", "1"));
    EXPECT_TRUE(Records::SetFromText(m, "name", "Bob, the 2nd"));
    EXPECT_EQ(m.id, 12);
    EXPECT_EQ(m.mass, 2.5f);
    EXPECT_TRUE(m.solid);
    EXPECT_EQ(m.kind, Kind::Weapon);
    EXPECT_EQ(m.name, "Bob, the 2nd");
    // Refused in turn: an enum number past the count, a number with a comma, a field that is a
    // list, and a name that no field has.
    EXPECT_FALSE(Records::SetFromText(m, "kind", "5"));
    EXPECT_FALSE(Records::SetFromText(m, "id", "1,5"));
    EXPECT_FALSE(Records::SetFromText(m, "tags", "a"));
    EXPECT_FALSE(Records::SetFromText(m, "nope", "1"));
}
