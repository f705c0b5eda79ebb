/*
 * Runs old player profiles through WispendaleStateResolver::merge against the shipped game data
 * and base state, then loads the result as user data and checks the rebuilt progress. ShippedGame
 * reads the data from the source tree and supplies what the migration needs. Each case builds its
 * old profile from a level count, unspent coins and optional keys. The stars spent are not stored
 * in the profile: they follow from finished levels minus coins, and they decide which quests come
 * back as completed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/registry/ModelRegistry.h"
#include "core/support/LogCapture.h"
#include "data/state/IStateResolver.h"
#include "data/state/WispendaleStateResolver.h"
#include "data/support/ModelEvents.h"
#include "map/MapGameData.h"
#include "map/MapModuleUserData.h"
#include "platform/files/Files.h"

namespace wsp {
namespace {

namespace fs = std::filesystem;
using test::ModelWriter;

Value readJson(const fs::path& file) { return Value::parseJson(Files::readText(file)); }

// The test calls merge directly, so this platform side only has to exist. Its resolveState drops
// the callback, so code that waits for a resolved state would wait forever here.
class NoResolver : public IStateResolver {
public:
    void resolveState(ISystemController*, std::function<void()>, NeedDropState, DoMerge) override {}
    void saveMergedState(const Value&) override {}
    SystemData* systemData() override { return nullptr; }
};

// The shipped game data read as start-up reads it.
class ShippedGame {
public:
    ShippedGame()
        : _registry(&MapGameData::registerCollections),
          game(_registry) {
        const fs::path data = fs::path(WISPENDALE_SOURCE_DIR) / "data";
        game.readExternal(readJson(data / "main_config.json")["game"]);
        game.quests(ModelWriter::key()).readExternal(readJson(data / "quests/quests.json"));
        game.scenarios(ModelWriter::key()).readExternal(readJson(data / "scenarios/scenarios.json"));
    }

private:
    // Declared before game because members are built in declaration order and game takes the
    // registry in its constructor.
    ModelRegistry _registry;

public:
    MapGameData game;
};

// Builds records with idents padded to three digits and names the last one in lastUserLevels, so
// levels(7) ends with 007. The count must be at least 1, since records[count - 1] is read.
Value levels(int count) {
    Value records = Value::array();
    for (int i = 1; i <= count; ++i) {
        char ident[16];
        std::snprintf(ident, sizeof ident, "%03d", i);
        records.push(Value::object({{"ident", ident}, {"attempts", 1}}));
    }
    return Value::object({{"userLevels", records}, {"lastUserLevels", Value::array({records[count - 1]["ident"]})},
                          {"additionalLevels", Value::array()}});
}

// Old profiles against the sample quests: tree 1, well 2, bridge 2, garden 3, arch 2, forest 3,
// camp 3 stars; four quests in chapter 1, three in chapter 2.
TEST(MapMigration, OldProfilesRebuildTheirQuestsFromTheStarsSpent) {
    struct Case {
        const char* name;
        std::optional<int> version;
        int levelCount; // the last one open
        int coins;      // stars not spent
        bool chosenWellVariant;
        std::vector<std::string> completed;
        std::string chapter, map;
        int wellVariant;        // the decor of the variant-choosing repair, -1 for none
        double levelcapStart;   // the level-cap event's start time after the migration
    };
    // With one star per finished level, 7 levels mean 6 stars, and 1 unspent coin leaves 5 spent:
    // 1 + 2 + 2 pays for tree, well and bridge. 14 levels give 13 stars, all spent: 1 + 2 + 2 + 3
    // + 2 + 3 reaches the forest. 3 levels give 2 stars, 1 of them kept, which pays for the tree
    // alone.
    const std::vector<Case> cases = {
        {"no version, five stars spent", std::nullopt, 7, 1, true,
         {"quest_tree_1", "quest_well_1", "quest_bridge_1"}, "chapter_1", "map_intro", 3, -1},
        {"188, chapter 1 done and the forest reached", 188, 14, 0, false,
         {"quest_tree_1", "quest_well_1", "quest_bridge_1", "quest_garden_1", "quest_finish_chapter_1", "quest_forest_1"},
         "chapter_2", "map_forest", 1, -1},
        {"199, one star spent", 199, 3, 1, false, {"quest_tree_1"}, "chapter_1", "map_intro", -1, 1234},
    };
    ShippedGame shipped;
    const MigrationGameData data = shipped.game.migrationData();
    const Value base = readJson(fs::path(WISPENDALE_SOURCE_DIR) / "data/state");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The saved quest list still calls the tree quest new, although every case has spent
        // enough for it. A merge that merely kept this list would fail the check on completed
        // quests.
        Value old = Value::object({{"levelsCollection", levels(c.levelCount)},
                                   {"coin", Value::object({{"type", "coin"}, {"value", c.coins}})},
                                   {"questsCollectionData",
                                    Value::parseJson(R"({"userQuests": [{"ident": "quest_tree_1", "state": "new"}]})")},
                                   {"eventGroupsList", Value::parseJson(R"([{"groupId": "levelcap", "currentRotationIndex": 0,
                                       "eventData": {"protoIdent": "levelcap_event_1", "startTime": 1234}}])")}});
        if (c.version) old.set("version", *c.version);
        // A saved choice of 3 must survive. Without one, a completed well gets variant 1, and a
        // well not yet repaired stays at -1.
        if (c.chosenWellVariant) old.set("decorChoiceArray", Value::array({"map_intro", "item5", 3}));
        NoResolver platform;
        WispendaleStateResolver resolver(platform, data);
        test::LogCapture logs;
        const Value merged = resolver.merge(base, old);
        // Only lines logged up to the end of merge are checked, as the user data is read after
        // this loop.
        for (const std::string& line : logs.lines()) {
            EXPECT_EQ(line.find("WARNING :: MODEL"), std::string::npos) << line;
        }

        MapModuleUserData user;
        user.readExternal(merged);
        std::vector<std::string> completed;
        for (const auto& quest : user.getQuestsCollection().m_userQuests()) {
            if (quest->m_state() == "completed") completed.push_back(*quest->m_ident());
        }
        // Compared as ordered lists, so the quests must also stand in the order in which the stars
        // paid for them.
        EXPECT_EQ(completed, c.completed);
        EXPECT_GT(user.getCountQuestsOnUser(), 0) << "the next quests are issued";
        EXPECT_EQ(user.m_currentChapter(), c.chapter);
        EXPECT_EQ(user.m_currentMapIdent(), c.map);
        EXPECT_EQ(user.getDecorVariant("map_intro", "item5"), c.wellVariant);
        ASSERT_EQ(user.m_eventsGroups().size(), 1u);
        // The saved start of 1234 becomes -1 for the profile without a version and for 188, but is
        // kept for 199.
        EXPECT_EQ(user.m_eventsGroups()[0]->m_eventData()->m_startTime(), c.levelcapStart);
        EXPECT_EQ(merged["version"], 200);
    }
}

} // namespace
} // namespace wsp
