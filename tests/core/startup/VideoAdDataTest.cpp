// The configuration of rewarded videos read from the environment's "videoAd": defaults for what a
// data update leaves out, lookups of placements that are missing or have no rewards, and an
// update that shortens the lists.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/SystemData.h"
#include "core/environment/VideoAdData.h"
#include "core/PlainModel.h"
#include "core/registry/ModelRegistry.h"

namespace wsp {
namespace {

// The two typed models are set after fillRootModels, because a later setModel replaces what stands
// under the same key. With VideoAdData registered, the environment's videoAdData() has the lookups
// these tests call.
ModelRegistry models() {
    ModelRegistry registry;
    test::fillRootModels(registry);
    registry.setModel<SplitData>("split_data");
    registry.setModel<VideoAdData>("video_ad_data");
    return registry;
}

TEST(VideoAdData, ReadsTheEnvironmentsVideoAdWithDefaultsForMissingKeys) {
    const ModelRegistry registry = models();
    SystemData root(&registry);
    // The list mixes a full entry, one with nothing but its type, a second entry for map, an
    // element that is no object, and one whose coolDown and rewardsByAttempts have the wrong type.
    // The whole list is read in one go, so the expectations below also show that an odd element
    // does not spoil the entry for map.
    root.readExternal(Value::parseJson(R"({"environment": {"videoAd": {
        "responseTimeout": 7,
        "videoAdSettings": [
          {"typeVideo": "map", "inWork": true, "coolDown": 5000,
           "rewardsByAttempts": [{"rewardType": "coin", "value": 5}, {"rewardType": "cash", "value": 1}],
           "targeting": {"levelMin": 2}},
          {"typeVideo": "lives"},
          {"typeVideo": "map", "inWork": false},
          "not a placement",
          {"typeVideo": "organizer", "inWork": true, "coolDown": "soon", "rewardsByAttempts": "none"}
        ]}}})"));
    const VideoAdData& ads = *root.environment().videoAdData();
    EXPECT_EQ(ads.getResponseTimeout(), 7);
    EXPECT_TRUE(ads.getIsWorkVideoByType("map"));  // the first entry of a type counts
    // Attempts count from 0. Map has two rewards, coin at 0 and cash at 1, so 2 is already past
    // the end and gives null instead of repeating the last reward.
    EXPECT_EQ(ads.getMaxAttemptsByType("map"), 2u);
    EXPECT_EQ(ads.getAdRewardPrototypeByTypeAndAttempts("map", 1)->rewardType(), "cash");
    EXPECT_EQ(ads.getAdRewardPrototypeByTypeAndAttempts("map", 2), nullptr);
    const auto targeting = ads.getTargetingByType("map");
    ASSERT_NE(targeting, nullptr);
    EXPECT_EQ(targeting->levelMin(), 2);
    // Limits that the targeting leaves out read as -1, which keeps them apart from a real limit of
    // 0.
    EXPECT_EQ(targeting->levelMax(), -1);
    EXPECT_EQ(targeting->paidMax(), -1);

    // An entry with nothing but its type is off and has no rewards, yet its targeting exists. For
    // a type that is not configured at all, getTargetingByType gives null, so callers have to
    // check.
    EXPECT_FALSE(ads.getIsWorkVideoByType("lives"));
    EXPECT_EQ(ads.getMaxAttemptsByType("lives"), 0u);
    EXPECT_EQ(ads.getAdRewardPrototypeByTypeAndAttempts("lives", 0), nullptr);
    ASSERT_NE(ads.getTargetingByType("lives"), nullptr);

    // Values of the wrong type count like missing ones: the text in coolDown gives 0 and the text
    // in rewardsByAttempts gives no attempts.
    EXPECT_EQ(ads.getCoolDownByType("organizer"), 0);
    EXPECT_EQ(ads.getMaxAttemptsByType("organizer"), 0u);

    // Lookups for an unknown type do not throw: those returning an object give null, the others
    // false or 0.
    EXPECT_EQ(ads.getVideoAdSettingsByType("elsewhere"), nullptr);
    EXPECT_FALSE(ads.getIsWorkVideoByType("elsewhere"));
    EXPECT_EQ(ads.getTargetingByType("elsewhere"), nullptr);
    EXPECT_EQ(ads.getCoolDownByType("elsewhere"), 0);
    EXPECT_EQ(ads.getAdRewardPrototypeByTypeAndAttempts("elsewhere", 0), nullptr);
    EXPECT_EQ(ads.getVideoAdSettingsByType(""), nullptr);
}

TEST(VideoAdData, AnEmptyVideoAdLeavesEveryPlacementOff) {
    const ModelRegistry registry = models();
    SystemData root(&registry);
    root.readExternal(Value::parseJson(R"({"environment": {"videoAd": {}}})"));
    const VideoAdData& ads = *root.environment().videoAdData();
    // The default for a missing responseTimeout; the test above sets 7 to tell a value that was
    // read from this one.
    EXPECT_EQ(ads.getResponseTimeout(), 10);
    for (const char* type : {"map", "organizer", "lives"}) EXPECT_FALSE(ads.getIsWorkVideoByType(type)) << type;
}

// The shipped configuration: a 10 s response time-out and the three placements switched on, each
// with rewards the take-reward window can pay.
TEST(VideoAdData, TheShippedConfigurationOffersAllThreePlacements) {
    // Starts from WISPENDALE_SOURCE_DIR, so the file is found whatever folder the tests are run
    // from.
    std::ifstream in(std::string(WISPENDALE_SOURCE_DIR) + "/data/main_config.json");
    std::stringstream text;
    text << in.rdbuf();
    const ModelRegistry registry = models();
    SystemData root(&registry);
    root.readExternal(Value::parseJson(text.str()));
    const VideoAdData& ads = *root.environment().videoAdData();
    EXPECT_EQ(ads.getResponseTimeout(), 10);
    for (const char* type : {"map", "organizer", "lives"}) {
        SCOPED_TRACE(type);
        EXPECT_TRUE(ads.getIsWorkVideoByType(type));
        EXPECT_GT(ads.getCoolDownByType(type), 0);
        // With 0 attempts the loop below would not run, and the placement would pass without one
        // reward being checked.
        ASSERT_GT(ads.getMaxAttemptsByType(type), 0u);
        for (std::uint32_t step = 0; step < ads.getMaxAttemptsByType(type); ++step) {
            const auto reward = ads.getAdRewardPrototypeByTypeAndAttempts(type, step);
            // Ends the test before the null pointer would be used in the next lines.
            ASSERT_NE(reward, nullptr);
            EXPECT_TRUE(reward->rewardType() == "cash" || reward->rewardType() == "lives") << reward->rewardType();
            EXPECT_GT(reward->value(), 0);
        }
    }
    // Three rewards, so steps 0 to 2 were checked above; a change to the number of map rewards in
    // the data file has to be made here too.
    EXPECT_EQ(ads.getMaxAttemptsByType("map"), 3u);
}

} // namespace
} // namespace wsp
