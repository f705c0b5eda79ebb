// The sample levels together show every goal type and every chip kind a level can place, so an
// edit that drops the last level with one of them fails with its name.
#include "board/BitwiseMasks.h"
#include "engine/LevelValidator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace wsp {
namespace {

using BM = BitwiseMasks;

constexpr std::array<const char*, 22> kGoalNames{
    "chips of a colour", "goal cells", "candy gems", "dragons", "runes", "snakes", "chocolate", "nuts",
    "countdown bombs", "walls", "glass", "goal chips", "water", "watered cultivation beds", "cultivation beds",
    "light frogs", "bouquets", "two-stage chips", "boxed gems", "heavy frogs", "fluff", "colour walls"};

// A chip kind: its special type, and where it is told apart by them, its colour and additional data.
struct ChipKind {
    const char* name;
    uint32_t type;
    int32_t colour = -1;
    int32_t data = -1;

    bool is(uint32_t chip) const
    {
        return BM::getChipSpecialType(chip) == type && (colour < 0 || BM::getChipColor(chip) == uint32_t(colour)) &&
               (data < 0 || BM::getAdditionalData(chip) == uint32_t(data));
    }
};

const ChipKind kChipKinds[] = {
    {"cross bomb", BM::SPEC_TYPE_1},
    {"bomb of a T shape", BM::SPEC_TYPE_2},
    {"bomb of an L shape", BM::SPEC_TYPE_3},
    {"bomb of a plus shape", BM::SPEC_TYPE_4},
    {"owl", BM::SPEC_TYPE_5},
    {"linear bomb", BM::SPEC_TYPE_6},
    {"boxed gem", BM::SPEC_TYPE_13},
    {"two-stage chip", BM::SPEC_TYPE_14},
    {"bouquet", BM::SPEC_TYPE_15},
    {"box", BM::SPEC_TYPE_16},
    {"heavy frog", BM::SPEC_TYPE_17},
    {"light frog", BM::SPEC_TYPE_18},
    {"cultivation bed", BM::SPEC_TYPE_19},
    {"countdown bomb", BM::SPEC_TYPE_1A},
    {"nut", BM::SPEC_TYPE_1B},
    {"snake", BM::SPEC_TYPE_1C},
    {"dragon", BM::SPEC_TYPE_1D},
    {"candy gem", BM::SPEC_TYPE_1E},
    {"colour bomb", BM::SPEC_TYPE_1F},
    {"coloured candy gem (plain chip with additional data 1)", 0, -1, 1},
    {"mega chip (colour 7)", 0, int32_t(BM::COLOR_7)},
};

TEST(SampleLevels, TogetherCoverEveryGoalTypeAndChipKind)
{
    std::set<int64_t> goals;
    std::vector<uint32_t> chips; // the chips the levels start with
    int levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(WISPENDALE_SOURCE_DIR) + "/data/levels")) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        std::ifstream file(entry.path());
        const nlohmann::json level =
            LevelValidator::parse(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
        LevelValidator::validate(level);
        ++levels;
        for (const auto& goal : level["goals"]) {
            goals.insert(goal["type"].get<int64_t>());
        }
        // Only a simple cell gets its chip, and not when the chip asks to start empty.
        for (std::size_t i = 0; i < level["chips"].size(); ++i) {
            const auto chip = level["chips"][i].get<uint32_t>();
            const auto cell = level["cells"][i].get<uint32_t>();
            if (chip != 0 && BM::isSimpleCell(cell) && !BM::deprecateAutGenerateChip(chip)) {
                chips.push_back(chip);
            }
        }
    }
    ASSERT_GT(levels, 0);
    for (std::size_t type = 1; type <= kGoalNames.size(); ++type) {
        EXPECT_TRUE(goals.contains(int64_t(type))) << "no sample level has goal type " << type << " ("
                                                   << kGoalNames[type - 1] << ")";
    }
    for (const ChipKind& kind : kChipKinds) {
        EXPECT_TRUE(std::any_of(chips.begin(), chips.end(), [&](uint32_t chip) { return kind.is(chip); }))
            << "no sample level starts with this chip kind: " << kind.name;
    }
}

} // namespace
} // namespace wsp
