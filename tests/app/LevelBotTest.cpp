#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/LevelBot.h"
#include "level/tutorial/TutorialData.h"
#include "level/tutorial/TutorialStepData.h"

namespace wsp {
namespace {

// A lesson waits for the bot's tap only when a finish trigger of it is a tap on its highlight
// (trigger flags are kind * 16 + type, type 1 starting the step); the tap goes to the highlight's
// middle.
TEST(LevelBotLesson, TapsTheHighlightOnlyOfAStepThatATapCloses) {
    const Rectangle highlight{100, 200, 60, 40};
    struct Case {
        const char* name;
        const char* triggers;
        std::optional<Rectangle> highlight;
        bool taps;
    };
    const Case cases[] = {
        {"a tap in the area closes it", R"({"flags":49,"value":"component_splash_start"},{"flags":130})", highlight, true},
        {"a button's event closes it", R"({"flags":49,"value":"component_splash_start"},{"flags":162,"value":"booster1"})", highlight, true},
        {"a move closes it", R"({"flags":49,"value":"component_splash_start"},{"flags":146})", highlight, false},
        {"a tap in the area opens it", R"({"flags":129},{"flags":146})", highlight, false},
        {"nothing to tap", R"({"flags":49,"value":"component_splash_start"},{"flags":130})", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialData data;
        data.readExternal(Value::parseJson(std::string(R"({"steps":[{"id":"S","name":"S","triggers":[)") + c.triggers + "]}]}"));
        const auto step = data.getTutorialStepDataById("S");
        ASSERT_TRUE(step);
        const std::optional<Point> tap = LevelBot::lessonTap(*step, c.highlight);
        ASSERT_EQ(tap.has_value(), c.taps);
        if (c.taps) {
            EXPECT_EQ(tap->x, 130);
            EXPECT_EQ(tap->y, 220);
        }
    }
}

// Swaps a board cannot make are refused as the level runner refuses them, each with its reason;
// a pair naming one cell twice is refused as soon as the list is read.
TEST(LevelBotMoves, RefusesSwapsTheBoardCannotMake) {
    struct Case {
        std::int32_t a, b;
        const char* says; // empty: a swap the 8 x 6 board makes
    };
    const Case cases[] = {
        {3, 4, ""},  {4, 3, ""},   {3, 11, ""},  {11, 3, ""},
        {0, 48, "the board has 48 cells"},      {48, 40, "the board has 48 cells"},
        {7, 8, "the two cells are not neighbours"},  // the end of one row and the start of the next
        {3, 5, "the two cells are not neighbours"},  {3, 3, "the two cells are not neighbours"},
        {0, 9, "the two cells are not neighbours"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelBot::moveRefusal(c.a, c.b, 8, 6), c.says) << c.a << ":" << c.b;
    }
    for (const char* list : {"3:3", "1:2,7:7", "0:0"}) {
        EXPECT_FALSE(LevelBot::parseMoves(list, {})) << list;
    }
    ASSERT_TRUE(LevelBot::parseMoves("1:2,2:1", {}));
    EXPECT_EQ(LevelBot::parseMoves("1:2,2:1", {})->moves.size(), 2u);
}

} // namespace
} // namespace wsp
