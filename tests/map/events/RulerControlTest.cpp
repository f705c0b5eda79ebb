// The ruler gauge and its stage marks over the generated pack's layouts and pictures.
#include <gtest/gtest.h>

#include "EventWindowFixture.h"
#include "data/reward/RewardView.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp::test {
namespace {

// Drives a ruler control on a test stage and reads back what it draws from the event data. Each
// test builds a Ruler, turns stage counts into an event and passes it to init with the user's
// level; that level minus the start level of 10 is the progress that fills the gauge. Assertions
// then look at positions, labels and visibility. The tests share no state, and init has to run
// before marks are read, tapped or animated.
struct Ruler {
    Ruler() {
        s.start();
        ruler = s.holder->makeRuler();
        EXPECT_TRUE(ruler);
        ruler->setPosition(400, 150);
        s.holder->addChild(ruler);
    }
    // Completed levels counted from the event's start at 10.
    std::shared_ptr<EventData> event(const std::vector<std::string>& counts, std::int32_t maxShown = -1) {
        return makeEvent(rulerProto(counts), Value::object({{"startLevel", 10}, {"maxDisplayedStage", maxShown}}));
    }
    std::vector<std::shared_ptr<RulerHatchMarkControl>> shownMarks() const {
        std::vector<std::shared_ptr<RulerHatchMarkControl>> out;
        // The control keeps spare marks in its pool, so marks() can be longer than the event's
        // stage list. A mark counts as shown only when it is visible and attached to a parent.
        for (const auto& mark : ruler->marks()) {
            if (mark->visible() && mark->parent() != nullptr) out.push_back(mark);
        }
        return out;
    }
    // How far up the gauge a height is, 0 empty to 1 full.
    static double share(double y) { return (360 - y) / 340; }

