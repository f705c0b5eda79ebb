/*
 * Drives the tutorial controller through a TutorialWorld and checks when steps open, wait, close,
 * get dropped and are remembered. Tests write steps as JSON, start the controller, then show and
 * hide components, change the moves or send game events, and read back the open step. The profile
 * is real model data, so a second start() over the same world behaves like a restart. Steps must
 * be loaded before start(), because the controller builds its list of steps there.
 */
#include <gtest/gtest.h>

#include "core/events/CurrentGameDataEvent.h"
#include "data/StartUserBoosterCollectionData.h"
#include "data/StartUserBoosterData.h"
#include "level/tutorial/TutorialFixture.h"

namespace wsp {
namespace {

using test::stepJson;
using test::trigger;
using test::tutorialJson;
using test::TutorialWorld;

// Flags are kind * 16 + type. 49 is 3 * 16 + 1, the hiding of the named component, and opens a
// step; 146 is 9 * 16 + 2, a change of the moves, and closes it.
const std::string SPLASH_START = trigger(49, "component_splash_start");
const std::string MOVES_FINISH = trigger(146);

// Gives a bare "conditions" member without outer braces, made to be passed as the extra part of
// stepJson. The value goes in as a JSON number, the data as a string.
std::string condition(int type, const std::string& relation, int value, const std::string& data = "1") {
    return R"("conditions":[{"type":)" + std::to_string(type) + R"(,"value":)" + std::to_string(value) +
           R"(,"data":")" + data + R"(","relationValue":")" + relation + R"("}])";
}

// The show test over the player's count of booster "1" and, the same, of completed levels.
TEST(TutorialShowTest, RelationsPassOnEquality) {
    // Both orderings include the bound. Against the value 3, ">" fails at a count of 2 and passes
    // at 3 and 4, while "<" passes at 0 and 3 and fails at 4. A relation that is not known lets
    // the step through.
    struct Case {
        const char* relation;
        int count;
        bool passes;
    } cases[] = {{">", 2, false}, {">", 3, true}, {">", 4, true}, {"<", 0, true}, {"<", 3, true}, {"<", 4, false},
                 {"==", 3, true}, {"==", 2, false}, {"?", 9, true}};
    for (const Case& c : cases) {
        for (int type : {0, 1}) {
            SCOPED_TRACE(std::string(c.relation) + " 3, type " + std::to_string(type) + ", count " + std::to_string(c.count));
            TutorialWorld w;
            w.load(tutorialJson({stepJson("S", SPLASH_START, condition(type, c.relation, 3))}));
            // One count goes to both the booster and the levels, so the same row holds for
            // condition types 0 and 1.
            w.setProfile(c.count, c.count);
            w.start();
            EXPECT_EQ(w.controller->checkConditionsForShow(*w.controller->steps()[0]), c.passes);
        }
    }
}

// The two booster rows ask for "at most 5", which a count of zero would meet; their failure shows
// that a missing record fails the test and is not read as zero. The level rows all ask for zero
// completed levels, which the profile has, so the differing results come from the level ident or
// the activity switch alone.
TEST(TutorialShowTest, MissingBoosterNonNumberLevelAndTheSwitch) {
    struct Case {
        const char* name;
        std::string conditions;
        std::optional<std::string> levelIdent;
        bool activity;
        bool expected;
    } cases[] = {
        {"no record of booster 2", condition(0, "<", 5, "2"), std::nullopt, true, false},
        {"booster without data", condition(0, "<", 5, ""), std::nullopt, true, false},
        {"no level started yet", condition(1, "==", 0), std::nullopt, true, true},
        {"a numbered level", condition(1, "==", 0), "001", true, true},
        {"an event level ident", condition(1, "==", 0), "event_3", true, false},
        {"level ident 0", condition(1, "==", 0), "0", true, false},
        {"unknown type passes", R"("conditions":[{"type":7,"value":1,"relationValue":"=="}])", std::nullopt, true, true},
        {"activity off", condition(1, "==", 0), std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialWorld w;
        w.load(tutorialJson({stepJson("S", SPLASH_START, c.conditions)}));
        w.setProfile(3, 0);
        w.setLevelIdent(c.levelIdent);
        w.start();
        w.controller->setActivity(c.activity);
        EXPECT_EQ(w.controller->checkConditionsForShow(*w.controller->steps()[0]), c.expected);
    }
}

// A first lesson step: opens when the splash closes, closes when the moves change; the records
// and the two announcements go with it.
TEST(TutorialController, OpensOnTheSplashAndClosesOnTheMove) {
    TutorialWorld w;
    w.load(tutorialJson({stepJson("S1", SPLASH_START + "," + MOVES_FINISH)}));
    w.start();
    std::vector<std::string> events;
    for (const char* type : {TutorialController::STEP_SHOW_EVENT, TutorialController::STEP_HIDE_EVENT}) {
        w.controller->addEventListener(type, [&events](const Event& e) { events.push_back(e.type() + " " + e.data().asString()); });
    }
    w.setLevelIdent("001");
    w.setMoves(20);
    w.show("component_game");
    w.show("component_splash_start");
    // Showing the splash is not enough, since the trigger is its hiding.
    EXPECT_EQ(w.open(), "");
    w.hide("component_splash_start");
    EXPECT_EQ(w.open(), "S1");
    EXPECT_TRUE(w.ui.manager.isOpened("component_tutorial"));
    // No frame passes between this change and the checks below: the step and its overlay close
    // inside the change of the moves.
    w.setMoves(19);
    EXPECT_EQ(w.open(), "");
    EXPECT_FALSE(w.ui.manager.isOpened("component_tutorial"));
    EXPECT_EQ(events, (std::vector<std::string>{"STEP_SHOW_EVENT S1", "STEP_HIDE_EVENT S1"}));
    const auto& records = w.system.statistics.records;
    // The opening is recorded with int1 = 0 and the closing with int1 = 1; both carry the step id
    // in str1 and the level ident in str2.
    ASSERT_EQ(records.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(records[i]["event_type"].asString(), "tutorial");
        EXPECT_EQ(records[i]["int1"].asInt(-1), i);
        EXPECT_EQ(records[i]["str1"].asString(), "S1");
        EXPECT_EQ(records[i]["str2"].asString(), "001");
    }
    // Repeatable: it opens again the next time.
    w.show("component_splash_start");
    w.hide("component_splash_start");
    EXPECT_EQ(w.open(), "S1");
    // The step lacks the unrepeatable flag, so closing it leaves nothing to save.
    EXPECT_EQ(w.saves, 0);
}

TEST(TutorialController, TwoStepsOnOneEventOnlyTheFirstOpensAndKindFourChains) {
    TutorialWorld w;
    // A and B share both triggers, so list order decides between them. C has flags 65 = 4 * 16 + 1
    // and names A as the step it follows. D waits for the hiding of the tutorial overlay itself.
    w.load(tutorialJson({stepJson("A", SPLASH_START + "," + MOVES_FINISH), stepJson("B", SPLASH_START + "," + MOVES_FINISH),
                         stepJson("C", trigger(65, "A") + "," + MOVES_FINISH),
                         stepJson("D", trigger(49, "component_tutorial") + "," + MOVES_FINISH)}));
    w.start();
    w.show("component_splash_start");
    w.hide("component_splash_start");
    EXPECT_EQ(w.open(), "A");
    w.setMoves(5);
    EXPECT_EQ(w.open(), "C") << "kind 4 opens right after A closed; D's hide of the overlay came while A was open";
    // Closing C hides the overlay once more, and D still does not open from it.
    w.setMoves(4);
    EXPECT_EQ(w.open(), "");
    EXPECT_FALSE(w.controller->steps()[1]->shown());
}

// The exit alert, the hints and the buy-booster windows lie under the lesson's overlay: a step
// due while one is open waits for it to close (the other order, a lesson already shown, is the
// back key's: it opens no alert then).
TEST(TutorialController, AWindowUnderTheOverlayPutsAStepOffAndLeavingTheLevelDropsIt) {
    for (const char* window : {"component_end_level_message", "component_hint", "component_get_booster"}) {
        for (bool leave : {false, true}) {
            SCOPED_TRACE(std::string(window) + (leave ? ": the level closes first" : ": the window closes"));
            TutorialWorld w;
            // Flags 17 are 1 * 16 + 1, the wait for the player's action, and the value 10 is the
            // number of moves at which it applies.
            w.load(tutorialJson({stepJson("S", trigger(17, "10") + "," + MOVES_FINISH)}));
            w.start();
            w.show("component_game");
            w.show(window);
            w.waitForInput(10);
            EXPECT_EQ(w.open(), "");
            // The step is due but held back: it is kept as the waiting one while no step counts as
            // open.
            EXPECT_EQ(w.controller->waitingStep(), w.controller->steps()[0].get());
            if (leave) {
                // The level goes before the window here, so by the time the window closes there
                // must be no waiting step left to open.
                w.hide("component_game");
                w.hide(window);
                EXPECT_EQ(w.open(), "");
                EXPECT_EQ(w.controller->waitingStep(), nullptr);
                // Dropping the step must not use it up: the same event in a newly shown level
                // opens it.
                w.show("component_game");
                w.waitForInput(10);
                EXPECT_EQ(w.open(), "S") << "it went back to watching";
            } else {
                w.hide(window);
                EXPECT_EQ(w.open(), "S");
            }
        }
    }
}

// The board refuses the swap a lesson shows (a boxed chip, a swap that matches nothing): the
// lesson gives way on the next frame, not inside the news, and is not counted as learnt, so it is
// watched for again. A step without a hand sets no restriction and pays no heed.
TEST(TutorialController, ALessonWhoseSwapTheBoardRefusesIsSkippedUnlearnt) {
    struct Case {
        const char* name;
        std::string extra;
        bool skipped;
    };
    // Cells 28 and 36 are eight apart, one above the other on a board eight cells wide. Both rows
    // set flag 1, unrepeatable, so an ordinary close would store the id; this gives the checks for
    // no keys and no saves their meaning.
    for (const Case& c : {Case{"a shown swap", R"("flags":1,"startIndexHand":28,"finishIndexHand":36)", true},
                          Case{"no hand", R"("flags":1)", false}}) {
        SCOPED_TRACE(c.name);
        TutorialWorld w;
        w.load(tutorialJson({stepJson("S", SPLASH_START + "," + MOVES_FINISH, c.extra)}));
        w.start();
        w.show("component_game");
        w.show("component_splash_start");
        w.hide("component_splash_start");
        ASSERT_EQ(w.open(), "S");
        w.game().dispatchEventWith(CurrentGameDataEvent::SWAP_RESTRICTION_LIFTED);
        // Still open straight after the event; the tick that follows is what lets the skipped step
        // close.
        EXPECT_EQ(w.open(), "S");
        w.ui.tick();
        EXPECT_EQ(w.open(), c.skipped ? "" : "S");
        EXPECT_EQ(w.ui.manager.isOpened("component_tutorial"), !c.skipped);
        EXPECT_TRUE(w.user().getCompleteUnrepeatableTutorialKeys().empty());
        EXPECT_EQ(w.saves, 0);
        if (!c.skipped) continue;
        EXPECT_EQ(w.system.statistics.records.size(), 2u) << "opened and closed";
        w.show("component_splash_start");
        w.hide("component_splash_start");
        EXPECT_EQ(w.open(), "S") << "watched for again";
    }
}

TEST(TutorialController, AnUnrepeatableIdIsSavedOnceAndItsStepIsNotBuiltAgain) {
    TutorialWorld w;
    // Flag 1 marks a step as unrepeatable and flag 2 as disabled. U is the one to be learnt, OFF
    // must not be built, and R stays behind to show that the other steps survive the restart.
    w.load(tutorialJson({stepJson("U", SPLASH_START + "," + MOVES_FINISH, R"("flags":1)"),
                         stepJson("OFF", SPLASH_START, R"("flags":2)"), stepJson("R", trigger(17, "3") + "," + MOVES_FINISH)}));
    w.start();
    EXPECT_EQ(w.controller->steps().size(), 2u) << "the disabled step is not built";
    w.show("component_splash_start");
    w.hide("component_splash_start");
    EXPECT_EQ(w.open(), "U");
    w.setMoves(7);
    EXPECT_EQ(w.user().getCompleteUnrepeatableTutorialKeys(), std::vector<std::string>{"U"});
    EXPECT_EQ(w.saves, 1);
    w.show("component_splash_start");
    w.hide("component_splash_start");
    EXPECT_EQ(w.open(), "") << "done for this run";
    // Asks directly for kind 3, the kind of U's start trigger. Even this way in must not bring
    // back a step already learnt.
    w.controller->requestProcessTutorialStepByTriggerId(3);
    EXPECT_EQ(w.open(), "");
    EXPECT_EQ(w.saves, 1);

    // A restart over the same profile.
    w.start();
    // The new controller reads the saved key of U from the profile and leaves that step out, so R
    // moves up to index 0.
    ASSERT_EQ(w.controller->steps().size(), 1u);
    EXPECT_EQ(w.controller->steps()[0]->stepData()->id(), "R");
}

TEST(TutorialController, ADelayBlocksTouchesAndAChosenStartBoosterWaits) {
    TutorialWorld w;
    // 8192 is 0x2000: the delay field in bits 12 to 15 holds 2, a wait of two seconds. The checks
    // stand on both sides of it, at 1.9 and at 2.1 seconds.
    w.load(tutorialJson({stepJson("D", trigger(17, "12") + "," + MOVES_FINISH, R"("flags":8192)"),
                         stepJson("B", SPLASH_START + "," + MOVES_FINISH)}));
    w.start();
    w.waitForInput(12);
    EXPECT_FALSE(w.ui.stage->touchable());
    w.pass(1.9);
    EXPECT_EQ(w.open(), "");
    EXPECT_FALSE(w.ui.stage->touchable());
    w.pass(0.2);
    EXPECT_EQ(w.open(), "D");
    EXPECT_TRUE(w.ui.stage->touchable());
    // Closes D, so that no open step stands in the way of B below.
    w.setMoves(11);

    w.user().readExternal(Value::parseJson(R"({"startBoostersCollection":{"startUserBoosters":[{"type":"1","value":1}]}})"));
    auto booster = std::dynamic_pointer_cast<StartUserBoosterData>(w.user().getStartBoostersCollection().at(0));
    ASSERT_TRUE(booster);
    // Marks the start booster as chosen. With one chosen, the closing splash leaves B waiting
    // until the game reports startBoostersComplete.
    booster->changeActivate();
    w.show("component_splash_start");
    w.hide("component_splash_start");
    EXPECT_EQ(w.open(), "");
    w.game().dispatchEventWith("startBoostersComplete");
    EXPECT_EQ(w.open(), "B");
}

// A pending opening of a level does not outlive the level, and input comes back.
TEST(TutorialController, LeavingTheLevelDropsADelayedOrBoosterWaitingStep) {
    // The same walk covers two ways of being pending: on a chosen start booster, or on a delay of
    // three seconds (12288 is 0x3000, so the field in bits 12 to 15 holds 3).
    for (bool boosters : {false, true}) {
        SCOPED_TRACE(boosters ? "start boosters" : "delay");
        TutorialWorld w;
        w.load(tutorialJson({stepJson("P", SPLASH_START + "," + MOVES_FINISH, boosters ? "" : R"("flags":12288)")}));
        if (boosters) {
            w.user().readExternal(Value::parseJson(R"({"startBoostersCollection":{"startUserBoosters":[{"type":"1","value":1}]}})"));
            std::dynamic_pointer_cast<StartUserBoosterData>(w.user().getStartBoostersCollection().at(0))->changeActivate();
        }
        w.start();
        w.show("component_game");
        w.show("component_splash_start");
        w.hide("component_splash_start");
        EXPECT_TRUE(w.controller->steps()[0]->pending());
        w.hide("component_game");
        EXPECT_FALSE(w.controller->steps()[0]->pending());
        // The delay had blocked touches, so dropping the step has to give them back as well.
        EXPECT_TRUE(w.ui.stage->touchable());
        // Four seconds outlast the delay of three, and the booster event is sent too, so whichever
        // opening was pending would have shown itself by now.
        w.pass(4);
        w.game().dispatchEventWith("startBoostersComplete");
        EXPECT_EQ(w.open(), "");
        w.show("component_splash_start");
        w.hide("component_splash_start");
        EXPECT_TRUE(w.controller->steps()[0]->pending() || w.open() == "P") << "it watches again";
    }
}

} // namespace
} // namespace wsp
