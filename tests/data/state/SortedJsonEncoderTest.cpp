/*
 * Pins down the exact text in which states are written and the check they pass when read. The
 * encoder tests compare output with fixed strings and mostly parse it back, so both the layout and
 * the values are covered. The last test feeds damaged text to the parser and looks at the verdict
 * and the position it reports.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/state/SortedJsonEncoder.h"
#include "data/state/StateFileText.h"

namespace wsp {
namespace {

TEST(SortedJsonEncoder, NumbersTakeTheShortestFormThatReadsBack) {
    struct Case {
        double number;
        const char* text;
    };
    // Plain digits are used from 0.000001 up to just below 1e21, and an exponent outside that
    // range. Negative zero loses its sign, and values JSON cannot express become null.
    const Case cases[] = {
        {100, "100"},
        {0.5, "0.5"},
        {-3, "-3"},
        {-0.0, "0"},
        {1e21, "1e+21"},
        {1.5e-7, "1.5e-7"},
        {1e-6, "0.000001"},
        {123456789012345680000.0, "123456789012345680000"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1784567890123.0, "1784567890123"},
        {-2.5e300, "-2.5e+300"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
        {-std::numeric_limits<double>::infinity(), "null"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SortedJsonEncoder::encode(Value(c.number)), c.text) << c.text;
        // Numbers written as null cannot be read back as numbers, so they skip the round trip.
        if (std::isfinite(c.number)) {
            EXPECT_EQ(Value::parseJson(SortedJsonEncoder::encode(Value(c.number))).asNumber(), c.number) << c.text;
        }
    }
}

TEST(SortedJsonEncoder, StringsUseJsonEscapesAndLeaveOtherCharactersAlone) {
    struct Case {
        std::string text;
        const char* json;
    };
    // Strings with control bytes are given a length, because a plain literal would end at the zero
    // byte.
    const Case cases[] = {
        {"a\"b\\c", R"("a\"b\\c")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {std::string("\x01\x1f", 2), R"("\u0001\u001f")"},
        {std::string("\0", 1), R"("\u0000")"},
        {"a/b", R"("a/b")"},
        {"\xc3\xa9\xe2\x82\xac", "\"\xc3\xa9\xe2\x82\xac\""},
    };
    for (const Case& c : cases) {
        const std::string json = SortedJsonEncoder::encode(Value(c.text));
        EXPECT_EQ(json, c.json);
        EXPECT_EQ(Value::parseJson(json).asString(), c.text);
    }
}

TEST(SortedJsonEncoder, LaysOutSortedMembersOneALineAndLeavesOutFunctions) {
    // The members are deliberately out of order. Capitals sort before small letters, a null member
    // stays, and a function is dropped together with its key.
    Value tree = Value::object({
        {"b", Value::array({Value(1), Value::object(), Value::array()})},
        {"a", Value(true)},
        {"Z", Value()},
        {"fn", Value(Value::Callable([](const Value::Array&) { return Value(); }))},
        {"c", Value::object({{"y", Value("t\tab")}, {"x", Value(false)}})},
    });
    EXPECT_EQ(SortedJsonEncoder::encode(tree),
              "{\n"
              "  \"Z\":null,\n"
              "  \"a\":true,\n"
              "  \"b\":[\n"
              "    1,\n"
              "    {},\n"
              "    []\n"
              "  ],\n"
              "  \"c\":{\n"
              "    \"x\":false,\n"
              "    \"y\":\"t\\tab\"\n"
              "  }\n"
              "}");
    EXPECT_EQ(SortedJsonEncoder::encode(Value::object()), "{}");
}

TEST(SortedJsonEncoder, DeepNestingWritesEveryLevelWhole) {
    // The tree grows from the inside out: the leaf comes first, and depth 64 ends up as the
    // outermost object.
    Value tree = Value::object({{"leaf", Value(0)}});
    for (int depth = 1; depth <= 64; ++depth) {
        tree = Value::object({{"z", Value(depth)}, {"inner", tree}, {"a", Value::array({tree["leaf"], Value(depth)})}});
    }
    const Value back = Value::parseJson(SortedJsonEncoder::encode(tree));
    const Value* level = &back;
    for (int depth = 64; depth >= 1; --depth) {
        ASSERT_EQ((*level)["z"].asNumber(), depth);
        ASSERT_EQ((*level)["a"][1].asNumber(), depth);
        level = &(*level)["inner"];
    }
    // The fallback of -1 tells a lost leaf from the stored 0.
    EXPECT_EQ((*level)["leaf"].asNumber(-1), 0);
    const std::string text = SortedJsonEncoder::encode(tree);
    // Members of the outermost object are indented by 2 blanks, so those of the 64th object, the
    // one around the leaf, have 128.
    EXPECT_NE(text.find("\n" + std::string(64 * 2, ' ') + "\"inner\":{"), std::string::npos) << "two blanks a level";
}

TEST(SortedJsonEncoder, KeysSortByUtf16UnitsNotBytes) {
    // U+FF21 is one unit (0xFF21); U+1F600 is a surrogate pair starting 0xD83D, so it sorts first,
    // although its UTF-8 bytes (F0 ...) sort after EF BC A1.
    Value tree = Value::object({{"\xef\xbc\xa1", Value(1)}, {"\xf0\x9f\x98\x80", Value(2)}, {"z", Value(3)}});
    const std::string json = SortedJsonEncoder::encode(tree);
    // By first unit the order is 0x7A, 0xD83D, 0xFF21. A comparison of bytes would swap the last
    // two.
    EXPECT_LT(json.find("\"z\""), json.find("\xf0\x9f\x98\x80"));
    EXPECT_LT(json.find("\xf0\x9f\x98\x80"), json.find("\xef\xbc\xa1"));
}

TEST(StateFileText, RefusesEverythingButAnObjectWithThePositionOfTheFault) {
    struct Case {
        std::string text;
        bool valid;
        std::size_t position;
    };
    // Positions count from 1: in {"a":1,,} the second comma is the eighth character. A text that
    // ends too early reports one past its length, so five characters give 6.
    const Case cases[] = {
        {"{\"a\":1}", true, 0},
        {"", false, 0},
        {"42", false, 0},
        {"[1]", false, 0},
        {"{\"a\":1,,}", false, 8},
        {"{\"a\":", false, 6},
        {std::string("{\"a\":\"\0\"}", 9), false, 7},
    };
    for (const Case& c : cases) {
        const StateFileText::Parsed parsed = StateFileText::parse(c.text);
        EXPECT_EQ(parsed.valid, c.valid) << c.text;
        // For an empty text or a value that is no object the position is left open, so only the
        // refusal is checked.
        if (!c.valid && c.position > 0) {
            EXPECT_EQ(parsed.errorPosition, c.position) << c.text;
        }
        if (!c.valid) {
            EXPECT_TRUE(parsed.state.isNull());
        }
    }
}

} // namespace
} // namespace wsp
