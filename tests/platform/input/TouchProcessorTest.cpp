/*
 * Feeds pointer samples through a real TouchProcessor into a small display tree and checks which
 * listeners hear what. The shared fixture turns each event the button or the stage hears into a
 * short string and keeps them in one list, so a test moves pointers in stage units and then
 * compares the sequence, order included. The cases run from plain dragging, hovering and repeated
 * taps to several pointers at once, dispatch from inside a listener and a target that disappears
 * during its touch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/input/TouchProcessor.h"

namespace wsp {
namespace {

// A stage of 1024 x 650 shown in a window twice that size, with a button at (100, 100).
struct TouchFixture : ::testing::Test {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::shared_ptr<Sprite> panel = std::make_shared<Sprite>();
    std::shared_ptr<Quad> button = std::make_shared<Quad>(50, 50);
    TouchProcessor touches{*stage};
    std::vector<std::string> heard;

    void SetUp() override {
        stage->fitToWindow(2048, 1300);
        button->setPosition(100, 100);
        panel->addChild(button);
        stage->addChild(panel);
        button->addEventListener(TouchEvent::TOUCH, [this](const Event& e) { record("button", e, *button); });
        stage->addEventListener(TouchEvent::TOUCH, [this](const Event& e) { record("stage", e, *stage); });
    }
    // Writes the event as self sees it: "button:began:1" is the listener, the phase and the tap
    // count. When the event carries no touch for self the entry ends in ":out" instead.
    void record(const char* who, const Event& e, const DisplayObject& self) {
        const TouchEvent* te = TouchEvent::from(e);
        ASSERT_NE(te, nullptr);
        const Touch* t = te->getTouch(self);
        std::string s = who;
        if (t == nullptr) {
            s += ":out";
        } else {
            // Indexed by the numeric value of TouchPhase, so the order must stay that of the enum.
            static const char* names[] = {"hover", "began", "moved", "stationary", "ended"};
            s += std::string(":") + names[static_cast<int>(t->phase)] + ":" + std::to_string(t->tapCount);
        }
        heard.push_back(s);
    }
    // Window pixels are twice the stage units.
    void at(int id, TouchPhase phase, double sx, double sy, double time = 0) {
        touches.pointer(id, phase, sx * 2, sy * 2, time);
    }
};

TEST_F(TouchFixture, TouchStaysWithTheObjectItBeganOnAndBubbles) {
    at(0, TouchPhase::Began, 110, 110);
    at(0, TouchPhase::Moved, 400, 400); // left the button: still its touch
    at(0, TouchPhase::Ended, 400, 400);
    EXPECT_EQ(heard, (std::vector<std::string>{"button:began:1", "stage:began:1", "button:moved:1", "stage:moved:1",
                                               "button:ended:1", "stage:ended:1"}));
    EXPECT_EQ(touches.activeTouches(), 0);
}

TEST_F(TouchFixture, HoverLeavingTellsThePreviousTarget) {
    at(0, TouchPhase::Hover, 120, 120);
    at(0, TouchPhase::Hover, 300, 300);
    // The last three entries belong to the second sample: the button hears that it has no touch
    // any more, and the stage hears twice.
    EXPECT_EQ(heard, (std::vector<std::string>{"button:hover:0", "stage:hover:0", "button:out", "stage:hover:0",
                                               "stage:hover:0"}));
}

TEST_F(TouchFixture, QuickSecondTapNearbyCountsUp) {
    at(0, TouchPhase::Began, 110, 110, 0.0);
    at(0, TouchPhase::Ended, 110, 110, 0.05);
    at(0, TouchPhase::Began, 112, 111, 0.2);
    at(0, TouchPhase::Ended, 112, 111, 0.25);
    at(0, TouchPhase::Began, 112, 111, 1.0); // too late
    // Each sample adds two entries, the button's and then the stage's, so index 4 is the third
    // sample and index 8 the fifth.
    EXPECT_EQ(heard[4], "button:began:2");
    EXPECT_EQ(heard[8], "button:began:1");
}

TEST_F(TouchFixture, SecondFingerIsStationaryInTheOthersEvents) {
    std::vector<int> phases;
    stage->addEventListener(TouchEvent::TOUCH, [&](const Event& e) {
        for (const Touch& t : TouchEvent::from(e)->touches()) phases.push_back(static_cast<int>(t.phase));
    });
    at(1, TouchPhase::Began, 110, 110);
    at(2, TouchPhase::Began, 500, 500);
    // The first finger's event lists only itself as began (1). The second finger's event lists the
    // first as stationary (3) and then itself as began (1).
    EXPECT_EQ(phases, (std::vector<int>{1, 3, 1}));
    touches.cancelAll(1.0);
    EXPECT_EQ(touches.activeTouches(), 0);
    EXPECT_EQ(heard.back(), "stage:ended:1");
}

TEST_F(TouchFixture, APointerFedFromAListenerLeavesTheOuterEventsTouchesAlone) {
    // The event's list is reused from touch to touch; a nested dispatch must not take it mid-event.
    std::vector<std::size_t> seen;
    bool nested = false;
    button->addEventListener(TouchEvent::TOUCH, [&](const Event& e) {
        const TouchEvent* te = TouchEvent::from(e);
        if (!nested) {
            // Set before the nested call, so that only the first event the button hears feeds the
            // extra pointer.
            nested = true;
            at(7, TouchPhase::Hover, 600, 600);
        }
        seen.push_back(te->touches().size());
    });
    at(0, TouchPhase::Began, 110, 110);
    at(0, TouchPhase::Ended, 110, 110);
    // The began event still shows its single touch after the nested hover; by the ended event
    // pointer 7 has been fed as well, which makes two.
    EXPECT_EQ(seen, (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(heard.front(), "button:began:1");
}

TEST_F(TouchFixture, TargetRemovedMidTouchIsDroppedQuietly) {
    at(0, TouchPhase::Began, 110, 110);
    button->removeFromParent(true);
    // The fixture's own reference goes too, so the test no longer holds the button that the touch
    // began on.
    button.reset();
    heard.clear();
    at(0, TouchPhase::Moved, 120, 120);
    at(0, TouchPhase::Ended, 120, 120);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(touches.activeTouches(), 0);
}

} // namespace
} // namespace wsp
