// The readers every saved record goes through: bounded depth, integers that never wrap, and log
// excerpts whose size does not follow the stored value's.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "framework/save/SaveRecordJson.h"

using Corvid::SaveRecordJson;
using json = nlohmann::json;

namespace {

// Gives depth opening brackets and then as many closing ones, so Nested(2) is "[[]]", with an
// empty array innermost.
std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

TEST(SaveRecordJsonTest, ParseRefusesDamageAndNestingBeyondTheLimit) {
    struct Case {
        std::string text;
        bool parses;
        const char* why;
    };
    // The outer object does not use up the limit: MaxDepth arrays inside it still parse, and one
    // more is refused.
    const Case cases[] = {
        {R"({"a":[1,{"b":2}]})", true, ""},
        {"{\"a\":" + Nested(SaveRecordJson::MaxDepth) + "}", true, ""},
        {"{\"a\":" + Nested(SaveRecordJson::MaxDepth + 1) + "}", false, "nested too deeply"},
        {"{\"a\":" + Nested(80000) + "}", false, "nested too deeply"},
        {R"({"a":NaN})", false, "not JSON"},
        {R"({"a":1e400})", false, "not JSON"},
        {R"({"a":"\ud800"})", false, "not JSON"},
        {"", false, "not JSON"},
    };
    for (const Case& c : cases) {
        // The trace is cut because the deepest case alone is over 160,000 characters long.
        SCOPED_TRACE(c.text.substr(0, 60));
        std::string why;
        EXPECT_EQ(SaveRecordJson::Parse(c.text, &why).has_value(), c.parses);
        EXPECT_EQ(why, c.why);
    }
    std::string why;
    EXPECT_FALSE(SaveRecordJson::ParseObject("[1]", &why));
    EXPECT_EQ(why, "not a JSON object");
}

TEST(SaveRecordJsonTest, IntegersOutsideTheRangeNeverWrap) {
    // The value is 2^64 - 2, which a plain cast to a signed 64-bit integer would turn into -2.
    const json big = json::parse("18446744073709551614");  // stored as an unsigned 64-bit value
    EXPECT_FALSE(SaveRecordJson::Integer(big));
    EXPECT_EQ(SaveRecordJson::Integer(json::parse("9223372036854775807")), LLONG_MAX);
    EXPECT_EQ(SaveRecordJson::Integer(json(-5)), -5);
    EXPECT_FALSE(SaveRecordJson::Integer(json(1.5)));
    // 3000000000 fits in 64 bits but lies above INT_MAX (2147483647), so the caller's bounds
    // refuse it, not the integer type.
    EXPECT_FALSE(SaveRecordJson::IntegerIn(json(3000000000LL), INT_MIN, INT_MAX));

    json record = {{"n", big}, {"m", 7}};
    // Starts at 1 and not 0, so a refused read that still wrote a zero would show.
    int out = 1;
    EXPECT_FALSE(SaveRecordJson::ReadInt(record, "n", out));
    EXPECT_EQ(out, 1);
    EXPECT_TRUE(SaveRecordJson::ReadInt(record, "m", out));
    EXPECT_EQ(out, 7);
}

TEST(SaveRecordJsonTest, ExcerptsAreShortWhateverTheValue) {
    json deep = json::array();
    // Each pass wraps the last array in a new one, giving 301 levels in the end.
    for (int i = 0; i < 300; ++i) deep = json::array({deep});
    const json cases[] = {json(std::string(1 << 20, 'x')), deep, json::array({1, 2, 3})};
    for (const json& v : cases) EXPECT_LE(SaveRecordJson::Excerpt(v).size(), SaveRecordJson::MaxExcerpt + 3);
    EXPECT_EQ(SaveRecordJson::Excerpt(json::array({1, 2, 3})), "[1,2,3]");
    // The line break becomes "?", which keeps an excerpt on one log line.
    EXPECT_EQ(SaveRecordJson::Excerpt(std::string_view("a\nb")), "a?b");
}

}  // namespace
