/*
 * Checks when tutorial triggers open and close a step. Each test that needs a tutorial builds a
 * fresh TutorialWorld, loads one step named "S", starts it, causes an event and reads which step
 * is open. A trigger number holds its kind times 16 plus 1 for a start trigger or 2 for a finish
 * trigger. The click area's edge rule is checked directly, without a world.
 */
#include <gtest/gtest.h>

#include "level/tutorial/TutorialFixture.h"
#include "level/tutorial/triggers/ClickAreaTriggerController.h"
#include "platform/app/Runtime.h"
#include "platform/input/TouchProcessor.h"

namespace wsp {
namespace {

using test::stepJson;
using test::trigger;
using test::tutorialJson;
using test::TutorialWorld;

// 146 is 9 * 16 + 2, a finish trigger of kind 9. It gives the steps below a way to end while their
// start triggers are being tested.
const std::string MOVES_FINISH = trigger(146);

// 17 is 1 * 16 + 1, a start trigger of kind 1. The moves must equal the value, so 20 and 22 both
// miss 21. The text "many" behaves as 0: it fires at 0 moves and not at 1.
TEST(TutorialTriggers, WaitUserActionFiresAtExactlyItsMoves) {
    struct Case {
        const char* value;
        int moves;
        bool fires;
    } cases[] = {{"21", 21, true}, {"21", 20, false}, {"21", 22, false}, {"many", 0, true}, {"many", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " at " + std::to_string(c.moves));
        TutorialWorld w;
        w.load(tutorialJson({stepJson("S", trigger(17, c.value) + "," + MOVES_FINISH)}));
        w.start();
        w.waitForInput(c.moves);
        EXPECT_EQ(w.open() == "S", c.fires);
    }
}

// The code is compared as text, not as a number, so "032" does not match key 32. Kinds 5 and 11
// must behave alike.
TEST(TutorialTriggers, KeyDownMatchesTheDecimalCode) {
    struct Case {
        const char* value;
        int key;
        bool fires;
    } cases[] = {{"32", 32, true}, {"032", 32, false}, {"32", 13, false}};
    for (const Case& c : cases) {
        for (int kind : {5, 11}) {
            SCOPED_TRACE(std::string(c.value) + " kind " + std::to_string(kind));
            TutorialWorld w;
            w.load(tutorialJson({stepJson("S", trigger(kind * 16 + 1, c.value) + "," + MOVES_FINISH)}));
            w.start();
            w.ui.stage->dispatchEventWith(Runtime::KEY_DOWN, false, Value::object({{"keyCode", c.key}}));
            EXPECT_EQ(w.open() == "S", c.fires);
        }
    }
}

// The area covers x from 100 up to but not including 170, and y from 50 up to but not including
// 190. Areas that share an edge therefore never both claim a point on it.
TEST(TutorialTriggers, ClickAreaCountsTheLeftAndTopEdgesInside) {
    const Rectangle area{100, 50, 70, 140};
    struct Case {
        double x, y;
        bool inside;
    } cases[] = {{100, 50, true}, {169.9, 189.9, true}, {170, 100, false}, {120, 190, false}, {99.9, 60, false},
                 {120, 49.9, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(ClickAreaTriggerController::inside(area, {c.x, c.y}), c.inside);
    }
}

// Kind 7 ends the step on the first touch that ends, only while the overlay is open; kind 9 on
// the change of the moves counter that the allowed swap makes; kind 10 on its named event.
TEST(TutorialTriggers, ClickAllMoviesChangeAndNamedEventsCloseTheStep) {
    struct Case {
        const char* name;
        std::string finish;
        std::function<void(TutorialWorld&)> act;
    } cases[] = {
        {"click all", trigger(7 * 16 + 2),
         [](TutorialWorld& w) {
             TouchProcessor touches(*w.ui.stage);
             touches.pointer(1, TouchPhase::Began, 500, 300, 0);
             touches.pointer(1, TouchPhase::Ended, 500, 300, 0.05);
         }},
        {"moves change", trigger(146), [](TutorialWorld& w) { w.setMoves(19); }},
        {"named event", trigger(10 * 16 + 2, "boosterArmed"),
         [](TutorialWorld& w) { w.ui.stage->dispatchEventWith("boosterArmed"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialWorld w;
        w.setMoves(20);
        // 49 is 3 * 16 + 1, a start trigger of kind 3 tied to a named component; showing and then
        // hiding that component below opens the step.
        w.load(tutorialJson({stepJson("S", trigger(49, "component_splash_start") + "," + c.finish)}));
        w.start();
        c.act(w); // nothing is open: nothing to close
        // The moves case has just set the counter to 19. Going back to 20 makes the second act a
        // real change again.
        w.setMoves(20);
        w.show("component_splash_start");
        w.hide("component_splash_start");
        // Without this check, a step that never opened would also pass the final comparison with
        // an empty name.
        ASSERT_EQ(w.open(), "S");
        c.act(w);
        EXPECT_EQ(w.open(), "");
    }
}

TEST(TutorialTriggers, UnknownKindsAreDroppedAndScenarioCompleteComesFromOutside) {
    TutorialWorld w;
    // 0x01 is kind 0 and 0xC1 is kind 12; both are dropped while loading. That leaves one start
    // trigger, 97 of kind 6, and one finish trigger.
    w.load(tutorialJson({stepJson("S", trigger(0x01) + "," + trigger(0xC1) + "," + trigger(6 * 16 + 1) + "," + MOVES_FINISH)}));
    w.start();
    const auto& step = *w.controller->steps()[0];
    EXPECT_EQ(step.startTriggers().size(), 1u);
    EXPECT_EQ(step.finishTriggers().size(), 1u);
    // Kind 9 is present in this step, but only as a finish trigger, so asking for it leaves the
    // step closed.
    w.controller->requestProcessTutorialStepByTriggerId(9);
    EXPECT_EQ(w.open(), "") << "only start triggers are fired from outside";
    w.controller->requestProcessTutorialStepByTriggerId(6);
    EXPECT_EQ(w.open(), "S");
}

} // namespace
} // namespace wsp
