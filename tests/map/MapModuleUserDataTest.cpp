/*
 * Pins down how the map part of the user data is read, changed, written and searched. The cases
 * load models with readExternal or change them through setters that take ModelWriter::key(), then
 * compare getters or the output of writeExternal with expected values. Decor choices and issue
 * counters are saved as flat arrays, while quests and event groups are saved as records. Event
 * lookups by type or shared ident go through prototypes, which have to be linked to the loaded
 * events first. The last test covers the temporary map data, whose characters, items and unlocked
 * maps are added by direct calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/support/LogCapture.h"
#include "data/state/SortedJsonEncoder.h"
#include "data/support/ModelEvents.h"
#include "map/MapModuleUserData.h"
#include "map/UserTempMapData.h"
#include "map/events/EventsPrototypeCollection.h"
#include "platform/files/Files.h"

namespace wsp {
namespace {

using test::ModelWriter;

Value json(const char* text) { return Value::parseJson(text); }

// Gives the model's output as an in-memory value. Tests that depend on the saved text pass this
// result through SortedJsonEncoder as well.
Value written(const SerializableData& model) {
    Value out = Value::object();
    model.writeExternal(out);
    return out;
}

TEST(MapModuleUserData, ChapterNumberIsZeroForEveryOtherShape) {
    struct Case {
        std::optional<std::string> chapter;
        std::int32_t number;
    };
    // The number counts only when a single underscore is followed by digits up to the end:
    // chapter_12 gives 12, but chapter_3b gives 0 and not 3, and chapter_1_2 gives 0 because of
    // its extra part. A null chapter also gives 0, so the result alone does not tell a missing
    // chapter from a malformed one.
    const std::vector<Case> cases = {{"chapter_3", 3},   {"chapter_12", 12}, {"chapter", 0},   {"chapter_1_2", 0},
                                     {std::nullopt, 0},  {"chapter_x", 0},   {"chapter_", 0},  {"chapter_3b", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chapter.value_or("null"));
        MapModuleUserData user;
        user.m_currentChapter(ModelWriter::key(), c.chapter);
        EXPECT_EQ(user.getNumberCurrentChapter(), c.number);
    }
}

TEST(MapModuleUserData, DecorVariantsAreFlatTriplesChangedInPlace) {
    MapModuleUserData user;
    // -1 stands for no choice made, which keeps it apart from any saved variant, as those start at
    // 0.
    EXPECT_EQ(user.getDecorVariant("map_intro", "item11"), -1);
    user.setDecorVariant(ModelWriter::key(), "map_intro", "item11", 2);
    EXPECT_EQ(written(user)["decorChoiceArray"], json(R"(["map_intro", "item11", 2])"));
    EXPECT_EQ(user.getDecorVariant("map_intro", "item11"), 2);
    user.setDecorVariant(ModelWriter::key(), "map_two", "item11", 1);
    // A triple is matched by map and item together. The write for map_two just before added its
    // own triple although the item is the same, while this one finds the first triple and turns
    // its 2 into 3 where it stands, so the order of the list does not change.
    user.setDecorVariant(ModelWriter::key(), "map_intro", "item11", 3);
    EXPECT_EQ(written(user)["decorChoiceArray"], json(R"(["map_intro", "item11", 3, "map_two", "item11", 1])"));
    EXPECT_EQ(user.getDecorVariant("map_two", "item11"), 1);
    EXPECT_EQ(user.getDecorVariant("map_two", "item12"), -1);
}

TEST(MapModuleUserData, IssueCountersAreCreatedByTheirFirstRead) {
    MapModuleUserData user;
    EXPECT_FALSE(user.haveEventUniqId("e1"));
    // Asking for a count changes the profile: an ident without a counter gets one that starts at
    // 1, and it is saved from then on. That is why this getter takes a writer key, and why
    // haveEventUniqId is the call for a mere check.
    EXPECT_EQ(user.getEventUniqIssueCount(ModelWriter::key(), "e1"), 1);
    EXPECT_TRUE(user.haveEventUniqId("e1"));
    user.incrementEventUniqIssueCount(ModelWriter::key(), "e1");
    EXPECT_EQ(user.getEventUniqIssueCount(ModelWriter::key(), "e1"), 2);
    // Incrementing an ident that has no counter leaves it at 1, not 2, so the first increment does
    // not count on top of the starting value.
    user.incrementEventSharedIssueCount(ModelWriter::key(), "shoe");
    EXPECT_EQ(user.getEventSharedIssueCount(ModelWriter::key(), "shoe"), 1);
    // The unique and shared counters are separate lists, so e1 is unknown here although it has a
    // unique count.
    EXPECT_FALSE(user.haveEventSharedId("e1"));
    const Value out = written(user);
    EXPECT_EQ(out["eventIssueCountersUnique"], json(R"(["e1", 2])"));
    EXPECT_EQ(out["eventIssueCountersShared"], json(R"(["shoe", 1])"));
}

// A flat list has no record borders, so after a broken record the reader cannot know where the
// next one begins. It keeps the whole records before the break and drops the rest, even entries
// that look well formed.
TEST(MapModuleUserData, BrokenFlatListsLoseOnlyTheirBrokenTail) {
    struct Case {
        const char* name;
        const char* key;
        const char* saved;
        const char* kept;
    };
    // In the first case the second triple has 5 where an item ident belongs, so x, y, 3 is lost
    // along with it. In the second, five entries make one whole triple and two leftovers, which
    // are dropped.
    const std::vector<Case> cases = {
        {"triple with a number for an item", "decorChoiceArray", R"(["m", "i", 2, "m", 5, 1, "x", "y", 3])",
         R"(["m", "i", 2])"},
        {"short last triple", "decorChoiceArray", R"(["m", "i", 2, "m", "j"])", R"(["m", "i", 2])"},
        {"variant as text", "decorChoiceArray", R"(["m", "i", "2"])", "[]"},
        {"pair without its count", "eventIssueCountersUnique", R"(["a", 1, "b"])", R"(["a", 1])"},
        {"count before ident", "eventIssueCountersShared", R"([1, "a", "b", 2])", "[]"},
        // A count or a variant is a whole number from 0 to what a 32-bit count holds.
        {"negative count", "eventIssueCountersUnique", R"(["a", 1, "b", -1])", R"(["a", 1])"},
        {"fraction of a count", "eventIssueCountersShared", R"(["a", 1.5])", "[]"},
        {"count past 32 bits", "eventIssueCountersUnique", R"(["a", 2147483648])", "[]"},
        {"huge variant", "decorChoiceArray", R"(["m", "i", 1e300])", "[]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::LogCapture logs;
        MapModuleUserData user;
        user.readExternal(Value::object({{c.key, json(c.saved)}}));
        EXPECT_EQ(written(user)[c.key], json(c.kept));
        // One line for each broken list, naming its key. The profile here holds no other key, so
        // this also shows that absent keys are not reported.
        ASSERT_EQ(logs.lines().size(), 1u);
        EXPECT_NE(logs.lines()[0].find(c.key), std::string::npos);
    }
}

// One more than 2147483647 would overflow a signed 32-bit count, which is undefined behaviour, so
// the increment has to stop at the limit instead of wrapping to a negative number, which the
// reader would then drop as broken.
TEST(MapModuleUserData, AnIssueCountAtTheMostACountHoldsStaysThere) {
    MapModuleUserData user;
    user.readExternal(Value::object({{"eventIssueCountersUnique", json(R"(["e1", 2147483647])")}}));
    user.incrementEventUniqIssueCount(ModelWriter::key(), "e1");
    EXPECT_EQ(user.getEventUniqIssueCount(ModelWriter::key(), "e1"), 2147483647);
}

TEST(MapModuleUserData, QuestCountsAndTheStartQuest) {
    MapModuleUserData user;
    user.readExternal(json(R"({"questsCollectionData": {"userQuests": [{"ident": "q1", "state": "start"}]},
                              "coin": {"type": "coin", "value": 0}})"));
    EXPECT_TRUE(user.checkStartQuest());
    EXPECT_EQ(user.getCountQuestsOnUser(), 1);
    // A quest is open but there are no coins, and the check needs both. Two coins are enough to
    // turn it true.
    EXPECT_FALSE(user.checkExistsQuestAndCoin());
    user.increaseCoin(ModelWriter::key(), 2, true);
    EXPECT_TRUE(user.checkExistsQuestAndCoin());
    auto second = std::make_shared<UserQuestData>();
    second->readExternal(json(R"({"ident": "q2", "state": "completed"})"));
    user.getQuestsCollection().push(ModelWriter::key(), second);
    // A quest built with true does not add to the collection's length, which stays at 2 after both
    // pushes.
    user.getQuestsCollection().push(ModelWriter::key(), std::make_shared<UserQuestData>(true));
    EXPECT_EQ(user.getQuestsCollection().length(), 2u);
    // q1 is still in the start state, as haveQuestWithState shows below, yet the answer is now
    // false because a second quest is there. The check is about a player who has nothing but the
    // start quest.
    EXPECT_FALSE(user.checkStartQuest());
    // Completed quests are not counted, so q2 leaves the number at 1.
    EXPECT_EQ(user.getCountQuestsOnUser(), 1);
    EXPECT_TRUE(user.getQuestsCollection().checkIsCompleted("q2"));
    EXPECT_FALSE(user.getQuestsCollection().checkIsCompleted("q1"));
    // An ident that is not in the collection counts as not completed and is no error.
    EXPECT_FALSE(user.getQuestsCollection().checkIsCompleted("q3"));
    EXPECT_TRUE(user.getQuestsCollection().haveQuestWithState("start"));
    EXPECT_FALSE(user.getQuestsCollection().haveQuestWithState("new"));
}

TEST(MapModuleUserData, AProfileWithoutMapKeysIsAPlayerAtTheFirstQuest) {
    MapModuleUserData user;
    // Only the version and the coins are given, so each map value checked below comes from the
    // defaults and not from the input.
    user.readExternal(json(R"({"version": 200, "coin": {"type": "coin", "value": 3}})"));
    const Value out = written(user);
    EXPECT_EQ(out["currentChapter"], "chapter_1");
    EXPECT_EQ(out["currentMapIdent"], "map_intro");
    EXPECT_EQ(out["questsCollectionData"], json(R"({"userQuests": [{"ident": "quest_tree_1", "state": "start"}]})"));
    for (const char* key : {"decorChoiceArray", "eventGroupsList", "eventIssueCountersUnique", "eventIssueCountersShared"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(out[key], Value::array());
    }
    EXPECT_TRUE(user.checkStartQuest());
}

TEST(MapModuleUserData, EveryMapKeyAndEventRecordSurvivesASaveAndALoad) {
    // The records are uneven on purpose: the first event is nearly full, the second leaves out its
    // stages and lives, and the third has no prototype ident. One quest, gone_quest, stands for a
    // record that no prototype is linked to.
    const Value saved = json(R"({
        "currentChapter": "chapter_2", "currentMapIdent": "map_two", "currentRewardDay": 4,
        "previousLoginDayStamp": 17, "notTakenDailyRewardIdent": "day_3",
        "questsCollectionData": {"userQuests": [{"ident": "quest_tree_1", "state": "completed"},
                                                {"ident": "gone_quest", "state": "new"}]},
        "decorChoiceArray": ["map_intro", "item11", 2],
        "eventIssueCountersUnique": ["levelcap_1", 3], "eventIssueCountersShared": ["levelcap", 3],
        "eventGroupsList": [
            {"groupId": "levelcap", "currentRotationIndex": 1,
             "eventData": {"protoIdent": "levelcap_1", "currentStage": 2, "displayingStage": 1, "maxDisplayedStage": 2,
                           "completed": false, "startTime": -1, "openedLevelTime": 0, "hasOpenedLevel": false,
                           "isNew": true, "version": 0, "startLevel": 22, "completionTime": null, "cashCollected": 0,
                           "lives": {"value": 2, "lastLifeTimer": 5, "savedUnlimLifeTimer": 0,
                                     "unlimLifeTimer": {"value": 0}}}},
            {"groupId": "safe_1", "currentRotationIndex": 0,
             "eventData": {"protoIdent": "safe_event_1", "startTime": 1, "completed": true, "cashCollected": 40,
                           "completionTime": 1700000000000}},
            {"groupId": "2", "currentRotationIndex": 0, "eventData": {"protoIdent": null}}]})");
    MapModuleUserData first;
    first.readExternal(saved);
    const Value once = written(first);
    MapModuleUserData second;
    second.readExternal(Value::parseJson(SortedJsonEncoder::encode(once)));
    const Value twice = written(second);
    // Times never set go out as null and come back as 0; from then on the text is stable.
    MapModuleUserData third;
    third.readExternal(Value::parseJson(SortedJsonEncoder::encode(twice)));
    // The sorted encoder gives keys a fixed order, so equal text means equal data. The comparison
    // starts from the second save because the first may still hold null times that the next load
    // turns into 0.
    EXPECT_EQ(SortedJsonEncoder::encode(written(third)), SortedJsonEncoder::encode(twice));

    // eventGroupsList is missing from these keys because its records are filled up with defaults
    // on reading and so do not come back equal to the input. The groups are checked field by field
    // below.
    for (const char* key : {"currentChapter", "currentMapIdent", "currentRewardDay", "previousLoginDayStamp",
                            "notTakenDailyRewardIdent", "questsCollectionData", "decorChoiceArray",
                            "eventIssueCountersUnique", "eventIssueCountersShared"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(twice[key], saved[key]);
    }
    const auto& groups = second.m_eventsGroups();
    // Must stop the test on failure, since the lines below index the groups up to 2.
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0]->m_eventData()->m_startTime(), -1);
    EXPECT_EQ(groups[0]->m_eventData()->m_startLevel(), 22);
    EXPECT_EQ(groups[0]->m_eventData()->m_lives().getValue(), 2);
    EXPECT_EQ(groups[1]->m_eventData()->m_startTime(), 1);
    EXPECT_EQ(groups[1]->m_eventData()->m_cashCollected(), 40);
    // The saved record had no displayingStage, so this is the default.
    EXPECT_EQ(groups[1]->m_eventData()->m_displayingStage(), -1);
    EXPECT_TRUE(groups[0]->eventExists());
    // The group itself survives, but a null protoIdent means that it carries no event.
    EXPECT_FALSE(groups[2]->eventExists());
    EXPECT_EQ(second.getEvenGroupByIdent("safe_1"), groups[1]);
    EXPECT_EQ(second.getEvenGroupByIdent("9"), nullptr);
    // The quest is kept in the profile even though its prototype pointer is null, so code that
    // uses m_proto has to allow for null.
    EXPECT_EQ(second.getQuestsCollection().getById("gone_quest")->m_proto(), nullptr);
}

TEST(MapModuleUserData, AnEventNeverTimedWritesNullAndReadsZero) {
    EventData event;
    // Encoding and parsing again shows what a save really holds, where an unset time can only
    // appear as null.
    const Value out = Value::parseJson(SortedJsonEncoder::encode(written(event)));
    EXPECT_TRUE(out["startTime"].isNull()) << out.toJson();
    EXPECT_TRUE(out["completionTime"].isNull());
    EXPECT_EQ(out["version"], 0);
    EventData back;
    back.readExternal(out);
    EXPECT_EQ(back.m_startTime(), 0);
    // NaN compares false with every number, itself included, so a time that came back as NaN would
    // quietly fail later comparisons. Reading null must give a plain number.
    EXPECT_FALSE(std::isnan(back.m_completionTime()));
}

TEST(MapModuleUserData, EventLookupsGoByTheLinkedPrototypes) {
    EventsPrototypeCollection events;
    events.readExternal(json(R"({"events": [{"ident": "r1", "sharedIdent": "ruler", "type": "ruler"},
                                            {"ident": "r2", "sharedIdent": "ruler", "type": "ruler"},
                                            {"ident": "s1", "sharedIdent": "safe", "type": "safe"}]})"));
    MapModuleUserData user;
    user.readExternal(json(R"({"eventGroupsList": [
        {"groupId": "a", "eventData": {"protoIdent": "r1", "completed": true}},
        {"groupId": "b", "eventData": {"protoIdent": "r2"}}, {"groupId": "c", "eventData": {"protoIdent": "s1"}},
        {"groupId": "d", "eventData": {}}]})"));
    // Loading brings in only the prototype ident, while type and sharedIdent live on the
    // prototype. Each event is therefore linked by hand before the lookups. The guard leaves out
    // group d, which has no ident to dereference.
    for (const auto& group : user.m_eventsGroups()) {
        if (group->eventExists()) {
            group->m_eventData()->m_proto(ModelWriter::key(), events.getEvent(*group->m_eventData()->m_protoIdent()));
        }
    }
    const auto& groups = user.m_eventsGroups();
    // The first match in list order wins, and by default a completed event still counts, so r1 is
    // found. Passing false skips completed events and moves on to r2.
    EXPECT_EQ(user.getEventGroupByType("ruler"), groups[0]);
    EXPECT_EQ(user.getEventGroupByType("ruler", false), groups[1]);
    EXPECT_EQ(user.getEventByType("safe"), groups[2]->m_eventData());
    // No prototype has this type, so the search runs through the whole list, including group d
    // without an event, and must end in null.
    EXPECT_EQ(user.getEventByType("map"), nullptr);
    EXPECT_EQ(user.getEvenBySharedIdent("ruler"), groups[0]->m_eventData());
    EXPECT_EQ(user.getEvenByIdent("r2"), groups[1]->m_eventData());
    EXPECT_EQ(user.getEvenByIdent("x"), nullptr);
}

TEST(MapModuleUserData, TheShippedBaseStateStartsAtTheFirstQuestAndDropsTheEventsList) {
    test::LogCapture logs;
    MapModuleUserData user;
    user.readExternal(Value::parseJson(Files::readText(std::string(WISPENDALE_SOURCE_DIR) + "/data/state")));
    const Value out = written(user);
    EXPECT_FALSE(out.contains("eventsList"));
    const Value state = Value::parseJson(Files::readText(std::string(WISPENDALE_SOURCE_DIR) + "/data/state"));
    // Compares every key of the shipped state except eventsList with the output, so a value
    // changed by loading and saving would show up under its own key.
    for (const auto& [key, value] : state.asObject()) {
        SCOPED_TRACE(key);
        if (key != "eventsList") {
            EXPECT_EQ(out[key], value);
        }
    }
    EXPECT_EQ(out["version"], 200);
    EXPECT_EQ(out["currentChapter"], "chapter_1");
    EXPECT_EQ(out["currentMapIdent"], "map_intro");
    EXPECT_TRUE(user.checkStartQuest());
    EXPECT_EQ(out["eventGroupsList"], Value::array());
    // The one line also proves that the other keys in the shipped state are known to the model, as
    // a second unknown key would add another.
    ASSERT_EQ(logs.lines().size(), 1u) << "only the events list is unknown";
    EXPECT_NE(logs.lines()[0].find("eventsList"), std::string::npos);
}

TEST(UserTempMapData, CharactersItemsAndUnlockedMaps) {
    UserTempMapData temp("map_intro");
    auto character = [](const char* name, const char* clip) {
        auto state = std::make_shared<MapCharacterStatePrototype>();
        state->readExternal(Value::object({{"name", name}, {"clip", clip}}));
        return std::make_shared<UserMapCharacterData>("map_intro", state);
    };
    temp.addCharacter(ModelWriter::key(), character("Dog", "dog_a"));
    temp.addCharacter(ModelWriter::key(), character("Owl", "owl"));
    // Names need not be unique. getCharacter returns the first match, so dog_a is found, and
    // removing Dog takes out both entries, which leaves only the owl.
    temp.addCharacter(ModelWriter::key(), character("Dog", "dog_b"));
    EXPECT_EQ(temp.getCharacter("Dog")->m_characterProto()->m_clip(), "dog_a");
    temp.removeCharacter(ModelWriter::key(), "Dog");
    ASSERT_EQ(temp.getCharacters().size(), 1u);
    EXPECT_EQ(temp.getCharacter("Dog"), nullptr);

    temp.unlockMap(ModelWriter::key(), "map_two");
    temp.unlockMap(ModelWriter::key(), "map_two");
    EXPECT_EQ(temp.unlockedMaps().size(), 2u);
    EXPECT_TRUE(temp.checkIsMapUnlocked("map_two"));
    EXPECT_FALSE(temp.checkIsMapUnlocked("map_three"));

    auto item = std::make_shared<MapItemUserData>("item1", nullptr);
    temp.items.push_back(item);
    // Until a choice is made the item shows its idle label, even with a null second constructor
    // argument. A choice then replaces the label as it stands.
    EXPECT_EQ(temp.getItemDataByIdent("item1")->shownLabel(), "Idle_0");
    item->m_choice(ModelWriter::key(), "Repaired_v2");
    EXPECT_EQ(item->shownLabel(), "Repaired_v2");
    EXPECT_EQ(temp.getItemDataByIdent("item2"), nullptr);
}

} // namespace
} // namespace wsp
