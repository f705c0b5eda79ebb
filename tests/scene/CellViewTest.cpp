/*
 * Checks how a cell view picks its look and its sequences from the bits of a cell word, and how it
 * moves from one word to the next. Each test creates views through the fixture's pools and
 * library, sends them new words with update, and steps the fixture's clock to see which sequence
 * plays. Some sequences start inside create or update and others only on the next tick, so the
 * checks before and after a tick are both deliberate.
 */
#include <gtest/gtest.h>

#include "board/BitwiseMasks.h"
#include "core/animation/QuavlePlayer.h"
#include "scene/CellView.h"
#include "scene/SceneFixture.h"

namespace wsp {
namespace {

using test::SceneFixture;

// Goal and glass swap places between this helper and getCellByComponents: here glass comes before
// goal, there it comes after. Keep that in mind when adding a parameter.
std::uint32_t cell(std::uint32_t type, int blocks = 0, std::uint32_t glass = 0, bool goal = false, bool platform = false) {
    return BitwiseMasks::getCellByComponents(type, false, blocks, goal, glass, 0, platform);
}
// Water and fluff are set directly as bits 24 and 30, because cell() has no argument for them.
std::uint32_t withWater(std::uint32_t c) { return c | (1u << 24); }
std::uint32_t withFluff(std::uint32_t c) { return c | (1u << 30); }
// The colour starts at bit 27, so colour 4 sets bit 29. A colour of 8 or more would run into bit
// 30, the fluff bit.
std::uint32_t colourWall(std::uint32_t colour, int blocks) { return cell(2, blocks) | (colour << 27); }

// The look's animation name, or "" without a player.
std::string look(const CellView& view) { return view.animation() ? view.animation()->name() : ""; }

// The table also fixes which look wins when a word carries several: fluff hides water and glass,
// and water hides glass. Entry sequences such as "In_1" wait for the first tick, while idles play
// straight after construction, hence the two columns.
TEST(CellView, LooksEntriesAndIdlesByCellWord) {
    struct Case {
        const char* name;
        std::uint32_t word;
        const char* look;
        const char* first; // sequence playing right after construction ("" none)
        const char* next;  // sequence playing after one tick
    } cases[] = {
        {"hole", cell(0), "", "", ""},
        {"plain", cell(1), "", "", ""},
        {"fluff over water and glass", withFluff(withWater(cell(1, 0, 2))), "fluff", "", "In_1"},
        {"water with glass", withWater(cell(1, 0, 2)), "water", "", "In_1"},
        {"two glass layers", cell(1, 0, 2), "glass", "Idle_2", "Idle_2"},
        {"colour wall 4", colourWall(4, 2), "color_wall_4", "", ""},
        {"wall of three", cell(2, 3), "wall", "Idle_3", "Idle_3"},
        {"wall without layers", cell(2, 0), "obstacle", "", ""},
        {"grass goal", cell(3, 1, 0, true), "grass_flower", "", ""},
        {"grass", cell(3, 1), "grass", "", ""},
        {"chocolate", cell(4), "dMAN", "", "In_1"},
        {"pot", cell(5), "dPOT", "Idle", "Idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture per case, so no timer or view is carried over.
        SceneFixture f;
        auto view = CellView::create(c.word, f.pools, f.library.get(), 4);
        EXPECT_EQ(look(*view), c.look);
        EXPECT_EQ(view->playingAnimation(), c.first);
        f.tick();
        EXPECT_EQ(view->playingAnimation(), c.next);
        // Half of a 70 pixel cell: the negative pivot shifts the drawing 35 to the right of the
        // view's position.
        EXPECT_DOUBLE_EQ(view->pivotX(), -35);
    }
}

// The wait is 10 s plus the random value times 20 s, so 0.5 gives 20 s.
TEST(CellView, AnEntrySequenceIsFollowedByTheIdleAtOnceThenEveryTenToThirtySeconds) {
    SceneFixture f;
    f.randomValue = 0.5; // 20 s
    auto view = CellView::create(withWater(cell(1)), f.pools, f.library.get(), 0);
    f.tick();
    EXPECT_EQ(view->playingAnimation(), "In_1");
    f.tick(4);
    EXPECT_EQ(view->playingAnimation(), "Idle_11");
    f.tick(4);
    EXPECT_FALSE(view->isPlaying());
    // The nine ticks so far are 0.15 s; with 19.8 s more the clock stands at 19.95 s, just short
    // of the wait. The next 0.2 s passes it while the short idle is still playing.
    f.run(19.8);
    EXPECT_FALSE(view->isPlaying());
    f.run(0.2);
    EXPECT_EQ(view->playingAnimation(), "Idle_11");
}

TEST(CellView, GlassBreaksLayerByLayer) {
    SceneFixture f;
    auto view = CellView::create(cell(1, 0, 2), f.pools, f.library.get(), 0);
    f.tick(10);
    view->update(cell(1, 0, 1));
    // The new word is stored at once, although the break sequence starts on the next tick and the
    // old look stays until it ends.
    EXPECT_EQ(view->cell(), cell(1, 0, 1));
    EXPECT_FALSE(view->isPlaying());
    f.tick();
    EXPECT_EQ(view->playingAnimation(), "Out_1");
    f.tick(4);
    // Redrawn from the new word: still glass, idling at once with one layer.
    EXPECT_EQ(look(*view), "glass");
    EXPECT_EQ(view->playingAnimation(), "Idle_1");

    f.tick(10);
    view->update(cell(1));
    f.tick();
    // The last layer has its own sequence, without a number, and no look remains after it.
    EXPECT_EQ(view->playingAnimation(), "Out");
    f.tick(4);
    EXPECT_EQ(look(*view), "");
}

TEST(CellView, WallLayersAndTheLastOne) {
    SceneFixture f;
    auto view = CellView::create(cell(2, 3), f.pools, f.library.get(), 0);
    view->update(cell(2, 2));
    // Unlike glass, a wall starts its change inside update, so no tick is needed here.
    EXPECT_EQ(view->playingAnimation(), "3_to_2");
    f.tick(4);
    EXPECT_FALSE(view->isPlaying());
    EXPECT_EQ(look(*view), "wall");
    // Longer than the longest idle wait of 30 s, so a scheduled idle would have shown up.
    f.run(40); // no idle comes back until the next change
    EXPECT_FALSE(view->isPlaying());

    auto last = CellView::create(cell(2, 1), f.pools, f.library.get(), 1);
    // The word is already a plain cell, yet the wall's player stays until "1_to_0" is over.
    last->update(cell(1));
    EXPECT_EQ(last->playingAnimation(), "1_to_0");
    f.tick(4);
    EXPECT_EQ(look(*last), "");
}

TEST(CellView, ChangesOfKind) {
    SceneFixture f;
    // Chocolate spreading onto a plain cell.
    auto plain = CellView::create(cell(1), f.pools, f.library.get(), 0);
    plain->update(cell(4));
    // The look changes inside update; only its entry sequence waits for the tick.
    EXPECT_EQ(look(*plain), "dMAN");
    f.tick();
    EXPECT_EQ(plain->playingAnimation(), "In_1");
    f.tick(4);
    EXPECT_EQ(plain->playingAnimation(), "Idle");

    // Water onto glass redraws as water; water onto a wall changes nothing.
    auto glass = CellView::create(cell(1, 0, 1), f.pools, f.library.get(), 1);
    glass->update(withWater(cell(1, 0, 1)));
    EXPECT_EQ(look(*glass), "water");
    f.tick();
    EXPECT_EQ(glass->playingAnimation(), "In_1");
    auto wall = CellView::create(cell(2, 2), f.pools, f.library.get(), 2);
    wall->update(withWater(cell(2, 2)));
    EXPECT_EQ(look(*wall), "wall");
    EXPECT_FALSE(wall->isPlaying());

    // Grass losing a layer but not the last keeps its look; the last redraws.
    auto grass = CellView::create(cell(3, 2), f.pools, f.library.get(), 3);
    grass->update(cell(3, 1));
    EXPECT_EQ(look(*grass), "grass");
    grass->update(cell(3, 0));
    EXPECT_EQ(look(*grass), "grass");
    // The word follows each change even when the look's name stays the same.
    EXPECT_EQ(grass->cell(), cell(3, 0));
}

// The platform is drawn apart from the look, so a plain cell can show it with no animation at all,
// and glass can lie on it.
TEST(CellView, PlatformCellsDrawTheLilyPad) {
    SceneFixture f;
    auto onPlain = CellView::create(cell(1, 0, 0, false, true), f.pools, f.library.get(), 0);
    auto onGlass = CellView::create(cell(1, 0, 1, false, true), f.pools, f.library.get(), 1);
    EXPECT_TRUE(onPlain->showsPlatform());
    EXPECT_EQ(look(*onPlain), "");
    EXPECT_TRUE(onGlass->showsPlatform());
    EXPECT_EQ(look(*onGlass), "glass");
    const auto& lily = f.pools.platformImage();
    ASSERT_TRUE(lily);
    // The pivot counts unscaled pixels: 70 at scale 0.5 is 35, half a cell.
    EXPECT_DOUBLE_EQ(lily->scaleX(), 0.5);
    EXPECT_DOUBLE_EQ(lily->pivotX(), 70);
    onPlain->update(cell(1));
    EXPECT_FALSE(onPlain->showsPlatform());
}

TEST(CellView, AMissingLookLeavesTheViewEmptyAndDisposeStopsItsTimers) {
    SceneFixture f;
    auto view = CellView::create(colourWall(2, 1), f.pools, f.library.get(), 0); // no "color_wall_2"
    EXPECT_EQ(look(*view), "");
    // For a look the library lacks, create leaves an empty view, but update passes the exception
    // on to its caller.
    EXPECT_THROW(view->update(colourWall(3, 1)), std::exception);
    EXPECT_EQ(look(*view), "");

    auto water = CellView::create(withWater(cell(1)), f.pools, f.library.get(), 1);
    // Disposed before its first tick, while "In_1" is still waiting to start; the five ticks show
    // that the start was cancelled.
    water->dispose();
    f.tick(5);
    EXPECT_FALSE(water->isPlaying());
    EXPECT_EQ(water->animation(), nullptr);
}

} // namespace
} // namespace wsp
