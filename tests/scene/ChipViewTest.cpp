/*
 * Checks chip views through their whole life: taken from the pool, given a chip word, falling
 * along a path, idling, hinting, flying out and going back to the pool reset. The fixture supplies
 * the clock, the pools and a settable random value, so falls can be counted in exact ticks and
 * idle waits worked out in advance. A view takes its look and idle from the word given to setData,
 * which therefore comes before any move or hint. The end of a move is reported by an event one
 * tick after the chip arrives.
 */
#include <gtest/gtest.h>

#include <optional>

#include "board/BitwiseMasks.h"
#include "core/animation/QuavlePlayer.h"
#include "scene/ChipView.h"
#include "scene/ChipViewEvent.h"
#include "scene/SceneFixture.h"

namespace wsp {
namespace {

using test::SceneFixture;

// Defaults describe a plain chip, so a test names only what it needs: chip(1, 6, 2) is colour 1,
// special type 6, orientation 2.
std::uint32_t chip(std::uint32_t colour, std::uint32_t special = 0, std::uint32_t orientation = 0, std::uint32_t ropes = 0,
                   std::uint32_t counter = 0, bool goal = false, std::uint32_t additional = 0) {
    return BitwiseMasks::getChipFromComponents(colour, special, orientation, ropes, counter, goal, additional);
}

constexpr int W = 9; // the default board width

// Counts the reports of one view. The listener keeps the address of this object, so it must stay
// in place for as long as the view can still report.
struct Moves {
    explicit Moves(ChipView& view) {
        view.addEventListener(ChipViewEvent::MOVE_COMPLETE, [this, &view](const Event& e) {
            ++count;
            // The pointer form of the cast gives null for another event type, which turns into a
            // failed check instead of an exception.
            const auto* event = dynamic_cast<const ChipViewEvent*>(&e);
            carriesChip = event != nullptr && event->chip() == &view;
        });
    }
    int count = 0;
    bool carriesChip = false;
};

// Cell indexes down one column, both ends included: column(0, 2) is 0, 9, 18. The first entry is
// the cell the chip starts from.
std::vector<std::int32_t> column(int fromRow, int toRow, int col = 0) {
    std::vector<std::int32_t> path;
    for (int r = fromRow; r <= toRow; ++r) path.push_back(r * W + col);
    return path;
}

// Ticks from moveTo until the chip stands on (x, y) and has stopped; "moveComplete" must come on
// the following tick, not before.
int ticksToStand(SceneFixture& f, ChipView& view, Moves& moves, double x, double y) {
    // The limit turns a chip that never arrives into -1, which no expected count matches.
    for (int t = 1; t <= 200; ++t) {
        f.tick();
        // Exact comparison is intended: the chip has to end precisely on its cell, not merely near
        // it.
        if (view.x() == x && view.y() == y && !view.isMoving()) {
            EXPECT_EQ(moves.count, 0) << "reported in the arriving tick";
            f.tick();
            EXPECT_EQ(moves.count, 1);
            EXPECT_TRUE(moves.carriesChip);
            // The tick of arrival is returned, although the clock has already moved one tick
            // further to see the report.
            return t;
        }
    }
    return -1;
}

// 2000 ticks are about 33 s, more than the longest idle wait of 20 s; -1 means nothing started.
int ticksUntilPlaying(SceneFixture& f, ChipView& view, int limit = 2000) {
    for (int t = 1; t <= limit; ++t) {
        f.tick();
        if (view.isPlaying()) return t;
    }
    return -1;
}

// The counts pin the speed curve. From three cells on, each further cell costs 6 ticks: 25 for
// three, 37 for five, 55 for eight. Shorter falls are slower per cell, with 15 ticks for a single
// one.
TEST(ChipViewFall, TicksFromMoveToTheDestination) {
    struct Case {
        const char* name;
        int startRow, startCol;
        std::vector<std::vector<std::int32_t>> paths;
        int destRow, destCol;
        int ticks;
    };
    const std::vector<Case> cases = {
        {"one cell", 0, 0, {column(0, 1)}, 1, 0, 15},
        {"two cells", 0, 0, {column(0, 2)}, 2, 0, 19},
        {"three cells", 0, 0, {column(0, 3)}, 3, 0, 25},
        {"five cells", 0, 0, {column(0, 5)}, 5, 0, 37},
        {"eight cells", 0, 0, {column(0, 8)}, 8, 0, 55},
        // A new chip waiting two cells above its first path cell.
        {"queue 2 then three cells", -2, 0, {column(0, 3)}, 3, 0, 35},
        {"diagonal then two down", 0, 0, {{0, W + 1, 2 * W + 1, 3 * W + 1}}, 3, 1, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFixture f;
        auto view = f.pools.chipFromPOOL();
        f.board->addChild(view);
        view->setData(chip(1), 0);
        // A negative row places the chip above the board: row -2 is y = -140, from where it first
        // has to reach the start of its path.
        view->setPosition(c.startCol * 70, c.startRow * 70);
        // Attached before moveTo, so that no report can be missed.
        Moves moves(*view);
        view->moveTo(c.paths[0]);
        EXPECT_EQ(ticksToStand(f, *view, moves, c.destCol * 70, c.destRow * 70), c.ticks);
        // Further ticks would reveal a second report for the same journey.
        f.tick(5);
        EXPECT_EQ(moves.count, 1);
    }
}

TEST(ChipViewFall, AMoveToDuringAMoveExtendsTheJourneyWithOneReport) {
    SceneFixture f;
    auto view = f.pools.chipFromPOOL();
    f.board->addChild(view);
    view->setData(chip(1), 0);
    Moves moves(*view);
    view->moveTo(column(0, 2));
    f.tick(3);
    // Sent after 3 of the 19 ticks a two-cell fall takes. The new path begins at row 3, right
    // below the old end, and the helper checks that nothing is reported on the way to row 4.
    view->moveTo(column(3, 4));
    EXPECT_GT(ticksToStand(f, *view, moves, 0, 4 * 70), 0);
    f.tick(5);
    EXPECT_EQ(moves.count, 1);
}

TEST(ChipViewFall, SpeedsOfTheShortAndTheLongFall) {
    SceneFixture f;
    auto view = f.pools.chipFromPOOL();
    f.board->addChild(view);
    view->setData(chip(1), 0);
    view->moveTo(column(0, 1));
    f.tick(2);
    // The short fall moves 5 pixels per tick here, as 10.02 on the next tick shows. The longer
    // fall below has already covered 13 after the same two ticks.
    EXPECT_DOUBLE_EQ(view->y(), 5.02);
    f.tick();
    EXPECT_DOUBLE_EQ(view->y(), 10.02);

    auto longFall = f.pools.chipFromPOOL();
    f.board->addChild(longFall);
    longFall->setData(chip(1), 0);
    longFall->moveTo(column(0, 3));
    f.tick(2);
    EXPECT_DOUBLE_EQ(longFall->y(), 13);
    // On the cell two above its destination (the 7th tick) it begins to land.
    f.tick(5);
    EXPECT_DOUBLE_EQ(longFall->y(), 70);
    EXPECT_DOUBLE_EQ(longFall->fallPhase(), -1.2);
    EXPECT_EQ(longFall->playingAnimation(), "Land");
}

// Covers an empty path and a path to cell 1, which is the next column of the same row. Neither
// moves the chip, not even sideways, but both still report, so a caller that waits for the event
// is not left hanging.
TEST(ChipViewFall, NoMovementWhenTheLastTargetIsInTheChipsRow) {
    for (const std::vector<std::int32_t>& path : {std::vector<std::int32_t>{}, std::vector<std::int32_t>{0, 1}}) {
        SceneFixture f;
        auto view = f.pools.chipFromPOOL();
        f.board->addChild(view);
        view->setData(chip(1), 0);
        Moves moves(*view);
        view->moveTo(path);
        // The report never comes from inside moveTo; it waits for the next tick here as well.
        EXPECT_EQ(moves.count, 0);
        f.tick();
        EXPECT_EQ(moves.count, 1);
        EXPECT_EQ(view->x(), 0);
        EXPECT_FALSE(view->isMoving());
    }
}

TEST(ChipViewFall, AChipTakenOffTheStageWhileMovingIsPooledAndStaysSilent) {
    SceneFixture f;
    auto view = f.pools.chipFromPOOL();
    f.board->addChild(view);
    view->setData(chip(1), 0);
    Moves moves(*view);
    view->moveTo(column(0, 3));
    f.tick(3);
    // Taken after the move has begun, so the difference of one below can only come from the
    // removal.
    const auto before = f.pools.chipPool().size();
    view->removeFromParent(true);
    EXPECT_EQ(f.pools.chipPool().size(), before + 1);
    EXPECT_EQ(f.pools.chipPool().back(), view);
    EXPECT_FALSE(view->isMoving());
    EXPECT_EQ(view->data(), 0u);
    EXPECT_EQ(view->animation(), nullptr);
    // Enough ticks for the three-cell fall to have finished, had it not been cancelled.
    f.tick(60);
    EXPECT_EQ(moves.count, 0);
}

// The special type picks the name and the colour supplies the digit: type 5 with colour 3 gives
// "owl3". Without a colour, type 25 falls back to 1 while type 26 drops the digit. Types 2 and 6
// keep the plain colour look and differ only in their idle.
TEST(ChipViewLook, AnimationNamesByChipWord) {
    struct Case {
        std::uint32_t word;
        const char* look;
    } cases[] = {
        {chip(3, 5), "owl3"},           {chip(0, 28), "snake"},        {chip(2, 29), "drag2"},
        {chip(0, 30), "candy"},         {chip(4, 0, 0, 0, 0, false, 1), "candy4"},
        {chip(0, 27), "drop_it"},       {chip(3, 26), "bomb3"},        {chip(0, 26), "bomb"},
        {chip(5, 25), "cultivation_5"}, {chip(0, 25), "cultivation_1"}, {chip(0, 24), "light frog"},
        {chip(0, 23), "heavy frog"},    {chip(6, 22), "box_6"},        {chip(31, 31), "color31"},
        {chip(2, 21), "bouquet_2"},     {chip(0, 20), "2stages"},      {chip(3, 19), "in_box_3"},
        {chip(4), "color4"},            {chip(6, 6, 1), "color6"},     {chip(7, 2), "color7"},
    };
    SceneFixture f;
    for (const Case& c : cases) {
        auto view = f.pools.chipFromPOOL();
        try {
            view->setData(c.word, 0);
        } catch (const std::exception&) {
            // The test library has only some looks; the name is chosen before the lookup.
        }
        EXPECT_EQ(view->animationName(), c.look) << std::hex << c.word;
    }
}

// Covers what the idle depends on besides the special type: ropes, counter, orientation, the
// made-by-match flag and the rotation setting. The loops column separates lasting states from
// idles that play once and come back later.
TEST(ChipViewLook, IdleSequencesByChipWord) {
    struct Case {
        const char* name;
        std::uint32_t word;
        bool inMatch;
        bool deprecateRotation;
        const char* idle; // "" for none
        bool loops;
    } cases[] = {
        {"plain", chip(1), false, false, "Idle_1", false},
        {"roped", chip(1, 0, 0, 2), false, false, "Rope_Idle_2", false},
        {"cross", chip(1, 1), false, false, "Cross", true},
        {"cross by match", chip(1, 1), true, false, "Out_Idle_Cross", true},
        {"bomb", chip(1, 2), false, false, "Bomb", true},
        {"owl", chip(1, 5), false, false, "Sleep", true},
        {"row line, rotation kept off", chip(1, 6, 1), false, true, "Horizon", true},
        {"column line, rotation kept off", chip(1, 6, 2), false, true, "Vertical", true},
        {"row line, rotation allowed", chip(1, 6, 1), false, false, "Vertical", true},
        {"countdown bomb without colour", chip(0, 26), false, false, "Stop_6", false},
        {"countdown bomb 3 at 2", chip(3, 26, 0, 0, 2), false, false, "Stop_2", false},
        {"countdown bomb at 0", chip(3, 26), false, false, "Out", false},
        {"frog by match", chip(0, 24), true, false, "Turtle_charge", true},
        {"frog", chip(0, 24), false, false, "Idle", false},
        {"two stages", chip(0, 20, 0, 0, 2), false, false, "Idle_2", false},
        {"colour bomb loops whatever was asked", chip(31, 31), false, false, "Idle", true},
        {"candy transforms when set up", chip(1, 0, 0, 0, 0, false, 1), false, false, "Transform", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFixture f;
        GamePrototypeConfig config;
        // Has to be set before setData, which already chooses the idle.
        config.deprecateChipRotation = c.deprecateRotation;
        f.pools.setBoardConfig(&config);
        auto view = f.pools.chipFromPOOL();
        // With the last argument true the idle plays as soon as the word is set, so no tick is
        // needed before the checks.
        view->setData(c.word, 0, c.inMatch, true);
        EXPECT_EQ(view->playingAnimation(), c.idle);
        EXPECT_EQ(view->loops(), c.loops);
        if (c.inMatch) {
            // The frog's charge is a one-off: the made-by-match flag is spent.
            view->updateCounter(c.word);
            // The cross made by match also passes through updateCounter, but its idle afterwards
            // is left unchecked.
            if (BitwiseMasks::getChipSpecialType(c.word) == 24) {
                EXPECT_EQ(view->playingAnimation(), "Idle");
            }
        }
    }
}

TEST(ChipViewLook, CandyTransformsOnceThenIdles) {
    SceneFixture f;
    auto view = f.pools.chipFromPOOL();
    f.randomValue = 0; // next idle after exactly 5 s
    view->setData(chip(1, 0, 0, 0, 0, false, 1), 0, false, true);
    EXPECT_EQ(view->playingAnimation(), "Transform");
    f.tick(10);
    EXPECT_FALSE(view->isPlaying());
    // The ten ticks already spent are added back: 5 s at 60 ticks a second is 300, with two ticks
    // of tolerance.
    EXPECT_NEAR(ticksUntilPlaying(f, *view) + 10, 300, 2);
    // The word still describes a candy, but the transformation is not repeated.
    EXPECT_EQ(view->playingAnimation(), "Idle_1");
}

TEST(ChipViewLook, IdlesComeBackAfterFiveToTwentySeconds) {
    for (double r : {0.0, 0.5, 0.999}) {
        SCOPED_TRACE(r);
        SceneFixture f;
        f.randomValue = r;
        auto view = f.pools.chipFromPOOL();
        view->setData(chip(1), 0, false, true);
        f.tick(8); // Idle_1 (4 frames) is over
        EXPECT_FALSE(view->isPlaying());
        // The random value spreads the wait from 5 s up to 20 s: 0.5 gives 12.5 s.
        const double delay = 5 + r * 15;
        // Takes off the eight ticks already run and stops 0.05 s early; the 0.1 s after that ends
        // 0.05 s past the due time, while the four-frame idle is still playing.
        f.run(delay - 8.0 / 60 - 0.05);
        EXPECT_FALSE(view->isPlaying());
        f.run(0.1);
        EXPECT_EQ(view->playingAnimation(), "Idle_1");
    }
}

TEST(ChipViewLook, UpdateCounterChangesTheIdleNotTheLook) {
    SceneFixture f;
    auto view = f.pools.chipFromPOOL();
    view->setData(chip(1, 0, 0, 1), 0, false, true);
    view->updateCounter(chip(1, 0, 0, 2));
    // The rope idle replaces the running one inside updateCounter, without waiting for a tick.
    EXPECT_EQ(view->playingAnimation(), "Rope_Idle_2");
    EXPECT_EQ(view->animationName(), "color1");
}

TEST(ChipViewLook, AJustCreatedIdleStartsAtOnceAndAgainOnTheNextTick) {
    SceneFixture f;
    auto view = f.pools.chipFromPOOL();
    view->setData(chip(1), 0, false, true, std::nullopt, true);
    EXPECT_EQ(view->playingAnimation(), "Idle_1");
    f.tick(3);
    // Frame 2 after three ticks, not 3, because the first tick began the sequence again from its
    // start.
    EXPECT_EQ(view->currentAnimationFrame(), 2);
    // Only the restart schedules the next idle (5 s with r = 0).
    f.tick(10);
    // 13 ticks have passed since setData. One tick for the restart plus 300 for the 5 s wait makes
    // 301.
    EXPECT_NEAR(ticksUntilPlaying(f, *view) + 13, 301, 2);
    EXPECT_EQ(view->playingAnimation(), "Idle_1");
}

TEST(ChipViewLook, AGoalChipShowsTheMarkAndAMissingLookDrawsNothing) {
    SceneFixture f;
    auto goal = f.pools.chipFromPOOL();
    goal->setData(chip(1, 0, 0, 0, 0, true), 0);
    EXPECT_TRUE(goal->markShown());
    EXPECT_DOUBLE_EQ(goal->pivotX(), -35);

    auto unknown = f.pools.chipFromPOOL();
    // The exception reaches the caller, but the view is left without a player and the pools keep
    // no entry under the missing name.
    EXPECT_THROW(unknown->setData(chip(6, 22), 0), std::exception);
    EXPECT_EQ(unknown->animation(), nullptr);
    EXPECT_FALSE(f.pools.hasAnimation("box_6"));
    f.tick(10); // a view without a player ticks quietly
}

// All hinted chips share one outline image and so one alpha, while each view decides for itself
// whether it shows that image.
TEST(ChipViewHint, SharedOutlineAndItsTimers) {
    SceneFixture f;
    auto a = f.pools.chipFromPOOL();
    auto b = f.pools.chipFromPOOL();
    a->setData(chip(1), 0);
    b->setData(chip(2), 0);
    const auto& outline = f.pools.hintImage();
    ASSERT_TRUE(outline);
    // Starts invisible, so the full alpha half a second later must come from the hint.
    outline->setAlpha(0);
    a->showHint();
    b->showHint();
    f.run(0.5);
    EXPECT_TRUE(a->hintShown());
    EXPECT_TRUE(b->hintShown());
    EXPECT_DOUBLE_EQ(outline->alpha(), 1);
    // An idle that starts during the hint switches that chip's outline off at once.
    b->updateCounter(chip(2));
    EXPECT_FALSE(b->hintShown());
    // 1.5 s on, then a 0.9 s fade.
    f.run(1.1);
    // The three checks fall at 1.6, 2.1 and 2.6 s after the hint began: the fade has started, is
    // under way, and is over at 2.4 s.
    EXPECT_TRUE(a->hintShown());
    f.run(0.5);
    EXPECT_TRUE(a->hintShown());
    EXPECT_LT(outline->alpha(), 1);
    f.run(0.5);
    EXPECT_FALSE(a->hintShown());
    EXPECT_NEAR(outline->alpha(), 0, 1e-9);
}

TEST(ChipViewFlyOut, FliesFasterAndFadesOffTheStage) {
    SceneFixture f;
    f.randomValue = 0; // straight right, turning by -0.01 rad a tick
    auto view = f.pools.chipFromPOOL();
    f.board->addChild(view);
    view->setData(chip(1), 0);
    view->setPosition(140, 140);
    view->shiftTo();
    EXPECT_DOUBLE_EQ(view->pivotX(), 35);
    // Pivot and position change together: 140 + 35 = 175 is the middle of the cell, and the chip
    // turns about that point.
    EXPECT_DOUBLE_EQ(view->x(), 175);
    EXPECT_EQ(view->playingAnimation(), "FlyOut");
    EXPECT_TRUE(view->loops());
    f.tick();
    EXPECT_NEAR(view->x(), 175.2, 1e-9);
    f.tick();
    // The first step was 0.2 and this one is about 0.26, so the chip speeds up with each of these
    // ticks.
    EXPECT_NEAR(view->x() - 175.2, 0.26, 1e-3);
    f.tick(300);
    // About five seconds later the chip is fully faded but still counts as flying: fading out does
    // not end the flight.
    EXPECT_TRUE(view->isFlying());
    EXPECT_DOUBLE_EQ(static_cast<DisplayObject&>(*view).alpha(), 0);
}

TEST(ChipViewPool, RemovedWithDisposalTheViewIsBackInThePoolReset) {
    SceneFixture f;
    auto view = f.pools.chipFromPOOL();
    f.board->addChild(view);
    view->setData(chip(1, 0, 0, 0, 0, true), 0, false, true);
    view->setScale(2);
    view->removeFromParent(true);
    // Stops the test here if the pool is empty, since back() on an empty container is undefined.
    ASSERT_FALSE(f.pools.chipPool().empty());
    EXPECT_EQ(f.pools.chipPool().back(), view);
    // Word, goal mark, sequence and scale are all cleared, so the next user of the view inherits
    // nothing from this chip.
    EXPECT_EQ(view->data(), 0u);
    EXPECT_FALSE(view->markShown());
    EXPECT_FALSE(view->isPlaying());
    EXPECT_DOUBLE_EQ(static_cast<DisplayObject&>(*view).scaleX(), 1);
    // Still usable: listeners survive a removal with disposal.
    auto again = f.pools.chipFromPOOL();
    f.board->addChild(again);
    // Called without the disposal argument this time, and the view goes back to the pool all the
    // same.
    again->removeFromParent();
    EXPECT_EQ(f.pools.chipPool().back(), again);
}

} // namespace
} // namespace wsp
