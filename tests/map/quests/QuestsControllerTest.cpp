/*
 * Runs the quests controller against a scripted map screen and checks how quests move through the
 * states start, new, uncompleted and completed. A completion hands the quest's finish scenario to
 * the map; when that ends, the map calls handleScenarioCompleted with a callback, and the
 * controller completes the quest, issues its ready children and lets the map go on by calling it.
 * The map stays busy until then, so a scenario handed over meanwhile waits in its queue. With
 * endAtOnce, the default, this whole chain runs inside the first call; a test that looks at the
 * steps between turns it off and calls finish() itself. Saves, statistics records and the journal
 * show side effects and their order.
 */
#include "map/quests/QuestsController.h"

#include <gtest/gtest.h>

#include "map/QuestState.h"
#include "map/UserQuestData.h"
#include "map/quests/MapQuestsFixture.h"

namespace wsp::test {
namespace {

// Scenarios of every ident the tests' quests name (an ident missing here names no scenario).
const char SCENARIOS[] = R"({"mapScenarios": [
    {"ident": "p_end", "steps": []}, {"ident": "a_start", "steps": []}, {"ident": "b_start", "steps": []},
    {"ident": "a_end", "steps": []}, {"ident": "y_end", "steps": []}, {"ident": "z_start", "steps": []},
    {"ident": "tree_start", "steps": []}, {"ident": "q_end", "steps": []}]})";

// The base builds the components and the level start first, and the profile must be read before a
// test calls the controller. The services are raw pointers into the fixture, so it has to stay at
// one address.
struct QuestsFixture : MapFixture {
    QuestsFixture(const std::string& questsJson, const std::string& profileJson) : MapFixture(questsJson, SCENARIOS) {
        profile(profileJson);
        QuestsController::Services s;
        s.user = &user;
        s.quests = &quests;
        s.scenarios = &scenarios;
        s.componentManager = &ui.manager;
        s.statistics = &statistics;
        // The save is counted and journaled but writes nothing, so tests can check how often the
        // controller saves.
        s.saveUser = [this] {
            ++saves;
            ui.journal.push_back("save");
        };
        s.startLevel = [this] { return startLevel.get(); };
        controller = std::make_unique<QuestsController>(nullptr, s);
        // Closes the loop between the two sides. With quests left null the map screen would
        // continue by itself after each scenario, and no quest would change state when one ends.
        map().quests = controller.get();
    }

    // Collects int4 of the records in sending order: 0 for a quest marked seen, 1 and 2 for a
    // completion.
    std::vector<int> subtypes() const {
        std::vector<int> out;
        for (const Value& r : statistics.records) out.push_back(r["int4"].asInt());
        return out;
    }

    // Declared in the derived fixture, so it is destroyed before the base members its services
    // point to.
    std::unique_ptr<QuestsController> controller;
};

TEST(QuestsController, ACompletionIssuesEveryReadyChildAndOnlyTheFirstWithAStartScenarioStarts) {
    QuestsFixture f(R"({"mapQuests": [
        {"ident": "p", "stars": 1, "finishScenario": "p_end", "parents": []},
        {"ident": "a", "stars": 1, "startScenario": "a_start", "finishScenario": "a_end", "parents": ["p"]},
        {"ident": "b", "stars": 1, "startScenario": "b_start", "parents": ["p"]},
        {"ident": "c", "stars": 1, "parents": ["a"]}]})",
                    R"({"coin": {"type": "coin", "value": 3},
                        "questsCollectionData": {"userQuests": [{"ident": "p", "state": "uncompleted"}]}})");
    // Must be set before the completion begins, otherwise p_end would end inside that call and the
    // state between the two scenarios could not be checked.
    f.map().endAtOnce = false;
    f.controller->beginQuestCompletionProcess(f.user.getQuestsCollection().getById("p"));
    ASSERT_EQ(f.map().handed, (std::vector<std::string>{"p_end"}));
    // Ending p_end completes p, which makes a and b ready together. Both have a start scenario,
    // but only a, the first, gets the state start; b goes straight to new.
    f.map().finish();
    // "c" waits: its parent was issued in the same pass.
    EXPECT_EQ(f.questStates(), (std::vector<std::string>{"p:completed", "a:start", "b:new"}));
    // The start was handed over before the finish scenario's callback, so it is next in the queue.
    EXPECT_EQ(f.journalWith("scenario "), (std::vector<std::string>{"scenario p_end", "scenario a_start"}));
    EXPECT_EQ(f.map().continued, 1);
    EXPECT_EQ(f.map().current, "a_start");
    // Ending a_start moves a from start to new. The queue is then empty, so nothing else plays.
    f.map().finish();
    EXPECT_EQ(f.questStates(), (std::vector<std::string>{"p:completed", "a:new", "b:new"}));
    EXPECT_EQ(f.map().handed, (std::vector<std::string>{"p_end", "a_start"})) << "b's start scenario never plays";
    // Of 3 coins p costs 1, leaving 2; issuing a and b takes nothing.
    EXPECT_EQ(f.user.coinValue(), 2);
}

