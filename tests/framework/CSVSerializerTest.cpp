#include <gtest/gtest.h>

#include <clocale>

#include "framework/CSVSerializer.h"
#include "framework/SharedEnums.h"

namespace {

struct Row {
    float mass = -1;
    std::string spriteUIPath = "default";
    int32_t count = 7;
    int64_t big = 0;
    int16_t small = 0;
    bool flag = false;
    BackgroundType bg = BackgroundType::Default;
    std::vector<float> list;
    std::vector<std::string> names;
};

}  // namespace

template <>
struct Platform::RecordFields<Row> {
    static constexpr auto fields = std::tuple{Field("mass", &Row::mass),   Field("spriteUIPath", &Row::spriteUIPath),
                                              Field("count", &Row::count), Field("big", &Row::big),
                                              Field("small", &Row::small), Field("flag", &Row::flag),
                                              Field("bg", &Row::bg),       Field("list", &Row::list),
                                              Field("names", &Row::names)};
};

namespace {

using Rows = CSVSerializer::Rows;

TEST(CSVSerializerTest, SplittingRowsAndCells) {
    struct Case {
        const char* text;
        Rows rows;
    };
    const Case cases[] = {
        {"a,b\r\n1,2\r\n\r\n3,4\r\n", {{"a", "b"}, {"1", "2"}, {"3", "4"}}},
        {"a,b,\n1,,3", {{"a", "b"}, {"1", "", "3"}}},
        {"\"x\"\"y\",\"p\\\"q\"", {{"x\"y", "p\"q"}}},
        {"\"line\\nbreak\",plain\\n", {{"line\nbreak", "plain\\n"}}},
        {"\"a,b\nc\",d", {{"a,b\nc", "d"}}},
        {"\"\",x", {{"", "x"}}},
        {"ab\"cd\"ef,g", {{"abcd", "ef", "g"}}},
        {"\n\n\r\n", {}},
        {"\"a\\b\",c\rd\r", {{"a\\b", "c"}, {"d"}}},  // a backslash escapes only a quote or n
        {"\"a\",,b", {{"a", "", "b"}}},               // one separator eaten after the quote
        {"x\"\"y", {{"x", "y"}}},                     // an empty quoted part closes the cell
        {"\"0123456789abcdef\\n0123456789abcdef\"tail,0123456789abcdefghij",
         {{"0123456789abcdef\n0123456789abcdef", "tail", "0123456789abcdefghij"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(CSVSerializer::ParseCSV(c.text, ','), c.rows) << c.text;
    using namespace std::string_literals;
    EXPECT_EQ(CSVSerializer::ParseCSV("a\0b,\"c\0d\"\n\0"s, ','), (Rows{{"a\0b"s, "c\0d"s}, {"\0"s}}));  // NUL is plain
}

// Text that ends inside quotes would swallow the rows after the quote: it is an error naming the
// row where the quote opened.
TEST(CSVSerializerTest, AnUnterminatedQuoteIsAnError) {
    struct Case {
        const char* text;
        int row;
    } cases[] = {
        {"a,b\n1,2\n\"3,4\n5,6\n7,8\n", 2},
        {"\"a,b\n1,2", 0},
        {"a,b\n1,\"x\"\"\n", 1},  // the doubled quote is a quote inside the cell
        {"a\n\"x\\", 1},          // a backslash at the very end escapes nothing
    };
    for (auto& c : cases) {
        try {
            CSVSerializer::ParseCSV(c.text, ',');
            ADD_FAILURE() << c.text;
        } catch (const CSVSerializer::Error& e) {
            EXPECT_EQ(e.row, c.row) << c.text;
        }
    }
    EXPECT_EQ(CSVSerializer::ParseCSV("a\n\"x\ny\"\n", ',').size(), 2u);  // closed over a line end: fine
    auto rows = CSVSerializer::Deserialize<Row>("big,small\n1.5e9,-32768\n-9.2e18,32767");
    EXPECT_EQ(rows[0].big, 1500000000);
    EXPECT_LT(rows[1].big, -9'100'000'000'000'000'000LL);  // near the limit, still held
    EXPECT_EQ(rows[1].small, 32767);
}

TEST(CSVSerializerTest, HeaderMatching) {
    // Mass fills mass; the words of spriteUIPath with spaces between them fill nothing.
    auto rows = CSVSerializer::Deserialize<Row>("Mass,sprite UI Path,count,extra\n2.5,icon,3,ignored,beyond");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FLOAT_EQ(rows[0].mass, 2.5f);
    EXPECT_EQ(rows[0].spriteUIPath, "default");
    EXPECT_EQ(rows[0].count, 3);

    EXPECT_NO_THROW(CSVSerializer::Deserialize<Row>("mass,Mass\n1,2"));
    EXPECT_THROW(CSVSerializer::Deserialize<Row>("Mass,mass\n1,2"), CSVSerializer::Error);
    EXPECT_THROW(CSVSerializer::Deserialize<Row>("count,count\n1,2"), CSVSerializer::Error);
    // Two headers that differ in case only, neither lower case: the normalised key goes to the first.
    auto twins = CSVSerializer::Deserialize<Row>("MASS,Mass\n1,2");
    EXPECT_FLOAT_EQ(twins[0].mass, 1);

    EXPECT_TRUE(CSVSerializer::Deserialize<Row>("mass,count\n").empty());
    EXPECT_THROW(CSVSerializer::Deserialize<Row>(""), CSVSerializer::Error);
    EXPECT_THROW(CSVSerializer::Deserialize<Row>("\r\n\n"), CSVSerializer::Error);
}

TEST(CSVSerializerTest, EmptyAndMissingCellsKeepDefaults) {
    auto rows = CSVSerializer::Deserialize<Row>("mass,spriteUIPath,count\n,,\n4");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FLOAT_EQ(rows[0].mass, -1);
    EXPECT_EQ(rows[0].spriteUIPath, "default");
    EXPECT_EQ(rows[0].count, 7);
    EXPECT_FLOAT_EQ(rows[1].mass, 4);
    EXPECT_EQ(rows[1].count, 7);
}

TEST(CSVSerializerTest, CellRulesPerType) {
    // A device language with a comma decimal mark must not change anything.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    std::string saved = old ? old : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    auto rows = CSVSerializer::Deserialize<Row>(
        "mass,count,big,small,flag,bg,list,names,spriteUIPath\n"
        "\"1,5\", -3 ,2.5,3.5, tRUE ,Noen,\"1.5,2\",\"a,,b\", keep ");
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FLOAT_EQ(rows[0].mass, 15);
    EXPECT_EQ(rows[0].count, -3);
    EXPECT_EQ(rows[0].big, 2);  // halves to even
    EXPECT_EQ(rows[0].small, 4);
    EXPECT_TRUE(rows[0].flag);
    EXPECT_EQ(rows[0].bg, BackgroundType::Noen);
    EXPECT_EQ(rows[0].list, (std::vector<float>{1.5f, 2}));
    EXPECT_EQ(rows[0].names, (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(rows[0].spriteUIPath, " keep ");
    EXPECT_FLOAT_EQ(CSVSerializer::ParseSingle("0.25"), 0.25f);
    EXPECT_FLOAT_EQ(CSVSerializer::ParseSingle("-1e2"), -100);

    struct Bad {
        const char* text;
        const char* column;
    };
    const Bad bad[] = {
        {"count\n\"1,5\"", "count"},
        {"count\n1.5", "count"},
        {"mass\n1.5.2", "mass"},
        {"bg\nneon", "bg"},
        {"bg\nnoen", "bg"},
        {"flag\nyes", "flag"},
        {"list\n\"1,,2\"", "list"},
        // A 64-bit column takes no number beyond 64 bits; a 16-bit one none beyond 16.
        {"big\n1.5e30", "big"},
        {"big\n-9.3e18", "big"},
        {"big\n9223372036854775808", "big"},
        {"small\n40000", "small"},
    };
    for (const auto& b : bad) {
        try {
            CSVSerializer::Deserialize<Row>(b.text);
            ADD_FAILURE() << b.text;
        } catch (const CSVSerializer::Error& e) {
            EXPECT_EQ(e.row, 1) << b.text;
            EXPECT_EQ(e.column, b.column) << b.text;
        }
    }
}

}  // namespace
