/*
 * Tests how a profile from an older version is carried into the current base state. Most tests
 * call merge on a base and an old state and inspect the returned value; others go through doMerge
 * or a full start-up on disk. The old profile is mainly a version-150 fixture, altered per test.
 * Stars link its parts: completed levels minus the coins still held gives the stars spent, and
 * these are spent again on the quest graph to decide quests, chapter, map and decorations. The
 * small level chain and quest graph built here keep those sums easy to follow by hand.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "data/ILevelPrototypeCollection.h"
#include "data/state/DesktopStateResolver.h"
#include "data/state/QuestUtils.h"
#include "data/state/WispendaleStateResolver.h"
#include "platform/files/Files.h"
#include "platform/testsupport/Drain.h"

namespace wsp {
namespace {

namespace fs = std::filesystem;

// Levels "001" to "020" in a chain.
class LevelChain : public ILevelPrototypeCollection {
public:
    static constexpr int COUNT = 20;
    std::uint32_t length() const override { return COUNT; }
    // Access by index gives nothing although length is 20, so code under test has to reach levels
    // by ident and follow the chain.
    std::shared_ptr<IBaseData> at(std::uint32_t) const override { return nullptr; }
    std::shared_ptr<LevelPrototype> byIdent(std::string_view ident) const override {
        const int n = number(ident);
        return n >= 1 && n <= COUNT ? std::make_shared<LevelPrototype>() : nullptr;
    }
    std::optional<std::string> getNextIdent(std::string_view ident) const override {
        const int n = number(ident);
        // The last level has no successor: "019" leads to "020", and "020" ends the chain, as does
        // an ident that is not a level.
        if (n < 1 || n >= COUNT) return std::nullopt;
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "%03d", n + 1);
        return std::string(buffer);
    }

private:
    // Reads the ident as a number. An empty ident or one with a character other than a digit gives
    // 0, which lies outside 1 to COUNT and so means unknown to both callers.
    static int number(std::string_view ident) {
        int n = 0;
        for (char c : ident) {
            if (c < '0' || c > '9') return 0;
            n = n * 10 + (c - '0');
        }
        return n;
    }
};

//            quest_tree_1 (1)
//            /            \.
//      quest_a (2)    quest_b (2)      two lines side by side
//            \            /
//             quest_c (1)
//            /            \.
//      quest_d (3, starts)  quest_e (1)
MigrationGameData gameData(const ILevelPrototypeCollection* levels) {
    MigrationGameData d;
    d.levels = levels;
    // Each entry gives the ident, the price in stars, the quests that must come before it, and the
    // scenarios for its start and its completion. An empty scenario name means there is none.
    d.quests = {{"quest_tree_1", 1, {}, "", "sc_tree_1_done"},
                {"quest_a", 2, {"quest_tree_1"}, "", "sc_a_done"},
                {"quest_b", 2, {"quest_tree_1"}, "", ""},
                {"quest_c", 1, {"quest_a", "quest_b"}, "", ""},
                {"quest_d", 3, {"quest_c"}, "sc_d_start", ""},
                {"quest_e", 1, {"quest_c"}, "", ""}};
    // With three quests in the first chapter, the fourth completed quest puts the player in
    // chapter_2.
    d.chapterQuestCounts = {{"chapter_1", 3}, {"chapter_2", 3}};
    // The flag on a repair decides whether a decoration choice is recorded: bridge and well have
    // it and appear in decorChoiceArray after their quests are done, while gate does not.
    d.scenarios = {{"sc_tree_1_done", {{"change_map", "map_forest", false}, {"repair_map_item", "bridge", true}}},
                   {"sc_a_done", {{"repair_map_item", "well", true}, {"repair_map_item", "gate", false}}},
                   {"sc_d_start", {}}};
    d.tutorialStepIds = {"first_swap", "first_booster"};
    return d;
}

Value readJson(const fs::path& file) { return Value::parseJson(Files::readText(file)); }

// The shipped base state with the map's records of a new player.
Value baseState() {
    // Using the real base state means that a change to the shipped file can alter the results
    // expected below.
    Value base = readJson(fs::path(WISPENDALE_SOURCE_DIR) / "data/state");
    base.set("questsCollectionData",
             Value::object({{"userQuests", Value::array({Value::object({{"ident", "quest_tree_1"}, {"state", "start"}})})}}));
    base.set("currentMapIdent", "map_intro");
    base.set("currentChapter", "chapter_1");
    base.set("decorChoiceArray", Value::array());
    base.set("currentRewardDay", 0);
    return base;
}

// The file is parsed again on each call, so a test can change its copy without affecting another.
Value oldState() { return readJson(fs::path(WISPENDALE_TEST_DATA) / "fixtures/state_v150.json"); }

// Builds records "001" up to count, each with its own number as attempts. With lastOpen the final
// level is listed as open and is not completed, so levels(7, true) means six completed levels.
// Without it all of them are completed.
Value levels(int count, bool lastOpen) {
    Value records = Value::array();
    for (int i = 1; i <= count; ++i) {
        char ident[8];
        std::snprintf(ident, sizeof ident, "%03d", i);
        records.push(Value::object({{"ident", ident}, {"attempts", i}}));
    }
    Value open = Value::array();
    if (lastOpen && count > 0) open.push(records[count - 1]["ident"]);
    return Value::object({{"userLevels", records}, {"lastUserLevels", open}, {"additionalLevels", Value::array()}});
}

// Flattens the quest list into one string, so a single comparison covers idents, states and order.
// Each entry ends in a blank, which is why the expected strings do too.
std::string questStates(const Value& state) {
    std::string out;
    for (const Value& q : state["questsCollectionData"]["userQuests"].asArray()) {
        out += q["ident"].asString() + "=" + q["state"].asString() + " ";
    }
    return out;
}

// Takes the place of the platform resolver. It touches no disk and only keeps the state handed to
// saveMergedState, where a test can look at it.
class NoResolver : public IStateResolver {
public:
    void resolveState(ISystemController*, std::function<void()>, NeedDropState, DoMerge) override {}
    void saveMergedState(const Value& state) override { saved = state; }
    SystemData* systemData() override { return nullptr; }
    Value saved;
};

class Migration : public ::testing::Test {
protected:
    // Members are built in this order, and it matters: data needs the address of chain, and
    // resolver needs platform and data.
    LevelChain chain;
    MigrationGameData data = gameData(&chain);
    NoResolver platform;
    WispendaleStateResolver resolver{platform, data};
};

TEST_F(Migration, OnlyOlderOrUnversionedStatesAreMigrated) {
    const Value base = Value::object({{"version", 200}});
    const struct {
        Value version;
        bool migrated;
    } cases[] = {{150, true}, {199, true}, {200, false}, {201, false}, {250, false}, {nullptr, true}, {"200", true}};
    // Only a real number can prove that a state is current. A null version or the text "200" is
    // migrated, even though the latter looks equal to the base.
    for (const auto& c : cases) {
        Value saved = Value::object({{"lives", Value::object()}});
        if (!(c.version.isNumber() && c.version.asInt() == 0)) saved.set("version", c.version);
        EXPECT_EQ(WispendaleStateResolver::needDropState(saved, base), c.migrated) << c.version.toJson();
    }
    // A state with no fields at all has no version either and is migrated.
    EXPECT_TRUE(WispendaleStateResolver::needDropState(Value::object(), base));
}

// The version-150 fixture: old lives layout, 11 levels with "011" open, 3 coins, so 10 levels
// completed and 7 stars spent on quests.
TEST_F(Migration, AVersion150ProfileCarriesOverWhatThePlayerOwnsAndDid) {
    // Merging returns the new state without saving it, so the checks below need no resolver or
    // file.
    const Value out = resolver.merge(baseState(), oldState());

    EXPECT_EQ(out["version"].asInt(), 200);
    EXPECT_EQ(out["cash"]["value"].asInt(), 750);
    EXPECT_EQ(out["cash"]["free"].asInt(), 400);
    EXPECT_TRUE(out["hintBtnWasClicked"].asBool());
    EXPECT_FALSE(out["hasOpenLevel"].asBool());
    EXPECT_EQ(out["openedLevelTime"].asNumber(), 1699999990000.0);
    EXPECT_TRUE(out["musicMuted"].asBool());
    EXPECT_EQ(out["countOfPaidSpins"].asInt(), 4);
    // Kept from the base state.
    EXPECT_EQ(out["wheelOfFortuneRewardId"].asInt(), -1);
    EXPECT_EQ(out["lastPoorTimer"].asInt(), -1);
    EXPECT_EQ(out["installDate"].asInt(), 0);

    // The old layout kept the life timers at the top level.
    EXPECT_EQ(out["lives"]["value"].asInt(), 3);
    EXPECT_EQ(out["lives"]["lastLifeTimer"].asNumber(), 1700000000000.0);
    EXPECT_EQ(out["lives"]["unlimLifeTimer"]["value"].asInt(), 60000);
    // The timers must move into lives, not be copied. A leftover at the top level would be a
    // second value for the same thing.
    EXPECT_FALSE(out.contains("lastLifeTimer"));

    EXPECT_EQ(out["statistic"]["attributionSentCount"].asInt(), 1);
    EXPECT_EQ(out["statistic"]["paymentQuantityInCent"].asInt(), 10) << "100 * 0.099 to the nearest integer";
    EXPECT_EQ(out["statistic"]["transactionCount"].asInt(), 2);

    EXPECT_EQ(out["eventGroupsList"][0]["eventData"]["startTime"].asInt(), -1) << "levelcap restarts";
    EXPECT_EQ(out["eventGroupsList"][1]["eventData"]["startTime"].asNumber(), 1690000000000.0);
    EXPECT_EQ(out["eventIssueCountersShared"], Value::array({"shared_1", 2}));

    const Value& boosters = out["boostersCollection"]["userBoosters"];
    // The size is asserted first, because the next lines read boosters by position.
    ASSERT_EQ(boosters.size(), 5u) << "a booster the base state lacks is dropped";
    EXPECT_EQ(boosters[0]["value"].asInt(), 7);
    EXPECT_EQ(boosters[1]["value"].asInt(), 1);
    EXPECT_EQ(out["startBoostersCollection"]["startUserBoosters"][1]["value"].asInt(), 6);

    EXPECT_EQ(out["saleCollection"]["userSales"].size(), 1u);
    EXPECT_EQ(out["saleCollection"]["userSales"][0]["saleIdent"].asString(), "sale_1");
    EXPECT_EQ(out["issuedSaleIdents"], Value::array({"sale_1", "sale_2"}));
    EXPECT_EQ(out["completeUnrepeatableTutorialKeys"], Value::array({"first_swap"}));

    // Levels "001" to "011" along the chain with their old attempts, "011" open.
    const Value& userLevels = out["levelsCollection"]["userLevels"];
    // Ten completed levels and the open one make eleven records. The open level needs its record
    // as well, since its attempts are kept.
    ASSERT_EQ(userLevels.size(), 11u);
    EXPECT_EQ(userLevels[0]["attempts"].asInt(), 2);
    EXPECT_EQ(userLevels[10]["ident"].asString(), "011");
    EXPECT_EQ(userLevels[10]["attempts"].asInt(), 4);
    EXPECT_EQ(out["levelsCollection"]["lastUserLevels"], Value::array({"011"}));
    EXPECT_TRUE(out["levelsCollection"]["additionalLevels"].asArray().empty());

    // 7 stars: tree_1, a, b, c by depth (6); d costs 3 and the walk stops there.
    EXPECT_EQ(questStates(out),
              "quest_tree_1=completed quest_a=completed quest_b=completed quest_c=completed "
              "quest_d=start quest_e=new ");
    EXPECT_EQ(out["currentChapter"].asString(), "chapter_2");
    // The costs 1 + 2 + 2 + 1 use up 6 of the 7 spent stars, so one is added to the 3 coins held.
    EXPECT_EQ(out["coin"]["value"].asInt(), 4) << "the star no quest could take comes back";
    // The map comes from the change_map action in the scenario that completes quest_tree_1, not
    // from the base state, which says map_intro.
    EXPECT_EQ(out["currentMapIdent"].asString(), "map_forest");
    // The list is flat, with three values per decoration: map, item and choice. The order follows
    // the completed quests, and gate is missing because its flag is false.
    EXPECT_EQ(out["decorChoiceArray"], Value::array({"map_forest", "bridge", 2, "map_forest", "well", 1}));
}

// The game's start-up knows only the level chain until the map's data exists: a migration then
// must not throw the player's map progress away.
TEST_F(Migration, WithoutQuestAndTutorialDataTheMapProgressStaysAsSaved) {
    MigrationGameData levelsOnly;
    levelsOnly.levels = &chain;
    WispendaleStateResolver levelsOnlyResolver{platform, levelsOnly};
    const Value old = oldState();
    const Value out = levelsOnlyResolver.merge(baseState(), old);
    // An empty quest list must mean "not known yet" and not "no quests", or this merge would wipe
    // the saved progress.
    EXPECT_EQ(questStates(out), questStates(old));
    EXPECT_EQ(out["currentChapter"], old["currentChapter"]);
    EXPECT_EQ(out["currentMapIdent"], old["currentMapIdent"]);
    EXPECT_EQ(out["decorChoiceArray"], old["decorChoiceArray"]);
    // In the full migration the same profile ends with 4 coins. Here no quest is bought again, so
    // nothing can be left over.
    EXPECT_EQ(out["coin"]["value"].asInt(), 3) << "no stars refunded for quests that were kept";
    EXPECT_EQ(out["completeUnrepeatableTutorialKeys"], old["completeUnrepeatableTutorialKeys"]);
    EXPECT_EQ(out["levelsCollection"]["userLevels"].size(), 11u) << "the level chain still migrates";
}

TEST_F(Migration, AWalkEndingBetweenSideLinesIsRebuiltFromTheOldQuests) {
    // 7 levels, "007" open, 3 coins: 3 stars spent. By depth: tree_1 and quest_a; but the player
    // completed quest_b, not quest_a.
    Value old = oldState();
    // Six completed levels less 3 coins give 3 spent stars, just enough for quest_tree_1 at 1 and
    // one of the two quests at 2.
    old.set("levelsCollection", levels(7, true));
    old.set("questsCollectionData",
            Value::object({{"userQuests", Value::array({Value::object({{"ident", "quest_tree_1"}, {"state", "completed"}}),
                                                        Value::object({{"ident", "quest_b"}, {"state", "completed"}})})}}));
    const Value out = resolver.merge(baseState(), old);
    // The old profile settles which side line was paid for. quest_a is open because quest_tree_1
    // is done, and quest_c is absent because it needs both lines.
    EXPECT_EQ(questStates(out), "quest_tree_1=completed quest_b=completed quest_a=new ");
    // The rebuilt quests cost 1 + 2, exactly what was spent, so there is no refund.
    EXPECT_EQ(out["coin"]["value"].asInt(), 3);
    // The well belongs to quest_a's completion scenario. It would show up here if the walk by
    // depth had been kept.
    EXPECT_EQ(out["decorChoiceArray"], Value::array({"map_forest", "bridge", 2}));
}

TEST_F(Migration, EdgeProfiles) {
    {
        SCOPED_TRACE("no stars spent: only the first quest's state, base chapter and map");
        Value old = oldState();
        // One completed level and 1 coin leave 0 spent stars, so no quest can be bought.
        old.set("levelsCollection", levels(2, true));
        old.set("coin", Value::object({{"value", 1}, {"type", "coin"}, {"starting", 0}, {"free", 1}}));
        old.set("questsCollectionData",
                Value::object({{"userQuests", Value::array({Value::object({{"ident", "quest_tree_1"}, {"state", "uncompleted"}})})}}));
        const Value out = resolver.merge(baseState(), old);
        // The saved state of the first quest wins over the "start" that the base state holds for
        // it.
        EXPECT_EQ(questStates(out), "quest_tree_1=uncompleted ");
        EXPECT_EQ(out["currentChapter"].asString(), "chapter_1");
        EXPECT_EQ(out["currentMapIdent"].asString(), "map_intro");
    }
    {
        SCOPED_TRACE("every level completed: all records count, the open list is empty");
        Value old = oldState();
        // With no level open and none after "020", the migration has no next level to offer and
        // must not invent one.
        old.set("levelsCollection", levels(LevelChain::COUNT, false));
        old.set("coin", Value::object({{"value", 100}, {"type", "coin"}, {"starting", 0}, {"free", 0}}));
        const Value out = resolver.merge(baseState(), old);
        EXPECT_EQ(out["levelsCollection"]["userLevels"].size(), static_cast<std::size_t>(LevelChain::COUNT));
        EXPECT_TRUE(out["levelsCollection"]["lastUserLevels"].asArray().empty());
    }
    {
        SCOPED_TRACE("lives object without timers and no top-level timers; version 189 keeps levelcap");
        Value old = oldState();
        // Both timers are removed from the top level, so neither the old nor the new layout
        // supplies them. The result must then hold 0 rather than lack the fields.
        old.objectRef().erase("lastLifeTimer");
        old.objectRef().erase("unlimLifeTimer");
        old.set("version", 189);
        const Value out = resolver.merge(baseState(), old);
        EXPECT_EQ(out["lives"]["value"].asInt(), 3);
        EXPECT_EQ(out["lives"]["lastLifeTimer"].asInt(), 0);
        EXPECT_EQ(out["lives"]["unlimLifeTimer"]["value"].asInt(), 0);
        // The same event restarted for version 150, so the reset depends on the saved version and
        // no longer applies at 189.
        EXPECT_EQ(out["eventGroupsList"][0]["eventData"]["startTime"].asNumber(), 1690000000000.0);
    }
}

TEST_F(Migration, QuestGraphDepthsBranchingAndCycles) {
    QuestUtils utils;
    utils.init(&data.quests);
    const auto& sorted = utils.createQuestDatas("quest_tree_1");
    // The result is copied into a string while the first graph is still in place, because utils is
    // set up with another one further down.
    std::string order;
    for (const QuestTempData* n : sorted) {
        order += n->ident + ":" + std::to_string(n->depth) + "/" + std::to_string(n->branching) + " ";
    }
    // Each entry reads ident:depth/branching. Depth counts from 1 at the start quest. Branching is
    // 2 where two lines run side by side and returns to 1 at quest_c, where they join.
    EXPECT_EQ(order, "quest_tree_1:1/1 quest_a:2/2 quest_b:2/2 quest_c:3/1 quest_d:4/2 quest_e:4/2 ");

    // Each quest waits for another in a ring: q1 for q3, q3 for q2 and q2 for q1. A walk that did
    // not remember visited quests would never finish.
    std::vector<MigrationGameData::Quest> looped = {{"q1", 1, {"q3"}, "", ""}, {"q2", 1, {"q1"}, "", ""},
                                                    {"q3", 1, {"q2"}, "", ""}};
    utils.init(&looped);
    EXPECT_EQ(utils.createQuestDatas("q1").size(), 3u) << "a loop in the links ends";
}

// Start-up through the platform resolver: the parked state is migrated, written sorted, and the
// parked copy is removed. Saved states of the base version or above are left as they are.
TEST_F(Migration, ResolvingAtStartUp) {
    testing::TempFolder app, storage;
    const auto put = [](const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    };
    put(app.path() / "data/state", baseState().toJson(true));
    // 150 lies below the base version, 200 equals it and 250 lies above, so the loop covers both
    // sides of the limit and the limit itself.
    for (const int version : {150, 200, 250}) {
        SCOPED_TRACE(version);
        Value old = oldState();
        old.set("version", version);
        const std::string saved = old.toJson(true);
        put(storage.path() / "state", saved);
        DesktopStateResolver platformResolver(Folders(app.path(), storage.path()));
        WispendaleStateResolver game(platformResolver, data);
        int callbacks = 0;
        // The last two arguments are null because the game's resolver brings its own drop test and
        // merge. The migration of version 150 shows that they are used.
        game.resolveState(nullptr, [&] { ++callbacks; }, nullptr, nullptr);
        EXPECT_EQ(callbacks, 1);
        EXPECT_FALSE(Files::exists(storage.path() / "state_split"));
        const std::string now = Files::readText(storage.path() / "state");
        if (version == 150) {
            EXPECT_EQ(readJson(storage.path() / "state")["version"].asInt(), 200);
            EXPECT_EQ(readJson(storage.path() / "state")["cash"]["value"].asInt(), 750);
        } else {
            // The comparison is on the raw text, so even a rewrite with the same content would
            // fail.
            EXPECT_EQ(now, saved);
        }
    }
}

// States the migration cannot make sense of still end in a saved state, never in a lost one.
TEST_F(Migration, OddOldStatesNeverLoseTheProfile) {
    // The first state has wrong types in place of objects, lists and numbers. The second has a
    // coin value that makes the spent stars far larger than an integer can hold. The third is not
    // an object at all.
    const Value odd[] = {
        Value::object({{"version", 100}, {"levelsCollection", "oops"}, {"lives", 5}, {"cash", Value::array()},
                       {"questsCollectionData", Value::object({{"userQuests", "x"}})}, {"decorChoiceArray", 3}}),
        Value::object({{"version", 100}, {"coin", Value::object({{"value", -1e300}})}, {"levelsCollection", levels(15, true)}}),
        Value::array({1, 2}),
    };
    for (const Value& old : odd) {
        SCOPED_TRACE(old.toJson());
        // Clearing the saved value first keeps the result of an earlier state from passing for
        // this one.
        platform.saved = Value();
        resolver.doMerge(baseState(), old);
        ASSERT_FALSE(platform.saved.isNull());
        // Either a merged object is saved or the old state is kept exactly as it was. The second
        // outcome covers input such as the array.
        EXPECT_TRUE(platform.saved.isObject() || platform.saved == old);
    }
}

} // namespace
} // namespace wsp
