// Start boosters placed on the cells the level allows for their type, after the start splash.
#include "EngineTestSupport.h"

#include "board/BitwiseMasks.h"
#include "engine/ThreadedGameFieldLogicController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace wsp {
namespace {

using Json = nlohmann::json;
using BM = BitwiseMasks;

// Starts a 5 x 5 level with the given boosters and returns the commands read from its log. The
// caller keeps p, so the controller's board and leftover config can still be inspected afterwards.
std::vector<CommandRecord> startRecords(ThreadedGameFieldController::StartBoostersConfig boosters,
                                        test::Presentation& p)
{
    Json level = test::plainLevel(5, 5);
    level["chips"] = std::vector<uint32_t>{1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 1, 1, 2, 3, 4,
                                           3, 4, 1, 2, 3, 4, 1, 2, 3, 4};
    // One entry per cell, 5 x 5 = 25; zero allows no booster. Other entries hold the same type
    // number that keys the config, so type 5 finds no cell here.
    std::vector<uint32_t> allowed(25, 0);
    allowed[1] = allowed[2] = 6; // linear bombs
    allowed[7] = 2;              // one bomb cell
    level["indexesForStartBooster"] = allowed;
    p.start(level, 1, std::move(boosters));
    return p.newRecords();
}

// Finds the first event named type, or null if there is none. The result points into records, so
// the vector must outlive it and stay unchanged meanwhile.
const CommandRecord* event(const std::vector<CommandRecord>& records, const std::string& type)
{
    for (const auto& r : records) {
        // The function name is tested first, so arguments[0] is read only for events; other
        // commands may carry no arguments.
        if (r.function == "DISPATCH_EVENT" && r.arguments[0] == CommandArgument(type)) {
            return &r;
        }
    }
    return nullptr;
}

TEST(StartBoosters, WithoutBoostersTheSplashEndsAt4Point2)
{
    test::Presentation p;
    const auto records = startRecords({}, p);
    const CommandRecord* done = event(records, "startBoostersComplete");
    ASSERT_NE(done, nullptr);
    EXPECT_DOUBLE_EQ(done->delay, 4.2);
    EXPECT_TRUE(std::none_of(records.begin(), records.end(),
                             [](const CommandRecord& r) { return r.function == "createStartBooster"; }));
}

TEST(StartBoosters, ChosenBoostersLandOnAllowedCellsKeepingTheirColour)
{
    test::Presentation p;
    // One linear bomb of two cells; five bombs for one allowed cell place one; owls have no cell.
    const auto records = startRecords({{6, 1}, {2, 5}, {5, 2}}, p);
    std::vector<int32_t> placed;
    std::vector<double> delays;
    for (const auto& r : records) {
        if (r.function == "createStartBooster") {
            const auto cell = static_cast<int32_t>(r.arguments[0].as<double>());
            const auto chip = static_cast<uint32_t>(r.arguments[1].as<double>());
            placed.push_back(cell);
            delays.push_back(r.delay);
            // Indexed by cell: the start chips in cells 1, 2 and 7 have colours 2, 3 and 4.
            // Allowing a cell past 7 needs a longer table.
            const uint32_t colours[] = {0, 2, 3, 0, 0, 0, 0, 4};
            EXPECT_EQ(BM::getChipColor(chip), colours[cell]) << "the colour of the chip it replaces";
            EXPECT_EQ(BM::getChipSpecialType(chip), cell == 7 ? 2u : 6u);
            EXPECT_LE(BM::getChipOrientation(chip), 1u);
            EXPECT_EQ(p.host->controller()->chips()[static_cast<std::size_t>(cell)], chip);
        }
    }
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0], 7) << "types in ascending order: the bomb first";
    // Type 6 may take either of its two cells, so both are accepted.
    EXPECT_TRUE(placed[1] == 1 || placed[1] == 2);
    // Each placed booster adds 0.4: 8.8 for the bomb, 9.2 for the linear bomb.
    EXPECT_EQ(delays, (std::vector<double>{8.4 + 0.4, 8.4 + 0.8}));
    const CommandRecord* done = event(records, "startBoostersComplete");
    ASSERT_NE(done, nullptr);
    EXPECT_DOUBLE_EQ(done->delay, 9.8 + 0.8);
    // Five asked for, one placed: 5 - 1 = 4 remain.
    EXPECT_EQ(p.host->controller()->startBoostersConfig().at(2), 4) << "counted down by the chips placed";
}

} // namespace
} // namespace wsp