// The chapter lists x, y and later. It counts as finished once y is completed, although later has
// no saved entry yet and still waits for z, a quest outside the chapter.
TEST(QuestsController, TheLastQuestOfAChapterSavesTheNextChapterAndTheMapWaitsForTheReward) {
    QuestsFixture f(R"({"chapters": [{"ident": "chapter_2", "quests": ["x", "y", "later"]}],
        "mapQuests": [
        {"ident": "x", "stars": 1, "parents": []},
        {"ident": "y", "stars": 2, "finishScenario": "y_end", "parents": []},
        {"ident": "z", "stars": 1, "startScenario": "z_start", "parents": ["y"]},
        {"ident": "later", "stars": 1, "parents": ["z"]}]})",
                    R"({"currentChapter": "chapter_2", "coin": {"type": "coin", "value": 2},
                        "questsCollectionData": {"userQuests": [{"ident": "x", "state": "completed"},
                                                                {"ident": "y", "state": "uncompleted"}]}})");
    // The scenario overlay is open while a scenario plays.
    f.ui.manager.show("component_cinema");
    // y_end ends inside this call, but the controller keeps the map's callback instead of calling
    // it, because the chapter reward comes first.
    f.controller->beginQuestCompletionProcess(f.user.getQuestsCollection().getById("y"));

    ASSERT_TRUE(f.ui.manager.isOpened("component_organizer"));
    const Value& params = f.ui.manager.takeController("component_organizer")->additionalControllerParams;
    EXPECT_EQ(params["completedChapter"]["ident"].asString(), "chapter_2");
    // The profile has already moved on while the organizer is told about chapter_2. The JSON has
    // no chapter_3, so the new ident does not depend on a matching entry.
    EXPECT_EQ(f.user.m_currentChapter(), std::optional<std::string>("chapter_3"));
    // The Cinema double journals hideWithAnim without closing itself, so the journal is where the
    // request shows.
    EXPECT_EQ(f.journalWith("cinema "), (std::vector<std::string>{"cinema hideWithAnim"}));
    // Saved after the spend and again with the new chapter, before any reward.
    EXPECT_EQ(f.saves, 2);
    // Zero means the map is still held; z_start has not been handed over either, so no new
    // scenario can start behind the reward window.
    EXPECT_EQ(f.map().continued, 0);
    EXPECT_EQ(f.map().handed, (std::vector<std::string>{"y_end"}));

    // Calling the reward callback releases the held work: z is issued in the state start, z_start
    // goes to the map and ends at once, and z becomes new. The map's callback therefore runs
    // twice, once for y_end and once for z_start.
    params["chapterRewardCallback"].call();
    EXPECT_TRUE(f.ui.manager.isOpened("component_cinema"));
    EXPECT_EQ(f.ui.manager.takeComponent("component_main_cash")->alpha(), 0);
    EXPECT_EQ(f.map().handed, (std::vector<std::string>{"y_end", "z_start"}));
    EXPECT_EQ(f.map().continued, 2) << "the finish scenario's callback, then the start scenario's";
    EXPECT_EQ(f.questStates(), (std::vector<std::string>{"x:completed", "y:completed", "z:new"}));
}

