/*
 * Checks that the placeholder answers from the events collection it is given, with 0 or an empty
 * list where the data has no answer. One collection is parsed from JSON and lent through a
 * function, and its multipliers and stage rewards are compared with the values written there. A
 * second placeholder gets no such function.
 */
#include "app/placeholders/PlaceholderMapSegmentationController.h"

#include <gtest/gtest.h>

#include "core/support/LogCapture.h"
#include "data/RewardPrototype.h"
#include "map/events/EventsPrototypeCollection.h"
#include "platform/core/Value.h"

namespace wsp::test {
namespace {

TEST(MapSegmentationPlaceholder, AnswersWithTheEventsFileOwnValues) {
    EventsPrototypeCollection events;
    events.readExternal(Value::parseJson(R"({"events": [
      {"ident": "safe_event_1", "type": "safe", "cashMultiplier": 3, "stages": [{"rewards": []}]},
      {"ident": "ruler_event_1", "type": "ruler", "stages": [
        {"rewards": [{"type": "cash", "subtype": "1", "value": 100}], "rewardsLow": [{"type": "cash", "subtype": "1", "value": 5}]},
        {"rewards": [{"type": "booster", "subtype": "2", "value": 1}]}]}]})"));
    LogCapture logs;
    // The function returns the address of the local collection, so events has to outlive the
    // placeholder.
    PlaceholderMapSegmentationController segmentation(nullptr, [&events] { return &events; });

    EXPECT_EQ(segmentation.getEventCashMultiplier("safe_event_1"), 3);
    // The event exists but sets no cashMultiplier, so it gives 0 just as an unknown one does.
    EXPECT_EQ(segmentation.getEventCashMultiplier("ruler_event_1"), 0);
    EXPECT_EQ(segmentation.getEventCashMultiplier("gone"), 0);
    EXPECT_FALSE(logs.lines().empty()) << "an unknown event is logged";

    struct Case {
        const char* event;
        int stage;
        std::vector<int> values;
    } cases[] = {
        {"ruler_event_1", 0, {100}}, {"ruler_event_1", 1, {1}}, {"ruler_event_1", 2, {}},
        {"ruler_event_1", -1, {}},   {"safe_event_1", 0, {}},   {"gone", 0, {}},
    };
    // Stages count from 0, so 2 is one past the end of ruler_event_1. Its stage 0 expects 100, not
    // the 5 under rewardsLow.
    for (const Case& c : cases) {
        std::vector<int> values;
        for (const auto& reward : segmentation.getEventStageRewards(c.event, c.stage)) values.push_back(static_cast<int>(reward->getValue()));
        EXPECT_EQ(values, c.values) << c.event << " stage " << c.stage;
    }
    // Without a chain there is no events file at all.
    PlaceholderMapSegmentationController alone(nullptr);
    EXPECT_EQ(alone.getEventCashMultiplier("safe_event_1"), 0);
    EXPECT_TRUE(alone.getEventStageRewards("ruler_event_1", 0).empty());
}

} // namespace
} // namespace wsp::test
