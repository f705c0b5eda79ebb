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

} // namespace
} // namespace wsp