TEST(QuestsController, AComingSoonOrUnknownChapterNeverPays) {
    // Three ways to have no reward: chapter_1 is marked isComingSoon, chapter_9 is not in the
    // JSON, and the last ident carries no number. In each case the quest still completes, the
    // chapter stays as it was and the map goes on without waiting.
    for (const char* chapter : {"chapter_1", "chapter_9", "chapter"}) {
        QuestsFixture f(R"({"chapters": [{"ident": "chapter_1", "isComingSoon": true, "quests": ["q"]}],
            "mapQuests": [{"ident": "q", "stars": 1, "finishScenario": "q_end", "parents": []}]})",
                        std::string(R"({"currentChapter": ")") + chapter + R"(", "coin": {"type": "coin", "value": 1},
                            "questsCollectionData": {"userQuests": [{"ident": "q", "state": "uncompleted"}]}})");
        f.controller->beginQuestCompletionProcess(f.user.getQuestsCollection().getById("q"));
        EXPECT_FALSE(f.ui.manager.isOpened("component_organizer")) << chapter;
        EXPECT_EQ(f.user.m_currentChapter(), std::optional<std::string>(chapter));
        EXPECT_EQ(f.map().continued, 1) << chapter;
        EXPECT_EQ(f.questStates(), (std::vector<std::string>{"q:completed"}));
    }
}

TEST(QuestsController, AnEmptyFinishCompletesWithinTheCallAndTheRecordsCarryTheBalanceBeforeTheSpend) {
    QuestsFixture f(R"({"mapQuests": [{"ident": "q", "stars": 5, "finishScenario": "", "parents": []}]})",
                    R"({"currentMapIdent": "map_forest", "coin": {"type": "coin", "value": 7},
                        "questsCollectionData": {"userQuests": [{"ident": "q", "state": "uncompleted"}]}})");
    f.controller->beginQuestCompletionProcess(f.user.getQuestsCollection().getById("q"));
    EXPECT_EQ(f.subtypes(), (std::vector<int>{1, 2}));
    EXPECT_EQ(f.map().handed, (std::vector<std::string>{"<none>"}));
    EXPECT_EQ(f.map().continued, 1);
    EXPECT_EQ(f.user.coinValue(), 2);
    // Stops the test here if a record is missing, since the lines below index into the vector.
    ASSERT_EQ(f.statistics.records.size(), 2u);
    const Value& done = f.statistics.records[1];
    EXPECT_EQ(done["event_type"].asString(), "quest");
    EXPECT_EQ(done["str1"].asString(), "map_forest");
    // The key itself has to be absent from the record.
    EXPECT_FALSE(done.contains("str2"));
    EXPECT_EQ(done["str3"].asString(), "");
    EXPECT_EQ(done["str4"].asString(), "coin");
    EXPECT_EQ(done["int1"].asInt(), 5);
    // The price is 5 and the balance goes from 7 to 2, yet the record holds 7: the value is taken
    // before the coins are spent, even though the call has finished by now.
    EXPECT_EQ(done["int2"].asInt(), 7);
    EXPECT_EQ(done["int3"].asInt(), 2);
    EXPECT_EQ(f.statistics.records[0]["int2"].asInt(), 7) << "subtype 1 is sent before the spend too";
    EXPECT_EQ(f.user.getCoin().getFree(), 0) << "the spend is not free";
}

