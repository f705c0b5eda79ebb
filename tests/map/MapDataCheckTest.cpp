/*
 * Checks that MapDataCheck accepts consistent game data and names what is wrong in broken data.
 * The in-memory tests start from the small data set in Data, change single values through at(),
 * load the result into a MapGameData and compare the messages. The other tests run the file checks
 * over the source tree, alone or together with a temporary folder that stands for an update or a
 * bundle pack. Last, the shipped JSON is read directly to see that it uses every step type and
 * event type.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <variant>
#include <string>
#include <vector>

#include "core/registry/ModelRegistry.h"
#include "data/support/ModelEvents.h"
#include "map/MapDataCheck.h"
#include "map/MapGameData.h"
#include "map/ScenarioStepType.h"
#include "platform/files/Files.h"
#include "platform/testsupport/Drain.h"

namespace wsp {
namespace {

namespace fs = std::filesystem;
using test::ModelWriter;

// A small consistent data set: two map parts joined by gates, a quest graph, every named
// scenario, dialog and level present, one event of each type.
struct Data {
    // The event stages below lean on these levels: "ev_1" and "ev_1_b" serve the map event, "002"
    // the level cap. No other record refers to "001", so a case can spoil that ident without
    // causing a second message. The winter theme runs over the end of the year, from 12/1 to 1/10.
    Value game = Value::parseJson(R"({"levelPrototypesCollection": {
        "levelPrototypes": [{"ident": "001", "next": "002"}, {"ident": "002"}],
        "additionalLevelPrototypes": [{"ident": "ev_1"}, {"ident": "ev_1_b"}]},
        "seasonThemes": [{"ident": "winter", "startMonth": 12, "startDay": 1, "endMonth": 1, "endDay": 10},
                         {"ident": "spring", "startMonth": 3, "startDay": 1, "endMonth": 4, "endDay": 10}]})");
    // The gates of map_a and map_b point at each other. map_b_winter exists because the map event
    // plays on map_b and supports the winter theme, and the themed part's name is the map ident,
    // an underscore and the theme. Each item needs an atlas stage without a quest; a missing quest
    // and an empty one both count, as item1 and item2 show.
    Value maps = Value::parseJson(R"({"mapParts": [
        {"ident": "map_a", "backgroundData": {"ident": "bg_a", "segment_count": 4, "segment_horisontal": 2, "segment_size": 256},
         "mapItems": [{"ident": "item1", "optimizations": [{"atlas": "atlas_1"}, {"quest": "q2", "atlas": "atlas_2"}]}],
         "mapGates": [{"ident": "gate_a", "targetIdent": "gate_b"}]},
        {"ident": "map_b", "backgroundData": {"ident": "bg_b", "segment_count": 1, "segment_horisontal": 1, "segment_size": 512},
         "mapItems": [{"ident": "item2", "optimizations": [{"quest": "", "atlas": "atlas_3"}]}],
         "mapGates": [{"ident": "gate_b", "targetIdent": "gate_a"}]},
        {"ident": "map_b_winter", "backgroundData": {"ident": "bg_bw", "segment_count": 1, "segment_horisontal": 1, "segment_size": 512},
         "mapItems": [{"ident": "item2", "optimizations": [{"quest": "", "atlas": "atlas_3"}]}]}]})");
    // q2 hangs on q1, and q3 on both, so one edit to q1 is enough to close a cycle. chapter_2 has
    // neither quests nor rewards, which is accepted for a chapter marked as coming soon.
    Value quests = Value::parseJson(R"({"chapters": [
        {"ident": "chapter_1", "quests": ["q1", "q2"], "rewards": [{"type": "cash", "subtype": "1", "value": 5}]},
        {"ident": "chapter_2", "isComingSoon": true}],
        "mapQuests": [{"ident": "q1", "startScenario": "s1"}, {"ident": "q2", "parents": ["q1"], "finishScenario": "s2"},
                      {"ident": "q3", "parents": ["q1", "q2"]}]})");
    // The copy_choice data holds three parts split by "|": an item on the step's own map, the map
    // part to copy from and the item there. So item2 is looked up on map_b and item1 on map_a. The
    // random dialog step holds a comma-separated list, and each name in it must exist.
    Value scenarios = Value::parseJson(R"({"mapScenarios": [
        {"ident": "s1", "steps": [{"type": "show_dialog", "data": "d1"}, {"type": "movie", "data": "movie_1"},
                                  {"type": "character_action", "character": {"name": "fairy", "clip": "fairy"}}]},
        {"ident": "s2", "steps": [{"type": "repair_map_item", "data": "item1"}, {"type": "change_map", "data": "map_b"},
                                  {"type": "copy_choice", "data": "item2|map_a|item1", "map": "map_b"},
                                  {"type": "show_random_dialog", "data": "d1,d2"}]}]})");
    Value dialogs = Value::parseJson(R"({"dialogs": [{"ident": "d1"}, {"ident": "d2"}],
                                         "characters": [{"ident": "owl", "emotions": []}]})");
    // The level postfixes ",_b" are two entries, an empty one and "_b", so the stage level "ev_1"
    // requires both "ev_1" and "ev_1_b". The ruler's stage values are numeric thresholds instead
    // of level idents: "06" counts as 6, which is above 3, and no level "06" is needed. The level
    // cap's "002" is a level ident again.
    Value events = Value::parseJson(R"({"eventGroups": [{"id": "1", "cooldownHours": 1, "eventIdents": "e_map,e_ruler"},
                                                        {"id": "2", "cooldownHours": 1, "eventIdents": "e_safe,e_cap"}],
        "events": [{"ident": "e_map", "sharedIdent": "shoe", "type": "map", "mapIdent": "map_b", "levelPostfixes": ",_b",
                    "supportedSeasonThemes": "winter",
                    "stages": [{"levelToCompleteStage": "ev_1"}]},
                   {"ident": "e_ruler", "sharedIdent": "ruler", "type": "ruler",
                    "stages": [{"levelToCompleteStage": "3"}, {"levelToCompleteStage": "06"}]},
                   {"ident": "e_safe", "sharedIdent": "safe", "type": "safe", "cashRequired": 10, "cashMax": 20},
                   {"ident": "e_cap", "sharedIdent": "cap", "type": "levelcap", "stages": [{"levelToCompleteStage": "002"}]}]})");
};

// Loads all parts before checking, because the records refer to each other across them: quests to
// scenarios, scenarios to dialogs and map items, events to levels and map parts. The registry is
// declared before the game that uses it, so it is destroyed after it.
std::vector<std::string> problemsOf(const Data& d) {
    ModelRegistry registry(&MapGameData::registerCollections);
    MapGameData game(registry);
    game.readExternal(d.game);
    game.map(ModelWriter::key()).readExternal(d.maps);
    game.quests(ModelWriter::key()).readExternal(d.quests);
    game.scenarios(ModelWriter::key()).readExternal(d.scenarios);
    game.dialogPrototypesCollection(ModelWriter::key()).readExternal(d.dialogs);
    game.events(ModelWriter::key()).readExternal(d.events);
    return MapDataCheck(game).check();
}

// Walks down a JSON tree and returns a reference into it, so an assignment or set() on the result
// changes the tree itself. A text step enters an object and a number enters an array:
// {"mapQuests", 1, "parents", 0} is the first parent of the second quest. The path has to fit the
// data, as no step is checked here.
Value& at(Value& v, std::initializer_list<std::variant<const char*, int>> path) {
    Value* node = &v;
    for (const auto& step : path) {
        if (std::holds_alternative<int>(step)) node = &node->arrayRef()[static_cast<std::size_t>(std::get<int>(step))];
        else node = &node->objectRef()[std::get<const char*>(step)];
    }
    return *node;
}

// This is the base for the broken cases below: only because the unchanged data gives no message
// can a single message there be put down to the single edit.
TEST(MapDataCheck, ConsistentDataPasses) { EXPECT_EQ(problemsOf(Data{}), std::vector<std::string>{}); }

// Each case starts from fresh data and must give exactly one message, so follow-up messages count
// as failures too. In the cycle case q1 gets the parent q3, which already depends on q1 both
// directly and through q2, and still one message is expected for the whole cycle.
TEST(MapDataCheck, EachBrokenRecordIsRefusedWithOneMessage) {
    struct Case {
        const char* name;
        std::function<void(Data&)> breakIt;
        const char* message;
    };
    // Each edit breaks one rule and keeps the others. The item without a plain stage gets the
    // existing quest "q1", so the quest reference itself stays valid. The theme "spring" is
    // defined above, so only its map part is missing. Limits are strict: cashRequired 20 with
    // cashMax 20 is refused. Chapters are compared by position, so renaming the first to
    // "chapter_0" leaves the second one correct.
    const std::vector<Case> cases = {
        {"parent missing", [](Data& d) { at(d.quests, {"mapQuests", 1, "parents", 0}) = "q9"; },
         "quest \"q2\": parent \"q9\" does not exist"},
        {"parents in a cycle", [](Data& d) { at(d.quests, {"mapQuests", 0}).set("parents", Value::array({"q3"})); },
         "its parents run in a cycle"},
        {"quest's own parent", [](Data& d) { at(d.quests, {"mapQuests", 0}).set("parents", Value::array({"q1"})); },
         "its parents run in a cycle"},
        {"scenario missing", [](Data& d) { at(d.quests, {"mapQuests", 1, "finishScenario"}) = "s9"; },
         "quest \"q2\": scenario \"s9\" does not exist"},
        {"dialog missing", [](Data& d) { at(d.scenarios, {"mapScenarios", 0, "steps", 0, "data"}) = "d9"; },
         "dialog \"d9\" does not exist"},
        {"random dialog missing", [](Data& d) { at(d.scenarios, {"mapScenarios", 1, "steps", 3, "data"}) = "d1,d7"; },
         "dialog \"d7\" does not exist"},
        {"map part missing", [](Data& d) { at(d.scenarios, {"mapScenarios", 1, "steps", 1, "data"}) = "map_z"; },
         "map part \"map_z\" does not exist"},
        {"gate target missing", [](Data& d) { at(d.maps, {"mapParts", 1, "mapGates", 0, "targetIdent"}) = "gate_z"; },
         "target \"gate_z\" does not exist"},
        {"item missing", [](Data& d) { at(d.scenarios, {"mapScenarios", 1, "steps", 0, "data"}) = "item9"; },
         "map item \"item9\" does not exist"},
        {"copied item missing", [](Data& d) { at(d.scenarios, {"mapScenarios", 1, "steps", 2, "data"}) = "item2|map_a|item7"; },
         "map item \"item7\" does not exist"},
        {"group event missing", [](Data& d) { at(d.events, {"eventGroups", 0, "eventIdents"}) = "e_map,e_gone"; },
         "Group 1: event \"e_gone\" does not exist"},
        {"stage level missing", [](Data& d) { at(d.events, {"events", 3, "stages", 0, "levelToCompleteStage"}) = "077"; },
         "level \"077\" does not exist"},
        {"stage level missing for a postfix", [](Data& d) { at(d.events, {"events", 0, "levelPostfixes"}) = ",_c"; },
         "level \"ev_1_c\" does not exist"},
        {"themed map missing", [](Data& d) { at(d.events, {"events", 0, "supportedSeasonThemes"}) = "winter,spring"; },
         "themed map part \"map_b_spring\" does not exist"},
        {"unknown step type", [](Data& d) { at(d.scenarios, {"mapScenarios", 0, "steps", 1, "type"}) = "dance"; },
         "unknown step type"},
        {"unknown action type", [](Data& d) { at(d.scenarios, {"mapScenarios", 0, "steps", 2, "character"}).set("actionType", "Jump"); },
         "unknown action type \"Jump\""},
        {"unknown event type", [](Data& d) { at(d.events, {"events", 2, "type"}) = "lottery"; },
         "unknown event type \"lottery\""},
        {"chapter gap", [](Data& d) { at(d.quests, {"chapters", 1, "ident"}) = "chapter_3"; },
         "expected \"chapter_2\""},
        {"chapters not from one", [](Data& d) { at(d.quests, {"chapters", 0, "ident"}) = "chapter_0"; },
         "expected \"chapter_1\""},
        {"chapter without reward", [](Data& d) { at(d.quests, {"chapters", 0}).set("rewards", Value::array()); },
         "chapter \"chapter_1\": no reward"},
        {"no segments per row", [](Data& d) { at(d.maps, {"mapParts", 0, "backgroundData", "segment_horisontal"}) = 0; },
         "must be above 0"},
        {"segment size 0", [](Data& d) { at(d.maps, {"mapParts", 1, "backgroundData", "segment_size"}) = 0; },
         "must be above 0"},
        {"no background", [](Data& d) { at(d.maps, {"mapParts", 1}).set("backgroundData", Value()); }, "no backgroundData"},
        {"item without a plain stage", [](Data& d) { at(d.maps, {"mapParts", 1, "mapItems", 0, "optimizations", 0, "quest"}) = "q1"; },
         "no atlas stage without quest"},
        {"safe cash at its maximum", [](Data& d) { at(d.events, {"events", 2, "cashRequired"}) = 20; },
         "0 < cashRequired < cashMax"},
        {"safe without required cash", [](Data& d) { at(d.events, {"events", 2, "cashRequired"}) = 0; },
         "0 < cashRequired < cashMax"},
        {"ruler thresholds falling", [](Data& d) { at(d.events, {"events", 1, "stages", 1, "levelToCompleteStage"}) = "2"; },
         "each above the one before"},
        {"ruler threshold 0", [](Data& d) { at(d.events, {"events", 1, "stages", 0, "levelToCompleteStage"}) = "0"; },
         "each above the one before"},
        {"ruler threshold not a number", [](Data& d) { at(d.events, {"events", 1, "stages", 0, "levelToCompleteStage"}) = "3a"; },
         "each above the one before"},
        {"ruler of four stages", [](Data& d) {
             // Two more stages make four. Their thresholds 9 and 12 continue the rise from 3 and
             // 6, so only the number of stages is at fault.
             at(d.events, {"events", 1, "stages"}).push(Value::object({{"levelToCompleteStage", "9"}}));
             at(d.events, {"events", 1, "stages"}).push(Value::object({{"levelToCompleteStage", "12"}}));
         },
         "a ruler has 1 to 3 stages"},
        {"atlas reaching out", [](Data& d) { at(d.maps, {"mapParts", 0, "mapItems", 0, "optimizations", 0, "atlas"}) = "../x"; },
         "atlas \"../x\" is not a plain name"},
        {"background with a slash", [](Data& d) { at(d.maps, {"mapParts", 0, "backgroundData", "ident"}) = "a/b"; },
         "background \"a/b\" is not a plain name"},
        {"movie with a dot", [](Data& d) { at(d.scenarios, {"mapScenarios", 0, "steps", 1, "data"}) = "m.atf"; },
         "movie \"m.atf\" is not a plain name"},
        {"character bundle with a blank", [](Data& d) { at(d.scenarios, {"mapScenarios", 0, "steps", 2, "character"}).set("clip", "a b"); },
         "bundle \"a b\" is not a plain name"},
        {"dialog character reaching out", [](Data& d) { at(d.dialogs, {"characters", 0, "ident"}) = "../owl"; },
         "bundle \"../owl\" is not a plain name"},
        {"shared ident with a slash", [](Data& d) { at(d.events, {"events", 2, "sharedIdent"}) = "/etc"; },
         "shared ident \"/etc\" is not a plain name"},
        {"level ident reaching out", [](Data& d) { at(d.game, {"levelPrototypesCollection", "levelPrototypes", 0, "ident"}) = ".."; },
         "level ident \"..\" is not a plain name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data d;
        c.breakIt(d);
        const std::vector<std::string> problems = problemsOf(d);
        // This must stop the test when the count is wrong, since the next line reads the first
        // element and the list could be empty. The messages are printed to show which extra ones
        // appeared.
        ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
        EXPECT_NE(problems[0].find(c.message), std::string::npos) << problems[0];
    }
}

TEST(MapDataCheck, TheShippedDataPasses) {
    // The folder comes from a macro set by the build, so this test reads the data files of the
    // source tree and fails when an edit to them breaks a rule.
    const auto problems = MapDataCheck::checkFiles({fs::path(WISPENDALE_SOURCE_DIR)});
    EXPECT_EQ(problems, std::vector<std::string>{});
}

// The bundles the data names, from the scenario file and the events' own scenarios: a movie, a map
// character and the characters of a dialog; the file check finds each one's two files or names
// the one that is missing.
TEST(MapDataCheck, EveryBundleTheDataNamesIsListedAndLookedFor) {
    Data d;
    // The base dialogs have no replicas, so d1 is given one in which the owl speaks; this is where
    // "dialogchar_owl" comes from.
    at(d.dialogs, {"dialogs", 0}).set("replicas", Value::parseJson(R"([{"characters": [{"character": "owl"}]}])"));
    // The scenario sits inside the event itself and is not in the scenario file, so "movie_safe"
    // is found only if the events are searched as well.
    at(d.events, {"events", 2}).set("startScenario", Value::parseJson(R"({"steps": [{"type": "movie", "data": "movie_safe"}]})"));
    ModelRegistry registry(&MapGameData::registerCollections);
    MapGameData game(registry);
    // Quests are left out here, because the expected bundles come from scenarios, dialogs and
    // events alone.
    game.readExternal(d.game);
    game.map(ModelWriter::key()).readExternal(d.maps);
    game.scenarios(ModelWriter::key()).readExternal(d.scenarios);
    game.dialogPrototypesCollection(ModelWriter::key()).readExternal(d.dialogs);
    game.events(ModelWriter::key()).readExternal(d.events);
    // Characters get a prefix by their use, "mapchar_" on the map and "dialogchar_" in a dialog,
    // while movies keep their plain names. The result is a set, so a bundle named twice is listed
    // once.
    EXPECT_EQ(MapDataCheck(game).bundles(), (std::set<std::string>{"dialogchar_owl", "mapchar_fairy", "movie_1", "movie_safe"}));

    // The shipped data over a folder that holds only one of the intro bundle's two files.
    testing::TempFolder pack;
    const fs::path source(WISPENDALE_SOURCE_DIR);
    fs::create_directories(pack / "share/map/animations");
    // Only the picture is written, and its content does not matter to this test: three letters of
    // text are enough for the file to count as present.
    Files::writeAtomically(pack / "share/map/animations/mapchars_intro.png", "png");
    // The folders are searched together, so a bundle's files may lie in a different folder from
    // the data that names it.
    const auto problems = MapDataCheck::checkBundleFiles({source, pack.path()});
    EXPECT_NE(std::find(problems.begin(), problems.end(),
                        "bundle \"mapchars_intro\": no description share/map/animations/mapchars_intro_config.json"),
              problems.end());
    // The picture was found in the second folder, so only the missing half of the bundle may be
    // reported.
    EXPECT_EQ(std::count_if(problems.begin(), problems.end(),
                            [](const std::string& p) { return p.find("\"mapchars_intro\": no picture") != std::string::npos; }),
              0);
    // This bundle has no picture in either folder. The expectation holds only as long as the
    // source tree itself has no such file under share/map/animations.
    EXPECT_NE(std::find(problems.begin(), problems.end(), "bundle \"movie_chapter_1\": no picture share/map/animations/movie_chapter_1.png"),
              problems.end());
}

// An update is checked over the installed data: a broken quests file in it is refused, and the
// installed data alone still passes.
TEST(MapDataCheck, AnUpdateWithABrokenQuestsFileIsRefused) {
    testing::TempFolder update;
    const fs::path source(WISPENDALE_SOURCE_DIR);
    Value quests = Value::parseJson(Files::readText(source / "data/quests/quests.json"));
    // Starts from the shipped quests and changes one parent, so the missing quest is the only
    // thing left to report.
    at(quests, {"mapQuests", 1}).set("parents", Value::array({"quest_that_is_not"}));
    fs::create_directories(update / "data/quests");
    Files::writeAtomically(update / "data/quests/quests.json", quests.toJson());
    // The update comes first in the list, so its quests file is used in place of the installed
    // one, while files it does not hold are taken from the source folder.
    const auto problems = MapDataCheck::checkFiles({update.path(), source});
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems[0].find("quest_that_is_not"), std::string::npos);

    // A file that cannot be parsed gives one message with its path. The check does not fall back
    // to the installed quests file, nor does it add messages about quests that are now missing.
    Files::writeAtomically(update / "data/quests/quests.json", "{ not json");
    const auto unreadable = MapDataCheck::checkFiles({update.path(), source});
    ASSERT_EQ(unreadable.size(), 1u);
    EXPECT_NE(unreadable[0].find("data/quests/quests.json"), std::string::npos);
    EXPECT_EQ(MapDataCheck::checkFiles({source}), std::vector<std::string>{});

    // An update that lists a second file loading as "maps" is refused too.
    Value config = Value::parseJson(Files::readText(source / "data/main_config.json"));
    // The file's name without folder and extension decides what it loads as, so
    // data/scenarios/maps.json collides with data/maps/maps.json. The test only lists the second
    // path and does not create the file.
    config.objectRef()["environment"].objectRef()["urls"].objectRef()["files"].push("data/scenarios/maps.json");
    // The unparsable quests file has to go first, or its own message would join the one expected
    // here.
    fs::remove(update / "data/quests/quests.json");
    Files::writeAtomically(update / "data/main_config.json", config.toJson());
    const auto twice = MapDataCheck::checkFiles({update.path(), source});
    ASSERT_EQ(twice.size(), 1u) << ::testing::PrintToString(twice);
    EXPECT_NE(twice[0].find("2 files load as \"maps\""), std::string::npos);
}

// The shipped content shows every kind of record the game reads: every step type, an event group
// of each event type, three chapters with the last coming soon, and the first map's layout.
TEST(MapDataCheck, TheShippedContentUsesEveryKind) {
    // The files are read as plain JSON instead of through the game models, so the names and
    // numbers below are compared exactly as they are written in the data.
    const fs::path data = fs::path(WISPENDALE_SOURCE_DIR) / "data";
    const Value scenarios = Value::parseJson(Files::readText(data / "scenarios/scenarios.json"));
    const Value events = Value::parseJson(Files::readText(data / "events.json"));
    std::set<std::string> steps;
    // Gathers step types into the shared set. It is called for the scenario file and for the
    // scenarios held inside events and their stages, since a step type may be used in only one of
    // these places.
    auto collect = [&](const Value& scenario) {
        for (const Value& step : scenario["steps"].asArray()) steps.insert(step["type"].asString());
    };
    for (const Value& scenario : scenarios["mapScenarios"].asArray()) collect(scenario);
    std::set<std::string> eventTypes;
    for (const Value& event : events["events"].asArray()) {
        eventTypes.insert(event["type"].asString());
        for (const char* key : {"startScenario", "startScenario2", "rollBackScenario"}) collect(event[key]);
        for (const Value& stage : event["stages"].asArray()) collect(stage["completeScenario"]);
    }
    // The sets must be equal, which checks both directions: a known step type that the content
    // never uses fails, and so does a type in the content that is not in the list.
    EXPECT_EQ(steps, std::set<std::string>(ScenarioStepType::ALL.begin(), ScenarioStepType::ALL.end()));
    EXPECT_EQ(eventTypes, (std::set<std::string>{"map", "ruler", "safe", "levelcap"}));
    EXPECT_EQ(events["eventGroups"].size(), 4u);

    const Value quests = Value::parseJson(Files::readText(data / "quests/quests.json"));
    // Stops the test if the count differs, because the next line reads the chapter at index 2.
    ASSERT_EQ(quests["chapters"].size(), 3u);
    EXPECT_TRUE(quests["chapters"][2]["isComingSoon"].asBool());
    EXPECT_EQ(quests["mapQuests"][0]["ident"], "quest_tree_1");
    EXPECT_EQ(quests["mapQuests"][0]["startScenario"], "tree_1_start");

    const Value maps = Value::parseJson(Files::readText(data / "maps/maps.json"));
    // The position matters here: map_intro has to be the first part in the file, not merely
    // present.
    const Value& intro = maps["mapParts"][0];
    EXPECT_EQ(intro["ident"], "map_intro");
    // 36 segments at 6 per row make 6 rows, so with a segment size of 256 the background is 1536
    // by 1536.
    EXPECT_EQ(intro["backgroundData"]["segment_count"], 36);
    EXPECT_EQ(intro["backgroundData"]["segment_horisontal"], 6);
    EXPECT_EQ(intro["backgroundData"]["segment_size"], 256);
    EXPECT_GE(intro["mapItems"].size(), 12u);
}

} // namespace
} // namespace wsp
