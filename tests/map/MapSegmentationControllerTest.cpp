#include "map/MapSegmentationController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/support/LogCapture.h"
#include "data/RewardPrototype.h"
#include "map/events/EventsPrototypeCollection.h"
#include "services/segmentation/SegmentationWorld.h"

namespace wsp::test {
namespace {

std::vector<int> values(const std::vector<std::shared_ptr<RewardPrototype>>& rewards) {
    std::vector<int> out;
    for (const auto& reward : rewards) out.push_back(static_cast<int>(reward->getValue()));
    return out;
}

// The map's two event questions over the world's events file: ruler_event_1 (multiplier 3; stage 0
// has "rewardsLow", stage 1 has none, stage 2 holds a text there) and safe_event_1 (multiplier 2,
// no stages).
struct MapWorld {
    explicit MapWorld(const std::string& segmentation) : w(segmentation) {
        collection.readExternal(w.events);
        controller = std::make_unique<MapSegmentationController>(&w.system, w.services(),
                                                                 [this] { return &collection; });
        controller->init();
    }
    SegmentationWorld w;
    EventsPrototypeCollection collection;
    std::unique_ptr<MapSegmentationController> controller;
};

TEST(MapSegmentationController, AnEventsSegmentSetsTheMultiplierOfItsListedEventsOnly) {
    struct Case {
        const char* segmentation;
        double ruler;
        double safe;
    } cases[] = {
        {R"({"events": {"segments": [{"conditions": "", "return": 2, "ids": "ruler_event_1"}]}})", 2, 2},
        {R"({"events": {"segments": [{"conditions": "", "return": "5", "ids": "safe_event_1"}]}})", 3, 5},
        {R"({"events": {"segments": [{"conditions": "", "return": 0, "ids": "ruler_event_1,safe_event_1"}]}})", 0, 0},
        {R"({"events": {"segments": [{"conditions": "", "return": "lots", "ids": "ruler_event_1"}]}})", 3, 2},
        {R"({})", 3, 2},
    };
    for (const Case& c : cases) {
        MapWorld m(c.segmentation);
        EXPECT_EQ(m.controller->getEventCashMultiplier("ruler_event_1"), c.ruler) << c.segmentation;
        EXPECT_EQ(m.controller->getEventCashMultiplier("safe_event_1"), c.safe) << c.segmentation;
        LogCapture logs;
        EXPECT_EQ(m.controller->getEventCashMultiplier("gone"), 0);
        EXPECT_TRUE(logs.contains("no event gone"));
    }
}

// A stage segment replaces a stage's rewards where the stage holds its list and never leaves a
// stage without rewards; an unknown event or a stage beyond the list is not read past its end.
TEST(MapSegmentationController, AStageSegmentReplacesOnlyTheStagesThatHoldItsList) {
    struct Case {
        const char* event;
        int stage;
        std::vector<int> chosen;
        std::vector<int> plain;
    } cases[] = {
        {"ruler_event_1", 0, {5}, {100}}, {"ruler_event_1", 1, {1}, {1}}, {"ruler_event_1", 2, {300}, {300}},
        {"ruler_event_1", 3, {}, {}},     {"ruler_event_1", -1, {}, {}},  {"safe_event_1", 0, {}, {}},
        {"gone", 0, {}, {}},
    };
    MapWorld chosen(R"({"eventStageRewards": {"segments": [{"conditions": "", "return": "rewardsLow"}]}})");
    MapWorld plain(R"({"eventStageRewards": {"segments": [{"conditions": "cash>100", "return": "rewardsLow"}]}})");
    for (const Case& c : cases) {
        EXPECT_EQ(values(chosen.controller->getEventStageRewards(c.event, c.stage)), c.chosen) << c.event << " " << c.stage;
        EXPECT_EQ(values(plain.controller->getEventStageRewards(c.event, c.stage)), c.plain) << c.event << " " << c.stage;
    }
    EXPECT_EQ(chosen.controller->eventNameForCheatCV(), Value("rewardsLow"));
    EXPECT_EQ(plain.controller->eventNameForCheatCV(), Value::object());
}

// Without a chain there are no events at all.
TEST(MapSegmentationController, WithoutAChainEveryEventAnswerIsEmpty) {
    MapSegmentationController alone(nullptr, {});
    alone.init();
    EXPECT_EQ(alone.getEventCashMultiplier("safe_event_1"), 0);
    EXPECT_TRUE(alone.getEventStageRewards("ruler_event_1", 0).empty());
    EXPECT_TRUE(alone.getBankPack().empty());
    EXPECT_TRUE(alone.getVideoADEnabled());
}

} // namespace
} // namespace wsp::test
