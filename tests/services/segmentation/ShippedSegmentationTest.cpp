#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/support/LogCapture.h"
#include "data/SubTypedQuantityData.h"
#include "data/TurnsPurchasePrices.h"
#include "services/segmentation/SegmentationWorld.h"

namespace wsp::test {
namespace {

Value readPackFile(const std::string& name) {
    std::ifstream in(std::string(WISPENDALE_SOURCE_DIR) + "/data/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return Value::parseJson(text.str());
}

// The shipped sample: every category has segments that read cleanly, a new player lands in the
// catch-all segments with the configuration's own prices, and a rich player in the dearer spin.
TEST(ShippedSegmentation, EveryCategoryReadsAndANewPlayerKeepsTheBasePrices) {
    LogCapture logs;
    SegmentationWorld w(readPackFile("main_config.json"), readPackFile("events.json"));
    for (const char* part : {"SEGMENTATION", "Segment"}) EXPECT_FALSE(logs.contains(part)) << part;
    for (SegmentsCollectionData* category : w.segmentation().categories()) EXPECT_GT(category->length(), 0u);

    SegmentationController newcomer(&w.system, w.services());
    newcomer.init();
    EXPECT_EQ(newcomer.getWheelOfFortunePrice()->getValue(), 700);
    EXPECT_TRUE(newcomer.getVideoADEnabled());
    EXPECT_EQ(newcomer.getTurnsPurchasePrices()->getIdent().value_or(""), "basePrice");
    EXPECT_EQ(newcomer.getLevelPostfix("001"), "");
    EXPECT_TRUE(w.segmentation().bank().currentSegment()) << "the last bank segment takes every player";

    w.segmentation().readExternal(w.main["segmentation"]);
    w.setCash(6000);
    SegmentationController rich(&w.system, w.services());
    rich.init();
    EXPECT_EQ(rich.getWheelOfFortunePrice()->getValue(), 900);
}

// A non-payer back after a month plays the listed levels from their easier variant files, which
// the pack ships; every other level and every other player keeps the level's own file.
TEST(ShippedSegmentation, APlayerBackAfterAMonthPlaysTheListedLevelsVariants) {
    const std::vector<std::string> listed{"008", "012", "014"};
    for (const double awayDays : {29.0, 31.0}) {
        SCOPED_TRACE(awayDays);
        SegmentationWorld w(readPackFile("main_config.json"), readPackFile("events.json"));
        w.user().setSaveDate(ProfileWriter::key(), w.now - awayDays * DAY);
        SegmentationController controller(&w.system, w.services());
        controller.init();
        for (const std::string& level : listed) {
            const std::string postfix = controller.getLevelPostfix(level);
            EXPECT_EQ(postfix, awayDays > 30 ? "_b" : "") << level;
            std::ifstream variant(std::string(WISPENDALE_SOURCE_DIR) + "/data/levels/" + level + "_b.json");
            EXPECT_TRUE(variant.good()) << level;
        }
        EXPECT_EQ(controller.getLevelPostfix("013"), "");
    }
}

} // namespace
} // namespace wsp::test
