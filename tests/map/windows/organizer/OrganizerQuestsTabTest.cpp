/*
 * Checks the book's quests tab from the player's side: which rows are listed, what paying for one
 * does, and how a finished chapter fills its bar and hands out its gift. The tests share a rhythm
 * of setQuests, open, a short run for the opening to settle, then a tap and more stepped time
 * before the fakes' lists are compared. Because the fake quests controller changes no state, a
 * test that needs progress hides the book, calls setState and opens it again. A completed chapter
 * is announced through the parameters of open, together with a callback that must run once.
 */
#include "OrganizerFixture.h"
#include "core/CheatKeySystem.h"
#include "platform/particles/ParticlePool.h"
#include "platform/display/Stage.h"

namespace wsp::test {
namespace {

class OrganizerQuests : public OrganizerFixture {};

// A debug build's typed word draws the bar's sparkle trail over the whole fill while the tab is
// shown, and nothing once the book has closed.
TEST_F(OrganizerQuests, TheDebugWordDrawsTheBarsSparkleTrailWhileTheTabIsShown) {
#ifdef NDEBUG
    // The skip shows up in the test report, and the #else keeps the rest of the body out of such a
    // build.
    GTEST_SKIP() << "typed words live in debug builds only";
#else
    TrailParticleEffect trails(ui.scheduler, std::make_shared<ParticlePool>(400));
    auto atlas = loader->getTextureAtlas("particles");
    ASSERT_TRUE(atlas);
    trails.init(*atlas);
    CheatKeySystem cheats(*ui.stage, true);
    services.trails = &trails;
    services.cheats = &cheats;
    setQuests({{"q1", "uncompleted", 1}, {"q2", "completed", 1}}, 1);
    open();
    run(0.4);
    ASSERT_FALSE(questsTab().barTrail());
    // The leading x shows that the word is recognised after other letters have been typed.
    for (char c : std::string("xbar")) cheats.typed(c);
    ASSERT_TRUE(questsTab().barTrail()) << "the word draws the trail";
    // One trail is on loan from the effect's pool while it is drawn; the last check of the pool
    // shows that it was given back.
    EXPECT_EQ(trails.available(), TrailParticleEffect::POOL_SIZE - 1);
    bookViewer().closeButton()->dispatchEventWith(Button::TRIGGERED);
    run(4);
    EXPECT_FALSE(questsTab().barTrail()) << "the hide takes it away";
    for (char c : std::string("bar")) cheats.typed(c);
    EXPECT_FALSE(questsTab().barTrail()) << "a closed book draws nothing";
    EXPECT_EQ(trails.available(), TrailParticleEffect::POOL_SIZE);
    // Both objects are locals that end with this body, while TearDown goes on stepping frames with
    // the fixture's services, so the pointers are cleared first.
    services.trails = nullptr;
    services.cheats = nullptr;
#endif
}

TEST_F(OrganizerQuests, AThreeStarPaymentLandsItsStarsOnTheStepsAndTheBookHidesAfterTheThird) {
    setQuests({{"q1", "uncompleted", 3}}, 3);
    open();
    run(0.4);
    ASSERT_EQ(questsTab().rows().size(), 1u);
    auto row = questsTab().rows()[0];
    EXPECT_EQ(row->valueText()->text(), "3");
    tapRow(0);
    EXPECT_EQ(stars().shown, std::vector<int>{0}) << "the counter shows what is left from the flight's start";
    EXPECT_EQ(user.coinValue(), 3) << "the stars themselves go at the scenario's end";
    EXPECT_EQ(backgrounds.triggered, std::vector<std::string>{"q1"});
    // One star flies for each star of the price.
    EXPECT_EQ(questsTab().flyingStars().size(), 3u);

    std::vector<std::pair<std::string, double>> prices;
    // -1 means not seen yet, so each moment is stored once, at the first frame that shows it.
    double slideAt = -1, hiddenAt = -1;
    std::string last = row->valueText()->text();
    double t = 0;
    // 200 frames are about 3.33 seconds, enough to cover the expected closing at 1.908 + 0.723 =
    // 2.631 seconds.
    for (int i = 0; i < 200; ++i) {
        tick();
        t += kStep;
        // Only changes of the price text are noted, with the time since the tap, so three landings
        // give the three entries 2, 1 and 0.
        if (row->valueText()->text() != last) {
            last = row->valueText()->text();
            prices.emplace_back(last, t);
        }
        // A book still at rest has x 0; the first frame with another x while it is open marks the
        // start of the slide.
        if (slideAt < 0 && ui.manager.isOpened(BOOK) && bookViewer().x() != 0) slideAt = t;
        if (hiddenAt < 0 && !ui.manager.isOpened(BOOK)) hiddenAt = t;
    }
    ASSERT_EQ(prices.size(), 3u);
    // Seconds after the tap at which the stars land, each allowed one frame of error, about 0.017
    // seconds. The slide and the closing below get two frames.
    const double landings[] = {0.928, 1.511, 1.908};
    for (std::size_t i = 0; i < 3; ++i) {
        // The index is unsigned, but it stops at 2, so 2 - i runs 2, 1, 0 without wrapping.
        EXPECT_EQ(prices[i].first, std::to_string(2 - i));
        EXPECT_NEAR(prices[i].second, landings[i], kStep) << i;
    }
    EXPECT_FALSE(row->getStarsBtn()->visible()) << "at 0 the plate gives way to the flash";
    EXPECT_NE(row->flash(), nullptr);
    EXPECT_NEAR(slideAt, 1.908, 2 * kStep) << "the book slides out at once";
    EXPECT_NEAR(hiddenAt, 1.908 + 0.723, 2 * kStep);
    // Being an exact comparison, this also proves that the quest was completed once and not once
    // per star.
    EXPECT_EQ(quests.calls, (std::vector<std::string>{"seen", "complete q1"}));
    EXPECT_TRUE(stars().touchableNow) << "the counter takes taps again once the book is closed";
}

TEST_F(OrganizerQuests, OneStarFewerThanThePriceOpensTheNeedMoreStarsWindowAndTakesNothing) {
    // Two stars against a price of three, the closest shortage there is.
    setQuests({{"q1", "uncompleted", 3}}, 2);
    open();
    run(0.4);
    tapRow(0);
    tick(5);
    EXPECT_TRUE(ui.manager.isOpened("component_more_stars"));
    EXPECT_FALSE(ui.manager.isOpened(BOOK));
    EXPECT_TRUE(stars().shown.empty());
    // Only the entry from opening the book is there, so no completion was started.
    EXPECT_EQ(quests.calls, std::vector<std::string>{"seen"});
    EXPECT_TRUE(questsTab().flyingStars().empty());
}

// Nothing flies for a free quest, so its flight ends at once instead of locking the book.
TEST_F(OrganizerQuests, AQuestPricedZeroIsPaidAtOnceAndTheBookCloses) {
    setQuests({{"q1", "uncompleted", 0}}, 0);
    open();
    run(0.4);
    tapRow(0);
    // 45 frames, just over the 0.723 seconds that the book takes to slide out in the three-star
    // test, which leaves no room for a flight before it.
    run(0.75);
    EXPECT_FALSE(ui.manager.isOpened(BOOK));
    EXPECT_EQ(quests.calls, (std::vector<std::string>{"seen", "complete q1"}));
}

TEST_F(OrganizerQuests, NewQuestsComeLastTheVideoRowAfterThemAndItsTapPlaysTheOrganizerVideo) {
    // Of the four states only "uncompleted" gives a row at first; the new, completed and started
    // quests are left out until their state changes below.
    setQuests({{"q1", "uncompleted", 1}, {"q2", "new", 1}, {"q3", "completed", 1}, {"q4", "start", 1}}, 5);
    videoAds.allowed = {"organizer"};
    open();
    run(0.4);
    // The quests controller turns "new" into "uncompleted" in the game; the stand-in does not.
    std::vector<std::string> idents;
    // The video row is recognised by its flag, and its ident is not read.
    for (const auto& row : questsTab().rows()) idents.push_back(row->userQuestData()->isFakeForVideoAd() ? "video" : *row->userQuestData()->m_ident());
    EXPECT_EQ(idents, (std::vector<std::string>{"q1", "video"}));
    ui.manager.hide(BOOK);
    tick(10);
    setState("q2", "uncompleted");
    setState("q4", "uncompleted");
    open();
    run(0.4);
    idents.clear();
    for (const auto& row : questsTab().rows()) idents.push_back(row->userQuestData()->isFakeForVideoAd() ? "video" : *row->userQuestData()->m_ident());
    EXPECT_EQ(idents, (std::vector<std::string>{"q1", "q2", "q4", "video"}));
    EXPECT_FALSE(questsTab().rows().back()->getStarsBtn()->visible());
    EXPECT_TRUE(questsTab().rows().back()->videoButton()->visible());
    // Index 3 is the video row, the last of four. The event is dispatched from code, so it does
    // not matter that the stars button is hidden there.
    tapRow(3);
    tick(5);
    EXPECT_FALSE(ui.manager.isOpened(BOOK));
    EXPECT_EQ(videoAds.requests, std::vector<std::string>{"organizer"});
    EXPECT_TRUE(questsTab().flyingStars().empty());
}

// Six rows: the fifth and sixth are see-through at first; in landscape two rows stay visible
// after a removal, so removing the fourth leaves the three above it and hides every later one.
TEST_F(OrganizerQuests, SixRowsShowFourAndALandscapeRemovalAtIndexThreeHidesTheRowsBelowIt) {
    setQuests({{"q1", "uncompleted", 1}, {"q2", "uncompleted", 1}, {"q3", "uncompleted", 1}, {"q4", "uncompleted", 1},
               {"q5", "uncompleted", 1}, {"q6", "uncompleted", 1}},
              5);
    open();
    run(0.4);
    ASSERT_EQ(questsTab().rows().size(), 6u);
    std::vector<double> alphas;
    for (const auto& row : questsTab().rows()) alphas.push_back(row->alpha());
    EXPECT_EQ(alphas, (std::vector<double>{1, 1, 1, 1, 0, 0}));
    // Taken before the removal, as the unit for the positions checked at the end.
    const double height = questsTab().rows()[0]->height();
    tapRow(3);
    run(3);
    ASSERT_FALSE(ui.manager.isOpened(BOOK));
    // Paying has only been noted by the fake, so the state is changed by hand before the book is
    // shown again.
    setState("q4", "completed");
    open();
    run(3);
    ASSERT_EQ(questsTab().rows().size(), 5u);
    alphas.clear();
    std::vector<double> ys;
    for (const auto& row : questsTab().rows()) {
        alphas.push_back(row->alpha());
        ys.push_back(row->y());
    }
    EXPECT_EQ(alphas, (std::vector<double>{1, 1, 1, 0, 0}));
    // The rows have closed up without a gap: q5, now at index 3, stands at three row heights,
    // where q4 was.
    for (std::size_t k = 0; k < ys.size(); ++k) EXPECT_NEAR(ys[k], static_cast<double>(k) * height, 1e-6) << k;
    EXPECT_FALSE(questsTab().slidePending());
}

TEST_F(OrganizerQuests, ElevenOfTwelveFillsToTwelveThenTheGiftPaysTheFirstRewardAndTheBookCloses) {
    std::vector<Quest> list;
    for (int i = 1; i <= 12; ++i) list.push_back({"q" + std::to_string(i), i <= 11 ? "completed" : "uncompleted", 1});
    setQuests(list, 5);
    open();
    run(0.4);
    // This first showing matters: the count it displays is what the bar starts from when the
    // chapter is announced below.
    EXPECT_EQ(questsTab().progressText()->text(), "11/12");
    ui.manager.hide(BOOK);
    tick(10);
    // The twelfth quest's scenario has ended; the quests controller opens the book for the chapter.
    setState("q12", "completed");
    int callbacks = 0;
    Value chapter = Value::object();
    // The chapter is written out to a plain value, the form in which the book's parameters carry
    // it.
    questsData.getChapterByIdent("chapter_1")->writeExternal(chapter);
    Value params = Value::object({{"completedChapter", chapter}});
    params.set("chapterRewardCallback", Value::Callable([&callbacks](const Value::Array&) {
                   ++callbacks;
                   return Value();
               }));
    open(params);
    EXPECT_EQ(questsTab().progressText()->text(), "11/12") << "the old count while the bar fills";
    EXPECT_FALSE(questsTab().field()->visible()) << "no rows in a chapter-complete showing";
    EXPECT_FALSE(bookViewer().closeButton()->touchable());
    const double fill = questsTab().fillerWidth();
    // Half a second into the showing the bar must stand between its old width, 11/12 of the whole,
    // and the full width, which proves that it moves and does not jump.
    EXPECT_GE(questsTab().maskWidth(), fill * 11 / 12 - 1e-6);
    EXPECT_LT(questsTab().maskWidth(), fill);
    run(1.55);
    EXPECT_EQ(questsTab().progressText()->text(), "12/12");
    EXPECT_NEAR(questsTab().maskWidth(), fill, 1e-6);
    EXPECT_TRUE(questsTab().giftRunning()) << "the gift shakes once the bar is full";
    run(0.85 + 1.05);
    ASSERT_TRUE(ui.manager.isOpened("component_take_reward"));
    EXPECT_DOUBLE_EQ(questsTab().alpha(), 1) << "the reward shows over the chapter's title and its full bar, not an empty book";
    EXPECT_TRUE(questsTab().chapterLabel()->visible());
    // Copied out, so the values and the callback stay usable after the book has closed.
    const Value reward = ui.manager.takeController("component_take_reward")->additionalControllerParams;
    ASSERT_EQ(reward["rewards"].size(), 1u) << "only the first reward";
    // The default chapter lists 500 cash first and two lives second; the lives do not reach the
    // window.
    EXPECT_EQ(reward["rewards"][0]["value"].asInt(), 500);
    EXPECT_EQ(reward["saveProcessType"].asString(), "take_save_and_show_after_fly");
    EXPECT_TRUE(ui.manager.isOpened("component_main_cash"));
    EXPECT_EQ(callbacks, 0);
    // Called twice on purpose: the chapter's own callback must still run once.
    reward["callback"].call();
    reward["callback"].call();
    tick(5);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(ui.manager.isOpened(BOOK));
}

// A chapter-complete showing with no change to animate still runs the gift; a chapter without
// rewards takes its cover away, opens no reward window, calls back and closes.
class OrganizerChapterGift : public OrganizerFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(OrganizerChapterGift, RunsWithNothingToAnimateAndClosesTheBookWithOrWithoutAReward) {
    const bool withReward = GetParam();
    // Both quests are already completed, and the only difference between the two runs is a single
    // cash reward against an empty list.
    setQuests({{"q1", "completed", 1}, {"q2", "completed", 1}}, 0,
              std::string(R"({"ident": "chapter_1", "description": "chapter_1_description", "quests": ["q1", "q2"], "rewards": )") +
                  (withReward ? R"([{"type": "cash", "subtype": "1", "value": 500}])" : "[]") + "}");
    int callbacks = 0;
    Value chapter = Value::object();
    questsData.getChapterByIdent("chapter_1")->writeExternal(chapter);
    Value params = Value::object({{"completedChapter", chapter}});
    params.set("chapterRewardCallback", Value::Callable([&callbacks](const Value::Array&) {
                   ++callbacks;
                   return Value();
               }));
    // Counted before the opening, so that anything left on the stage afterwards shows up as a
    // higher number.
    const int onStage = ui.stage->numChildren();
    open(params);
    // The book has not been shown earlier with a lower count, so the text stands at its final
    // value from the start.
    EXPECT_EQ(questsTab().progressText()->text(), "2/2");
    run(0.9 + 1.1);
    EXPECT_EQ(ui.manager.isOpened("component_take_reward"), withReward);
    if (withReward) {
        ui.manager.takeController("component_take_reward")->additionalControllerParams["callback"].call();
        ui.manager.hide("component_take_reward");
    }
    tick(5);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(ui.manager.isOpened(BOOK));
    EXPECT_LE(ui.stage->numChildren(), onStage) << "no black cover is left behind";
}

// Bool() yields false and true, so the test runs once without a reward and once with one.
INSTANTIATE_TEST_SUITE_P(Rewards, OrganizerChapterGift, ::testing::Bool());

TEST_F(OrganizerQuests, AComingSoonChapterShowsOnlyItsTextAndAnEmptyChapterDrawsTheBarAtItsMinimum) {
    setQuests({}, 0, R"({"ident": "chapter_2", "description": "chapter_2_description", "isComingSoon": true, "quests": [], "rewards": []})");
    // setQuests has written chapter_1 as the current chapter, so the player is moved to the
    // chapter under test.
    user.m_currentChapter(OrganizerWriter::key(), std::string("chapter_2"));
    open();
    EXPECT_EQ(questsTab().chapterDescription()->text(), "New chapters are coming soon!");
    // The plain pointers stay valid because the tab itself keeps these parts.
    const std::vector<const DisplayObject*> parts = {questsTab().gift().get(), questsTab().chapterLabel().get(), questsTab().field().get(),
                                                     questsTab().filler().get(), questsTab().progressText().get(), questsTab().progressBg().get()};
    for (const DisplayObject* part : parts) {
        EXPECT_FALSE(part->visible()) << part->name();
    }
    ui.manager.hide(BOOK);
    tick(10);
    setQuests({}, 0, R"({"ident": "chapter_1", "description": "chapter_1_description", "quests": [], "rewards": []})");
    open();
    EXPECT_EQ(questsTab().progressText()->text(), "0/0");
    EXPECT_TRUE(questsTab().filler()->visible());
    // With no quests the done share would be 0 divided by 0; the bar is expected at a thousandth
    // of its full width instead.
    EXPECT_NEAR(questsTab().maskWidth(), 0.001 * questsTab().fillerWidth(), 1e-9);
}

} // namespace
} // namespace wsp::test