TEST(QuestsController, StartUpIssuesOnlyWhenNoPlayableQuestIsOpen) {
    const std::string quests = R"({"mapQuests": [
        {"ident": "a", "stars": 1, "parents": []},
        {"ident": "b", "stars": 1, "startScenario": "b_start", "parents": ["a"]},
        {"ident": "c", "stars": 1, "parents": ["b"]},
        {"ident": "d", "stars": 1, "startScenario": "gone_scenario", "parents": ["a"]}]})";
    // The saved text is a JSON array placed as it stands into the profile; after lists the
    // expected "ident:state" entries in saved order, with newly issued quests at the end.
    struct Case {
        const char* saved;
        std::vector<std::string> after;
    };
    // A quest in uncompleted, new or start counts as open and stops any issuing, provided its
    // prototype exists. In no case does c appear, because its parent b is never completed. With an
    // empty list only a is issued, as the one quest without parents.
    const std::vector<Case> cases = {
        // Every quest completed (a data update added b, c, d): the ready ones are issued; d names
        // no scenario, so it is issued "new".
        {R"([{"ident": "a", "state": "completed"}])", {"a:completed", "b:start", "d:new"}},
        {R"([{"ident": "a", "state": "uncompleted"}])", {"a:uncompleted"}},
        {R"([{"ident": "a", "state": "completed"}, {"ident": "b", "state": "new"}])", {"a:completed", "b:new"}},
        {R"([{"ident": "a", "state": "start"}])", {"a:start"}},
        // A quest whose prototype is gone is kept but holds nothing back.
        {R"([{"ident": "a", "state": "completed"}, {"ident": "gone", "state": "new"}])",
         {"a:completed", "gone:new", "b:start", "d:new"}},
        {"[]", {"a:new"}},
    };
    for (const Case& c : cases) {
        // A fresh fixture for each case, because reading a second profile into the same user would
        // append to its quest list.
        QuestsFixture f(quests, std::string(R"({"questsCollectionData": {"userQuests": )") + c.saved + "}}");
        f.controller->handleUserInit();
        EXPECT_EQ(f.questStates(), c.after) << c.saved;
        EXPECT_EQ(f.saves, 0) << "start-up does not save";
    }
}

TEST(QuestsController, ANewProfilesStartScenarioEndStartsTheFirstLevelWithoutThePreLevelWindow) {
    QuestsFixture f(R"({"chapters": [{"ident": "chapter_1", "quests": ["quest_tree_1"]}],
        "mapQuests": [{"ident": "quest_tree_1", "stars": 1, "startScenario": "tree_start", "parents": []}]})",
                    R"({"levelsCollection": {"userLevels": [{"ident": "001", "attempts": 0}], "lastUserLevels": ["001"]},
                        "questsCollectionData": {"userQuests": [{"ident": "quest_tree_1", "state": "start"}]}})");
    // The quest is already open in the state start, so start-up issues nothing and plays nothing;
    // its scenario waits for checkStartScenarioToRun.
    f.controller->handleUserInit();
    EXPECT_EQ(f.questStates(), (std::vector<std::string>{"quest_tree_1:start"}));
    f.controller->checkStartScenarioToRun();
    EXPECT_EQ(f.map().handed, (std::vector<std::string>{"tree_start"}));
    // The map ends tree_start at once, so the quest has already moved on to new when the call
    // returns.
    EXPECT_EQ(f.questStates(), (std::vector<std::string>{"quest_tree_1:new"}));
    // This line is journaled by the level start's putOverlay, so one entry means one level start
    // got that far.
    EXPECT_EQ(f.journalWith("open game"), (std::vector<std::string>{"open game"}));
    EXPECT_TRUE(f.journalWith("component_start_boosters").empty());
    // The profile replaces the default levels, leaving 001 with no attempts as the level to play.
    EXPECT_EQ(f.startLevel->startingLevelIdent(), "001");
    EXPECT_EQ(f.saves, 1);
    // The map went on before the level opened.
    EXPECT_EQ(f.map().continued, 1);
}

