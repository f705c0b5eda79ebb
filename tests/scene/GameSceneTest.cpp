/*
 * Checks what the scene works out from a level's JSON before play: its goals, how reported counts
 * turn into progress, and which field items need explaining. Most cases build a small board in
 * memory, add goals or special cells, and call the static builders directly, with no stage or
 * running scene. The last test feeds the level files of the source tree through the same entity
 * builder and looks up each item it returns in the hint configuration and the string table.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <map>
#include <string>
#include <vector>

#include "board/BitwiseMasks.h"
#include "scene/GameScene.h"

namespace wsp {
namespace {

using M = BitwiseMasks;
using json = nlohmann::json;

// A board of `count` cells of one word each, the rest plain cells, 10 wide.
json board(int width, int height, const std::vector<std::pair<int, uint32_t>>& specialCells, uint32_t fill = 1) {
    json cells = json::array();
    json chips = json::array();
    for (int i = 0; i < width * height; ++i) {
        cells.push_back(fill);
        chips.push_back(M::setChipColor(0, 1));
    }
    // Special words replace the fill afterwards, so a repeated index keeps its last word. Indexes
    // must be below width * height, since writing past the end would lengthen the JSON array and
    // pad it with nulls.
    for (const auto& [index, word] : specialCells) cells[index] = word;
    return {{"width", width}, {"height", height}, {"cells", cells}, {"chips", chips}};
}

TEST(GameSceneGoals, NeedsAndStartsFromTheBoard) {
    std::vector<std::pair<int, uint32_t>> chocolate;
    for (int i = 0; i < 14; ++i) chocolate.push_back({i, 4u});
    json level = board(6, 6, chocolate);
    level["goals"] = json::array({{{"type", 7}, {"val1", 10}}, {{"type", 2}, {"val1", 8}, {"val2", 4}},
                                  {{"type", 13}, {"val1", 20}}, {{"type", 1}}});
    std::vector<std::pair<int, uint32_t>> water;
    // These are cells 20 to 31, clear of the 14 set above at 0 to 13 and still inside the 36 cells
    // of the board.
    for (int i = 0; i < 12; ++i) water.push_back({20 + i, M::setCellHasWater(1, true)});
    for (const auto& [index, word] : water) level["cells"][index] = word;

    const auto goals = GameScene::buildGoals(level);
    ASSERT_EQ(goals.size(), 4u);
    EXPECT_EQ(goals[0].ident, "_target_7");
    // The need is counted from the board: 14 cells carry the word, and the goal's val1 of 10 is
    // not used.
    EXPECT_EQ(goals[0].need, 14);
    // A val2 is added to the ident, so type 2 with val2 4 becomes "_target_2_4". The other goals
    // have none and end at their type.
    EXPECT_EQ(goals[1].ident, "_target_2_4");
    EXPECT_EQ(goals[1].need, 8);
    EXPECT_EQ(goals[2].need, 20);
    // For this goal val1 stays the need, and the 12 cells that already hold water are taken as
    // progress made before the first move.
    EXPECT_EQ(goals[2].startProgress, 12);
    EXPECT_EQ(goals[3].ident, "_target_1");
    EXPECT_EQ(goals[3].need, 0) << "a missing val1 reads 0";

    GameScene::GoalProgress progress;
    // The first report is measured from the start progress and not from zero: 15 - 12 = 3.
    EXPECT_EQ(progress.report(goals[2], 13, 15, 20).delta, 3);
}

TEST(GameSceneGoals, OpenCellsCountDownFromTheStart) {
    // 36 cells, 6 of them covered by fluff: 30 open.
    std::vector<std::pair<int, uint32_t>> fluff;
    for (int i = 0; i < 6; ++i) fluff.push_back({i, M::setCellHasFluff(1, true)});
    json level = board(6, 6, fluff);
    level["goals"] = json::array({{{"type", 21}, {"val1", 5}}});
    const auto goals = GameScene::buildGoals(level);
    ASSERT_EQ(goals.size(), 1u);
    // The 36 cells less the 6 covered ones give 30. The val1 of 5 plays no part.
    EXPECT_EQ(goals[0].need, 30);
    // One object takes both reports because it remembers the last count. The count falls here, and
    // each delta is the size of the drop: 30 - 28 = 2, then 28 - 25 = 3. The target stays at the
    // goal's need of 30, although 99 is passed in.
    GameScene::GoalProgress progress;
    const auto first = progress.report(goals[0], 21, 28, 99);
    const auto second = progress.report(goals[0], 21, 25, 99);
    EXPECT_EQ(first.delta, 2);
    EXPECT_EQ(second.delta, 3);
    EXPECT_EQ(first.target, 30);
    EXPECT_EQ(second.target, 30);
}

TEST(GameSceneEntities, EachKindOnceFromCellsChipsAndGenerators) {
    struct Case {
        const char* what;
        json change;
        std::vector<std::string> expected;
    };
    // Each case changes one top-level field of a plain 3 by 3 board. In the first, two generator
    // keys, "18" and "18_counter", must give a single entry.
    const Case cases[] = {
        {"frog generator, also with _counter", {{"special_generators", {{"18", 1}, {"18_counter", 3}}}}, {"light_frog"}},
        {"one moving platform", {{"movingPlatforms", json::array({json::object()})}}, {"moving"}},
        {"no-swap walls", {{"noSwaps", json::array({3})}}, {"wall_obstacle"}},
        {"custom generators", {{"custom_generators", {{"1a", 1}, {"goal", 1}, {"16", 1}}}}, {"bomb_obstacle", "goal", "box"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json level = board(3, 3, {});
        for (const auto& [key, value] : c.change.items()) level[key] = value;
        auto keys = GameScene::buildFieldEntities(level);
        // Both lists are sorted, so the order is left open here, while a key that came twice would
        // still fail the comparison.
        std::sort(keys.begin(), keys.end());
        auto expected = c.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(keys, expected);
    }
    json walls = board(3, 3, {{0, 2u}, {4, 2u}, {5, 3u}, {8, 3u}});
    // Four cells with two different words give two keys, one for each kind. This list is not
    // sorted, so the order of the result is checked as well.
    EXPECT_EQ(GameScene::buildFieldEntities(walls), (std::vector<std::string>{"wall", "grass"}));
}

// The level's "i" window explains what lies on the board: every item any shipped level puts
// there has a hint in the pack's configuration, with its title and text in the five locales.
TEST(GameSceneFieldEntities, EveryItemOfTheShippedLevelsHasAHintInEveryLocale) {
    // Reads the source tree and not the generated pack, so this test also runs in a build without
    // the pack.
    const std::string root = WISPENDALE_SOURCE_DIR;
    std::ifstream configFile(root + "/data/main_config.json");
    const json config = json::parse(configFile);
    std::ifstream stringsFile(root + "/data/strings.json");
    const json strings = json::parse(stringsFile);
    std::map<std::string, json> hints;
    for (const json& hint : config["game"]["gameHintsPrototype"]) hints[hint["ident"].get<std::string>()] = hint;
    std::size_t levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root + "/data/levels")) {
        if (entry.path().extension() != ".json") continue;
        ++levels;
        std::ifstream file(entry.path());
        for (const std::string& item : GameScene::buildFieldEntities(json::parse(file))) {
            SCOPED_TRACE(entry.path().filename().string() + " " + item);
            const auto hint = hints.find(item);
            // Must stop the test when nothing is found, because the iterator is dereferenced just
            // below.
            ASSERT_NE(hint, hints.end()) << "no hint explains it";
            for (const char* key : {"titleKey", "descriptionKey"}) {
                const json& text = strings[hint->second[key].get<std::string>()];
                for (const char* locale : {"en_US", "ru_RU", "fr_FR", "de_DE", "es_LA"}) {
                    // The presence check has to come first: the text is a const JSON object, in
                    // which a missing key may not be looked up with brackets.
                    EXPECT_TRUE(text.contains(locale) && !text[locale].get<std::string>().empty()) << key << " " << locale;
                }
            }
        }
    }
    // Guards against an empty pass: with no level files the loop would check nothing and still
    // succeed. At least 21 are required.
    EXPECT_GT(levels, 20u);
}

} // namespace
} // namespace wsp
