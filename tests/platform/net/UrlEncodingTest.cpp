/*
 * Checks percent encoding of query values and path segments, which differ for exactly "." and
 * "..": URL parsers resolve those as path steps, so as a segment they are written with %2E.
 */
#include <gtest/gtest.h>

#include "platform/net/UrlEncoding.h"

using Platform::UrlEncoding;

TEST(UrlEncoding, OddCharactersArePercentEncoded) {
    struct Case {
        std::string in, query, path;
    } cases[] = {
        {"plain-Text_1.~", "plain-Text_1.~", "plain-Text_1.~"},
        {"a b+c", "a%20b%2Bc", "a%20b%2Bc"},
        {"x/y?z#w&v=u%", "x%2Fy%3Fz%23w%26v%3Du%25", "x%2Fy%3Fz%23w%26v%3Du%25"},
        {"é😀", "%C3%A9%F0%9F%98%80", "%C3%A9%F0%9F%98%80"},
        {std::string("nul\0ctl\n", 8), "nul%00ctl%0A", "nul%00ctl%0A"},
        {"..", "..", "%2E%2E"},
        {".", ".", "%2E"},
        {"..a", "..a", "..a"},
        {"", "", ""},
    };
    for (auto& c : cases) {
        EXPECT_EQ(UrlEncoding::EscapeQueryValue(c.in), c.query) << c.in;
        EXPECT_EQ(UrlEncoding::EscapePathSegment(c.in), c.path) << c.in;
    }
    // Keys are escaped like values, so "k&" becomes "k%26" and can't start a new pair.
    EXPECT_EQ(UrlEncoding::BuildQuery({{"with", "user id,name"}, {"k&", "v"}}), "with=user%20id%2Cname&k%26=v");
}