TEST(QuestsController, TheOrganizerMarksNewQuestsSeenAndSavesOnlyWhenOneChanged) {
    const std::string quests = R"({"mapQuests": [{"ident": "a", "stars": 3, "parents": []}, {"ident": "b", "stars": 1, "parents": []}]})";
    {
        // An uncompleted quest has been seen already, so there is nothing to change, record or
        // save.
        QuestsFixture f(quests, R"({"questsCollectionData": {"userQuests": [{"ident": "a", "state": "uncompleted"}]}})");
        f.controller->setNewQuestsSeen();
        EXPECT_TRUE(f.statistics.records.empty());
        EXPECT_EQ(f.saves, 0);
    }
    QuestsFixture f(quests, R"({"coin": {"type": "coin", "value": 9}, "questsCollectionData": {"userQuests": [
        {"ident": "a", "state": "new"}, {"ident": "gone", "state": "new"}, {"ident": "b", "state": "new"}]}})");
    f.controller->setNewQuestsSeen();
    // The entry gone has no prototype and is skipped: it stays new and sends no record, and it
    // does not stop b after it from being marked.
    EXPECT_EQ(f.questStates(), (std::vector<std::string>{"a:uncompleted", "gone:new", "b:uncompleted"}));
    ASSERT_EQ(f.subtypes(), (std::vector<int>{0, 0}));
    EXPECT_EQ(f.statistics.records[0]["int1"].asInt(), 3);
    // The profile holds 9 coins, but a record of subtype 0 carries 0 here, unlike the completion
    // records, which carry the balance.
    EXPECT_EQ(f.statistics.records[0]["int2"].asInt(), 0);
    EXPECT_EQ(f.statistics.records[0]["int3"].asInt(), 0);
    // Two quests changed and one save covers both.
    EXPECT_EQ(f.saves, 1);
}

TEST(QuestsController, MissingScenariosEndAtOnceAndGoneQuestsAreNeverHandedOver) {
    QuestsFixture f(R"({"mapQuests": [{"ident": "q", "stars": 1, "startScenario": "no_such", "finishScenario": "no_such_end", "parents": []}]})",
                    R"({"coin": {"type": "coin", "value": 1}, "questsCollectionData": {"userQuests": [
                        {"ident": "gone", "state": "start"}, {"ident": "q", "state": "start"}]}})");
    // The first saved quest in the state start is gone, which has no prototype, so the search
    // passes over it to q. Its scenario no_such does not exist, so the map gets a null one and q
    // still reaches new instead of being stuck in start.
    f.controller->checkStartScenarioToRun();
    EXPECT_EQ(f.map().handed, (std::vector<std::string>{"<none>"}));
    EXPECT_EQ(f.questStates(), (std::vector<std::string>{"gone:start", "q:new"}));
    EXPECT_TRUE(f.logged("names a missing scenario no_such"));

    f.controller->beginQuestCompletionProcess(f.user.getQuestsCollection().getById("gone"));
    // Still the one entry from q's start: completing a quest without a prototype does nothing, not
    // even send a record.
    EXPECT_EQ(f.map().handed.size(), 1u);
    EXPECT_TRUE(f.statistics.records.empty());
    // q is completed straight from new, without being marked seen first, and its missing finish
    // scenario does not hold it back.
    f.controller->beginQuestCompletionProcess(f.user.getQuestsCollection().getById("q"));
    EXPECT_EQ(f.questStates(), (std::vector<std::string>{"gone:start", "q:completed"}));

    // The organizer's video-advert row sends no record.
    auto fake = std::make_shared<UserQuestData>(true);
    fake->m_ident(Keys::model(), std::string("q"));
    // The prototype is attached so that this quest differs from gone above; the lack of a record
    // then comes from the flag it was built with.
    fake->m_proto(Keys::model(), f.quests.getByIdent("q"));
    // The real completion of q has already sent records, so the check compares with this count and
    // not with zero.
    const std::size_t before = f.statistics.records.size();
    f.controller->beginQuestCompletionProcess(fake);
    EXPECT_EQ(f.statistics.records.size(), before);
}

} // namespace
} // namespace wsp::test
