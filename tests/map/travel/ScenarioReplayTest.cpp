/*
 * Checks how a player's quest records become the state of the map on show. Quests, scenarios and
 * one map part are read from JSON; a test adds records in story order with give(), and replay()
 * runs the scenarios their states call for and returns items, characters, camera and unlocked
 * maps. The story starts on map_intro and moves with change_map steps. Item changes and characters
 * appear in the result when the story stood on the requested map at that step, so many tests first
 * give a quest that moves it to m1.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ModelAccessLevel.h"
#include "core/support/LogCapture.h"
#include "map/MapModuleUserData.h"
#include "map/MapPartPrototype.h"
#include "map/QuestsData.h"
#include "map/ScenariosProtoCollection.h"
#include "map/UserQuestData.h"
#include "map/UserTempMapData.h"
#include "map/events/EventData.h"
#include "map/events/EventPrototype.h"
#include "map/travel/ScenarioReplay.h"
#include "platform/core/Value.h"

namespace wsp {
namespace {

using test::LogCapture;
using Names = std::vector<std::string>;

// Makes the inherited modelKey() reachable for the tests, which need the key to write to records
// and to the profile.
struct Access : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

// Items "well" (map point 100,200; the guide rests at 7.9,-3.9) and "house" on the map part "m1".
const char* kMapPart = R"({"ident":"m1","mapItems":[
    {"ident":"well","map_point":{"x":100,"y":200},"wizard_point":{"x":7.9,"y":-3.9}},
    {"ident":"house","map_point":{"x":5,"y":6}},
    {"ident":"event_item"}]})";

// Every scenario the cases name. Steps are on "map_intro" until a "change_map".
const char* kScenarios = R"({"mapScenarios":[
  {"ident":"s_guide","steps":[{"type":"character_action","character":{"name":"fairy","clip":"fairy_a","routePoints":[{"x":1,"y":2}]}}]},
  {"ident":"s_to_m1","steps":[{"type":"change_map","data":"m1"}]},
  {"ident":"f_repair","steps":[{"type":"repair_map_item","data":"well","animAfterCast":"Fixed","moveCameraWithFairy":true}]},
  {"ident":"f_choice","steps":[{"type":"repair_map_item","data":"house","animAfterCast":"deco","choseVariants":true,"moveCameraWithFairy":false}]},
  {"ident":"s_owl","steps":[{"type":"character_action","character":{"name":"Owl","clip":"Owl_a"}}]},
  {"ident":"s_owl_route","steps":[{"type":"character_action","character":{"name":"Owl","clip":"Owl_a","hideAfterRouteEnd":true}}]},
  {"ident":"s_owl_hide","steps":[{"type":"character_action","character":{"name":"Owl","actionType":"Hide"}}]},
  {"ident":"s_back","steps":[{"type":"change_map","data":"map_intro"},{"type":"unlock_map","data":"m9"}]},
  {"ident":"s_bad","steps":[{"type":"play_animation","data":"ghost","animAfterCast":"x"},
      {"type":"move_camera_no_borders"},{"type":"move_camera_on_point","data":"40|50"},
      {"type":"play_animation","data":"house","animAfterCast":"Open"}]}
]})";

class ScenarioReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        part.readExternal(Value::parseJson(kMapPart));
        scenarios.readExternal(Value::parseJson(kScenarios));
        quests.readExternal(Value::parseJson(R"({"mapQuests":[
            {"ident":"q_guide","startScenario":"s_guide"},
            {"ident":"q_m1","startScenario":"s_to_m1","finishScenario":"f_repair"},
            {"ident":"q_choice","finishScenario":"f_choice"},
            {"ident":"q_owl","startScenario":"s_owl"},
            {"ident":"q_owl_route","startScenario":"s_owl_route"},
            {"ident":"q_owl_hide","startScenario":"s_owl_hide"},
            {"ident":"q_back","startScenario":"s_back"},
            {"ident":"q_bad","startScenario":"s_bad"},
            {"ident":"q_missing","startScenario":"nothing","finishScenario":"nothing"}]})"));
    }
    // Records are appended and stay for the rest of the test, and their order is the order of the
    // story: a quest that moves to m1 has to be given before one whose steps should act there.
    void give(const std::string& ident, const std::string& state) {
        auto record = std::make_shared<UserQuestData>();
        record->m_ident(Access::key(), ident);
        record->m_state(Access::key(), state);
        user.getQuestsCollection().push(Access::key(), record);
    }
    std::shared_ptr<UserTempMapData> replay(const std::string& shown = "m1", const ScenarioReplay::Steps* passed = nullptr) {
        // Fresh data each time: the replay rests the guide on the loaded state it was given.
        scenarios.readExternal(Value::parseJson(kScenarios));
        // The arguments are plain pointers to the fixture's own members. A null passed means that
        // no scenario was interrupted, so the quests alone decide the result.
        return replayer.calculateViewerData({&user, &quests, &scenarios, &part, shown, passed});
    }
    static Names characters(const UserTempMapData& data) {
        Names names;
        for (const auto& c : data.getCharacters()) names.push_back(c->m_characterProto()->m_name().value_or(""));
        return names;
    }
    static std::string label(const UserTempMapData& data, const std::string& item) {
        return data.getItemDataByIdent(item)->m_animation();
    }

    MapModuleUserData user;
    QuestsData quests;
    ScenariosProtoCollection scenarios;
    MapPartPrototype part;
    ScenarioReplay replayer;
};

// Without quest records nothing is replayed. All three items, the event item among them, start at
// "Idle_0", as the map part names no animation for them.
TEST_F(ScenarioReplayTest, ANewPlayerSeesEveryItemIdleAndNothingElse) {
    auto data = replay();
    EXPECT_EQ(data->m_ident(), "m1");
    ASSERT_EQ(data->items.size(), 3u);
    for (const auto& item : data->items) EXPECT_EQ(item->m_animation(), "Idle_0");
    EXPECT_TRUE(data->getCharacters().empty());
    EXPECT_TRUE(data->unlockedMaps().empty());
    EXPECT_EQ(data->cameraPos.x, 0);
    EXPECT_EQ(data->cameraPos.y, 0);
}

// Which scenarios a quest state replays, and where the story stands when it does.
TEST_F(ScenarioReplayTest, QuestStatesChooseTheScenariosAndTheStoryMapChoosesTheirEffect) {
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> quests;
        const char* shown;
        const char* well;
        Names characters;
    } cases[] = {
        {"start gives nothing", {{"q_m1", "start"}}, "m1", "Idle_0", {}},
        {"open gives its start only", {{"q_m1", "uncompleted"}}, "m1", "Idle_0", {}},
        {"completed gives start then finish", {{"q_m1", "completed"}}, "m1", "Fixed", {}},
        {"a repair on another map changes nothing here", {{"q_m1", "completed"}, {"q_back", "new"}}, "map_intro",
         "Idle_0", {}},
        {"characters shown after a map change belong to that map", {{"q_m1", "new"}, {"q_owl", "new"}}, "m1", "Idle_0",
         {"Owl"}},
        {"... and are not on the map left behind", {{"q_m1", "new"}, {"q_owl", "new"}}, "map_intro", "Idle_0", {}},
        {"a Show with hideAfterRouteEnd is not placed", {{"q_m1", "new"}, {"q_owl_route", "new"}}, "m1", "Idle_0", {}},
        {"the last state counts", {{"q_m1", "new"}, {"q_owl", "new"}, {"q_owl_hide", "new"}}, "m1", "Idle_0", {}},
        {"a scenario naming nothing gives nothing", {{"q_missing", "completed"}, {"unknown", "completed"}}, "m1",
         "Idle_0", {}},
    };
    // The third row, traced: "completed" replays s_to_m1, which moves the story to m1, then
    // f_repair, which sets the well to "Fixed". In the fourth row map_intro is requested, so the
    // same repair, made on m1, leaves the well at "Idle_0".
    for (const auto& c : cases) {
        // A quest in "start" replays nothing: that clears the previous case.
        for (const auto& q : user.getQuestsCollection().m_userQuests()) q->m_state(Access::key(), std::string("start"));
        // The row's order matters. An Owl shown after the move to m1 belongs to m1, and a Hide
        // replayed later takes it off again.
        for (const auto& [ident, state] : c.quests) give(ident, state);
        auto data = replay(c.shown);
        EXPECT_EQ(label(*data, "well"), c.well) << c.name;
        EXPECT_EQ(characters(*data), c.characters) << c.name;
    }
}

// f_repair works on the well with moveCameraWithFairy set, so the camera goes to the map point
// 100,200 while the guide goes to the separate wizard point 7.9,-3.9.
TEST_F(ScenarioReplayTest, ARepairRestsTheGuideAtTheItemAndMovesTheCamera) {
    give("q_guide", "new");
    give("q_m1", "completed");
    auto data = replay();
    EXPECT_EQ(label(*data, "well"), "Fixed");
    EXPECT_EQ(data->cameraPos.x, 100);
    EXPECT_EQ(data->cameraPos.y, 200);
    // The guide was met on map_intro: she is not placed on m1, but her state rests at the well,
    // cut towards zero.
    EXPECT_TRUE(data->getCharacters().empty());
    // Read from the loaded scenarios, because the replay writes the resting place into the step's
    // own character state. Another replay() before this line would load the JSON again and bring
    // back the point 1,2.
    const auto guide = scenarios.getScenarioById("s_guide")->m_steps()[0]->m_character()->getRoutePoint(0);
    EXPECT_EQ(guide->m_x(), 7);
    EXPECT_EQ(guide->m_y(), -3);
}

// The step names "deco" and the variant number is appended: 1 while nothing is saved, 3 once that
// is stored for the house on m1. m_choice stays empty in the first case, so a default look can be
// told from one the player picked.
TEST_F(ScenarioReplayTest, AChoiceNeverSavedShowsVariantOneAndASavedOneShowsItself) {
    give("q_m1", "new");
    give("q_choice", "completed");
    auto never = replay();
    EXPECT_EQ(label(*never, "house"), "deco_v1");
    EXPECT_FALSE(never->getItemDataByIdent("house")->m_choice()) << "the first look shown is no choice";
    user.setDecorVariant(Access::key(), "m1", "house", 3);
    auto saved = replay();
    EXPECT_EQ(label(*saved, "house"), "deco_v3");
    EXPECT_EQ(saved->getItemDataByIdent("house")->m_choice(), std::optional<std::string>("deco_v3")) << "the saved choice is restored";
    EXPECT_EQ(saved->getItemDataByIdent("house")->shownLabel(), "deco_v3");
}

// Two steps that cannot be applied stand before two that can. The ghost is no item of the part,
// and the replay does not handle the camera move without borders. The camera at 40,50 and the open
// house show that the replay went on past both.
TEST_F(ScenarioReplayTest, AStepThatCannotApplyIsLoggedAndSkippedAndTheRestApplies) {
    give("q_m1", "new");
    give("q_bad", "new");
    LogCapture log;
    auto data = replay();
    EXPECT_EQ(label(*data, "house"), "Open");
    EXPECT_EQ(data->cameraPos.x, 40);
    EXPECT_EQ(data->cameraPos.y, 50);
    bool skipped = false;
    bool unparsed = false;
    for (const auto& line : log.lines()) {
        skipped = skipped || line.find("no map item ghost  m1/m1  play_animation  ghost") != std::string::npos;
        unparsed = unparsed || line.find("[MapTravelComponentController] Non Parsed scenario type: move_camera_no_borders") !=
                                   std::string::npos;
    }
    EXPECT_TRUE(skipped);
    EXPECT_TRUE(unparsed);
}

// The quests alone would end on map_intro, since q_back follows q_m1. The passed change_map comes
// after them and moves the story to m1 again. Calling replay() instead would reload the scenarios,
// and passed would then hold steps from the earlier load.
TEST_F(ScenarioReplayTest, ALoadInTheMiddleOfAScenarioReplaysItsStepsSoFarAfterTheRest) {
    give("q_m1", "new");
    give("q_back", "new"); // the story went back to map_intro
    const ScenarioReplay::Steps passed = scenarios.getScenarioById("s_to_m1")->m_steps();
    // Passed steps are the running chain's own, so they come from the data the replay reads.
    auto data = replayer.calculateViewerData({&user, &quests, &scenarios, &part, "m1", &passed});
    EXPECT_EQ(replayer.currentCalculationMap(), "m1");
    EXPECT_EQ(data->unlockedMaps(), Names({"m9"}));
}

TEST_F(ScenarioReplayTest, OnAnEventMapTheStartAndTheShownStagesAreReplayed) {
    auto proto = std::make_shared<EventPrototype>();
    proto->readExternal(Value::parseJson(R"({"ident":"e","startScenario":{"steps":[{"type":"unlock_map","data":"start"}]},
        "stages":[{"completeScenario":{"steps":[{"type":"unlock_map","data":"stage0"}]}},
                  {"completeScenario":{"steps":[{"type":"unlock_map","data":"stage1"},{"type":"update_event_object"}]}},
                  {"completeScenario":{"steps":[{"type":"unlock_map","data":"stage2"}]}}]})"));
    auto event = std::make_shared<EventData>();
    event->m_proto(Access::key(), proto);
    event->actualMapIdent = "m1";
    user.enteredMapEvent = event;
    give("q_m1", "completed"); // the main story is not replayed on an event map

    EXPECT_TRUE(replay()->unlockedMaps().empty()); // start never shown
    // With 2 as the highest stage shown, the event's start is replayed and then the completion
    // scenarios of stages 0 and 1, so "stage2" stays out. update_event_object takes its number
    // from the displayed stage and gives "stage_2". The well stays at "Idle_0", although q_m1
    // would have repaired it in the main story.
    event->m_maxShowedStage(Access::key(), 2);
    event->m_displayingStage(Access::key(), 2);
    auto data = replay();
    EXPECT_EQ(data->unlockedMaps(), Names({"start", "stage0", "stage1"}));
    EXPECT_EQ(label(*data, "event_item"), "stage_2");
    EXPECT_EQ(label(*data, "well"), "Idle_0");
}

} // namespace
} // namespace wsp