    EventStage s;
    FakeEvents events;
    std::shared_ptr<RulerControl> ruler;
};

TEST(RulerControl, MarksStandAtTheirCountsAndHatchMarksFillTheRest) {
    Ruler f;
    f.ruler->init(f.event({"5", "10", "20"}), 10, nullptr, false, &f.events);
    const auto marks = f.shownMarks();
    ASSERT_EQ(marks.size(), 3u);
    // The gauge runs from y 360 when empty to y 20 when full, 340 units in all. The last count
    // sets the scale: 5 of 20 gives 0.25, so that mark stands at y 275.
    const double expected[] = {0.25, 0.5, 1.0};
    const char* labels[] = {"5", "10", "20"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(Ruler::share(marks[i]->y()), expected[i], 1e-9) << i;
        EXPECT_EQ(marks[i]->levelTf()->text(), labels[i]);
        EXPECT_EQ(marks[i]->eventStageNumber(), static_cast<std::int32_t>(i));
        // Stage numbers start at 0 but rewards at 1, so mark 0 shows reward(1) and mark 2 shows
        // reward(3).
        EXPECT_TRUE(marks[i]->reward(static_cast<int>(i) + 1)->visible());
        EXPECT_FALSE(marks[i]->completedImg()->visible());
    }
    std::vector<int> counts;
    // One level is 340 / 20 = 17 units high, so the division turns a height back into a level. It
    // has to be rounded, since a cast alone would cut 6.9999 down to 6.
    for (const auto& plain : f.ruler->plainMarks()) counts.push_back(static_cast<int>(std::lround((360 - plain->y()) / 17.0)));
    std::vector<int> want;
    for (int v = 1; v < 20; ++v) {
        if (v != 5 && v != 10) want.push_back(v);
    }
    EXPECT_EQ(counts, want);
    // A plain mark ends on the gauge's middle line.
    const auto& first = f.ruler->plainMarks().front();
    EXPECT_NEAR(first->x() + 20, 15 + 20, 1e-9);
    EXPECT_FALSE(f.ruler->tableShown());
}

TEST(RulerControl, LabelsFillAndReachedMarksFollowTheRecord) {
    struct Case {
        std::vector<std::string> counts;
        std::int32_t userLevel;
        std::int32_t maxShown;
        std::string labels;
        double fill; // share of the gauge
        std::string reached;
    };
    // Progress is userLevel minus 10, capped at the last count: 17 gives 7 / 20 = 0.35, while 45
    // gives 35 and shows as 1.0. Leading zeros vanish from the labels. In the last row 3 levels
    // meet a count of exactly 3, so a mark is reached at equality. In these rows maxShown is the
    // index of the last reached stage, or -1 where none is reached.
    const Case cases[] = {
        {{"05", "010", "20"}, 10, -1, "5 10 20", 0.0, "---"},
        {{"5", "10", "20"}, 17, 0, "5 10 20", 0.35, "x--"},
        {{"5", "10", "20"}, 45, 2, "5 10 20", 1.0, "xxx"},  // past M: full, not beyond
        {{"3", "6"}, 13, 0, "3 6", 0.5, "x-"},
    };
    for (const Case& c : cases) {
        Ruler f;
        f.ruler->init(f.event(c.counts, c.maxShown), c.userLevel, nullptr, true, &f.events);
        std::string labels, reached;
        for (const auto& mark : f.shownMarks()) {
            labels += (labels.empty() ? "" : " ") + mark->levelTf()->text();
            reached += mark->completedImg()->visible() ? "x" : "-";
        }
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(reached, c.reached) << c.userLevel;
        EXPECT_NEAR(Ruler::share(f.ruler->fillerTopImg()->y()), c.fill, 1e-9) << c.userLevel;
        EXPECT_NEAR(f.ruler->fillerMask()->height(), c.fill * 340, 1e-6);
        EXPECT_TRUE(f.ruler->tableShown());
    }
}

// Seven levels won with counts 5, 10 and 20: the second stage's mark shows its two rewards and
// the three levels still missing; the next touch anywhere closes the bubble.
TEST(RulerControl, TouchingAnOpenMarkShowsItsRewardsUntilTheNextTouch) {
    Ruler f;
    f.ruler->init(f.event({"5", "10", "20"}, 0), 17, nullptr, false, &f.events);
    const auto marks = f.shownMarks();
    f.s.tap(*marks[0]->completedImg());
    f.s.tick();
    EXPECT_FALSE(f.ruler->rewardsBubble()->visible()) << "a reached mark takes no touch";
    f.s.tap(*marks[1]->currentReward());
    f.s.tick();
    ASSERT_TRUE(f.ruler->rewardsBubble()->visible());
    EXPECT_EQ(f.ruler->rewardsContainer()->numChildren(), 2);
    EXPECT_EQ(f.ruler->hintTF()->text(), "Levels left: 3");
    // The bubble stands to the left of the reward, at its height.
    const Rectangle bubble = f.ruler->rewardsBubble()->getBounds(f.s.stage.get());
    const Rectangle reward = marks[1]->currentReward()->getBounds(f.s.stage.get());
    EXPECT_LT(bubble.x, reward.x);
    EXPECT_NEAR(f.ruler->rewardsBubble()->y(), marks[1]->y(), 1e-6);
    f.s.tap(Point{20, 600});
    f.s.tick();
    EXPECT_TRUE(f.ruler->rewardsBubble()->visible()) << "the bubble listens only after 0.1 s";
    // The tap before this came right after the opening and was ignored. Waiting 0.15 s passes the
    // 0.1 s delay, so the same tap now closes the bubble.
    f.s.run(0.15);
    f.s.tap(Point{20, 600});
    f.s.tick();
    EXPECT_FALSE(f.ruler->rewardsBubble()->visible());
    // Opening the bubble again reuses the reward views.
    f.s.tap(*marks[2]->currentReward());
    f.s.tick();
    EXPECT_EQ(f.ruler->rewardsContainer()->numChildren(), 2);
    EXPECT_EQ(f.ruler->hintTF()->text(), "Levels left: 13");
}

TEST(RulerControl, AWindowsRewardContainerReceivesTheBubble) {
    Ruler f;
    auto container = std::make_shared<Sprite>();
    container->setPosition(100, 40);
    f.s.holder->addChild(container);
    f.ruler->init(f.event({"5", "10", "20"}), 12, container, false, &f.events);
    f.s.tap(*f.shownMarks()[0]->currentReward());
    f.s.tick();
    EXPECT_EQ(f.ruler->rewardsBubble()->parent(), container.get());
    EXPECT_EQ(f.ruler->hintTF()->text(), "Levels left: 3");
}

TEST(RulerControl, TheGainAnimationRaisesTheFillByOneLevel) {
    Ruler f;
    f.ruler->init(f.event({"5", "10", "20"}), 16, nullptr, true, &f.events);
    int completes = 0;
    double completedAt = -1;
    f.ruler->addEventListener(RulerControl::EVENT_FILL_ANIMATION_COMPLETE, [&](const Event&) {
        ++completes;
        completedAt = f.s.now;
    });
    const double start = f.s.now;
    f.ruler->showGainLevelAnimation();
    // The fill waits 1.5 s and then rises for 1.618 s. The samples fall at 1.45 s, before the
    // rise, at 2.30 s, inside it, and at 3.30 s, after its end at 3.118 s.
    f.s.run(1.45);
    EXPECT_DOUBLE_EQ(f.ruler->displayingLevel(), 6);
    f.s.run(0.85);
    EXPECT_GT(f.ruler->displayingLevel(), 6);
    EXPECT_LT(f.ruler->displayingLevel(), 7);
    f.s.run(1.0);
    EXPECT_DOUBLE_EQ(f.ruler->displayingLevel(), 7);
    EXPECT_EQ(completes, 1);
    EXPECT_NEAR(completedAt - start, 1.5 + 1.618, 2 * kEventFrame);
    EXPECT_NEAR(Ruler::share(f.ruler->fillerTopImg()->y()), 7.0 / 20, 1e-9);
}

TEST(RulerControl, ASecondOpeningReusesMarksAndANewEventShowsOnlyItsOwn) {
    Ruler f;
    auto first = f.event({"5", "10", "20"});
    f.ruler->init(first, 12, nullptr, false, &f.events);
    const std::size_t plain = f.ruler->plainMarks().size();
    const auto marks = f.shownMarks();
    f.ruler->init(first, 12, nullptr, false, &f.events);
    EXPECT_EQ(f.ruler->plainMarks().size(), plain);
    EXPECT_EQ(f.shownMarks(), marks);
    int images = 0;
    // Plain marks are the Image children of the layer that holds the stage marks. Counting them
    // there also finds duplicates that plainMarks() would not list.
    for (const auto& child : f.ruler->marks().front()->parent()->children()) images += std::dynamic_pointer_cast<Image>(child) ? 1 : 0;
    EXPECT_EQ(images, static_cast<int>(plain)) << "no hatch mark added twice";

    f.ruler->init(f.event({"4", "8"}), 12, nullptr, false, &f.events);
    std::string labels;
    for (const auto& mark : f.shownMarks()) labels += mark->levelTf()->text() + " ";
    EXPECT_EQ(labels, "4 8 ");
    // With a top of 8, levels 1 to 7 without 4 leave six plain marks, so the 17 of the first event
    // must be gone.
    EXPECT_EQ(f.ruler->plainMarks().size(), 6u);
    EXPECT_EQ(f.ruler->marks().size(), 3u) << "the pool keeps the third mark, hidden";
}

// Data the gauge cannot draw leaves it full and unmarked, logged; never a division by zero.
TEST(RulerControl, DataTheGaugeCannotDrawLeavesItFullAndUnmarked) {
    const std::vector<std::vector<std::string>> cases = {
        {"5", "10", "15", "20"}, {"5", "0"}, {"5", "many"}, {}};
    for (const auto& counts : cases) {
        Ruler f;
        // The lists fail by a fourth stage, a last count of 0, a word in place of a number, and no
        // stages. Four levels won would fill only part of a valid gauge, so a share of 1.0 shows
        // the fallback and not real progress.
        f.ruler->init(f.event(counts), 14, nullptr, false, &f.events);
        EXPECT_TRUE(f.shownMarks().empty());
        EXPECT_TRUE(f.ruler->plainMarks().empty());
        EXPECT_NEAR(Ruler::share(f.ruler->fillerTopImg()->y()), 1.0, 1e-9);
        EXPECT_TRUE(f.s.logged("a ruler it cannot draw"));
    }
    // Text that is no number yields 0, and a leading zero does not mean octal, which would turn
    // 010 into 8.
    EXPECT_EQ(RulerControl::stageThreshold(*makeEvent(rulerProto({"x1"}))->m_proto()->getStage(0)), 0);
    EXPECT_EQ(RulerControl::stageThreshold(*makeEvent(rulerProto({"010"}))->m_proto()->getStage(0)), 10);
}

TEST(RulerHatchMarkControl, TheRewardTremblesUntilReached) {
    Ruler f;
    f.ruler->init(f.event({"5", "10", "20"}), 15, nullptr, false, &f.events);
    auto mark = f.shownMarks()[0];
    // Five levels won equal the first count, while maxDisplayedStage is still -1, so the stage is
    // met but not yet recorded as displayed.
    f.ruler->showRewardReadyAnimation(0);
    f.s.run(0.25);
    EXPECT_GT(mark->currentReward()->scaleX(), 1.05);
    f.s.run(0.5);
    f.s.run(0.5);
    EXPECT_GT(mark->currentReward()->scaleX(), 1.0) << "it repeats";
    const Point at = f.ruler->getRewardStartPos(0);
    const Rectangle reward = mark->currentReward()->getBounds(f.s.stage.get());
    EXPECT_NEAR(at.x, reward.x + reward.width / 2, 1.0);
    // Completing has to stop the tremble and put the scale back to 1, or the picture would keep a
    // size from the middle of a swing.
    f.ruler->setRewardCompleted(0);
    EXPECT_FALSE(mark->currentReward()->visible());
    EXPECT_TRUE(mark->completedImg()->visible());
    EXPECT_DOUBLE_EQ(mark->currentReward()->scaleX(), 1.0);
}

} // namespace
} // namespace wsp::test
