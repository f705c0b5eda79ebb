/*
 * Each test lays out a small level as words for cells and chips, sends the board the engine's
 * numbered commands and checks views, layers, positions and events. Cells are indexed row by row
 * and are 70 units wide and high, so index 7 on a 3 x 3 board stands at x 70, y 140. Lookups by
 * index change as soon as a command is given, while positions follow as run() advances time.
 * Movement is therefore checked in two steps: first the new index, then the place and the single
 * MOVE_COMPLETE.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "board/BitwiseMasks.h"
#include "core/animation/QuavlePlayer.h"
#include "platform/display/MeshBatch.h"
#include "platform/text/TextField.h"
#include "scene/BoardFixture.h"
#include "scene/CellView.h"
#include "scene/ChipView.h"

namespace wsp {
namespace {

using test::BoardFixture;
using U = std::vector<std::uint32_t>;
using I = std::vector<std::int32_t>;
using VV = std::vector<std::vector<std::int32_t>>;

constexpr std::uint32_t kPlain = 1;
// The cell type sits in the low bits, 2 for a wall; with bit 6 set the whole word is 66.
constexpr std::uint32_t kWall = 2 | (1u << 6);
constexpr std::uint32_t kPlatform = 1 | (1u << 25);
// The type bits stay 0, as in a hole, and only the flag tells this cell from one.
constexpr std::uint32_t kPlatformWater = 1u << 26;
constexpr double kPi = 3.141592653589793;

U filled(std::size_t n, std::uint32_t value) { return U(n, value); }

class BoardTest : public ::testing::Test, public BoardFixture {};

TEST_F(BoardTest, GetFunctionKnowsTheBoardIdsAndNamesTheOthers) {
    make(3, 3, filled(9, kPlain), filled(9, 1));
    for (std::uint32_t id = 0; id <= 22; ++id) {
        if (id == 5) continue;
        EXPECT_NO_THROW(view->getFunction(id)) << id;
    }
    // 5 is a gap inside the known range and 23 is the first id past its end. The message is
    // compared in full, which is why the exception is caught by hand.
    for (std::uint32_t id : {5u, 23u, 100u}) {
        try {
            view->getFunction(id);
            ADD_FAILURE() << id;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "Board::getFunction() functionId " + std::to_string(id) + " not founded!");
        }
    }
}

TEST_F(BoardTest, BuildTakesTheOffsetsFromTheFirstUsedColumnAndRow) {
    // Column 0 and row 0 are holes; column 1 holds only open water for platforms.
    U cells = filled(16, 0);
    // Fills rows 1 to 3. In row 1, index 5 is water and 6 and 7 are plain cells, so the water
    // alone decides that the left offset is 1 and not 2.
    for (int row = 1; row < 4; ++row) {
        cells[static_cast<std::size_t>(row * 4 + 1)] = kPlatformWater;
        cells[static_cast<std::size_t>(row * 4 + 2)] = kPlain;
        cells[static_cast<std::size_t>(row * 4 + 3)] = kPlain;
    }
    Board& board = make(4, 4, cells, filled(16, 0));
    EXPECT_EQ(board.leftOffset(), 1);
    EXPECT_EQ(board.topOffset(), 1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(board.getCellByIndex(5), nullptr); // water gets a background, no cell view
    ASSERT_NE(board.getCellByIndex(6), nullptr);
    // Fixed bounds whatever the children.
    const Rectangle bounds = board.getBounds(stage.get());
    // All four columns count here, holes included: 280 by 280. The hit at (10, 10) below lies over
    // the hole of cell 0 and still finds the board.
    EXPECT_EQ(bounds.width, 4 * 70);
    EXPECT_EQ(bounds.height, 4 * 70);
    EXPECT_EQ(board.hitTest({10, 10}), &board);
    EXPECT_EQ(board.hitTest({-1, 10}), nullptr);
    // Width and height are the batch's: three used columns and rows plus the outline's cell on each side.
    EXPECT_EQ(board.width(), 5 * 70);
    EXPECT_EQ(board.height(), 5 * 70);
}

// The background of each quad in the batch: "1" for the picture of cell 0 (an even index),
// "2" for any other, told apart by their texture coordinates.
std::vector<std::string> backgrounds(const MeshBatch& batch) {
    std::vector<std::string> out;
    const auto& v = batch.vertices();
    // Compares the texture coordinates of two quads corner by corner, from their first vertices a
    // and b. Positions are left out because they differ for every cell.
    auto same = [&](std::size_t a, std::size_t b) {
        for (std::size_t k = 0; k < 4; ++k) {
            if (v[a + k].u != v[b + k].u || v[a + k].v != v[b + k].v) return false;
        }
        return true;
    };
    // Four vertices make a quad, and the bound keeps the last read inside the list, also for an
    // empty batch. Quad 0 is compared with itself and so yields "1".
    for (std::size_t q = 0; q + 3 < v.size(); q += 4) out.push_back(same(0, q) ? "1" : "2");
    return out;
}

TEST_F(BoardTest, BackgroundsFollowTheParityOfTheIndex) {
    // The outline shares the batch with the backgrounds; without this its quads would be counted
    // as cells.
    config.HAS_BORDERS = false;
    struct Case {
        int width;
        std::vector<std::string> secondRow;
    };
    // The second row starts at index 8 on the board of width 8, which is even, and at index 9 on
    // the one of width 9, which is odd. With an even width the columns therefore form stripes
    // instead of a chequerboard.
    for (const Case& c : {Case{8, {"1", "2", "1", "2", "1", "2", "1", "2"}},
                          Case{9, {"2", "1", "2", "1", "2", "1", "2", "1", "2"}}}) {
        const auto n = static_cast<std::size_t>(c.width * 2);
        Board& board = make(c.width, 2, filled(n, kPlain), filled(n, 0));
        const auto all = backgrounds(*board.cellLayer());
        ASSERT_EQ(all.size(), n) << c.width;
        EXPECT_EQ(std::vector<std::string>(all.begin() + c.width, all.end()), c.secondRow) << c.width;
        // Takes this board off the stage before the next pass builds another, since make() leaves
        // the old one attached.
        view->removeFromParent();
    }
}

TEST_F(BoardTest, WallsLieAboveOtherCellsAndAnUpdatedCellComesOnTop) {
    Board& board = make(4, 1, {kPlain, kWall, kPlain, kPlain}, filled(4, 0));
    // Layer 3 holds the cell views, and a higher child number is drawn later. From the bottom the
    // order is 3, 2, 0 and then the wall, 1.
    const auto& items = board.layer(3);
    ASSERT_EQ(items->numChildren(), 4);
    EXPECT_EQ(items->getChildAt(3), board.getCellByIndex(1).get());
    // The others in reverse index order below it.
    EXPECT_EQ(items->getChildAt(0), board.getCellByIndex(3).get());
    // Updating cell 2 lifts its view to the top, even above the wall.
    board.getFunction(4)(std::vector<CommandArgument>{2, kPlain});
    EXPECT_EQ(items->getChildAt(3), board.getCellByIndex(2).get());
    // No view there: nothing.
    EXPECT_NO_THROW(board.getFunction(4)(std::vector<CommandArgument>{40, kPlain}));
}

TEST_F(BoardTest, ExitArrowsTurnForFrogsAndNoSwapMarksFaceTheirNeighbour) {
    U cells = filled(4, kPlain);
    cells[0] = BitwiseMasks::setCellExitForType(kPlain, 23);
    cells[1] = BitwiseMasks::setCellExitForType(kPlain, 24);
    cells[2] = BitwiseMasks::setCellExitForType(kPlain, 6);
    // Each no-swap number is twice the cell index plus a bit for the side. 0 is cell 0 with bit 0,
    // its mark turned by pi; 3 is cell 1 with bit 1, turned by pi / 2.
    Board& board = make(2, 2, cells, filled(4, 0), {}, {2 * 0, 2 * 1 + 1});
    const auto& arrows = board.layer(7);
    ASSERT_EQ(arrows->numChildren(), 3);
    // Half a turn may be stored as pi or as -pi, so only the size of the angle is compared.
    auto turn = [](DisplayObject* o) { return std::abs(o->DisplayObject::rotation()); };
    EXPECT_NEAR(turn(arrows->getChildAt(0)), kPi, 1e-9);
    EXPECT_NEAR(turn(arrows->getChildAt(1)), kPi, 1e-9);
    EXPECT_NEAR(turn(arrows->getChildAt(2)), 0, 1e-9);
    // Index 2 is column 0 of row 1, and the arrow stands at the middle of the cell: 35 and 70 +
    // 35.
    EXPECT_EQ(arrows->getChildAt(2)->x(), 35);
    EXPECT_EQ(arrows->getChildAt(2)->y(), 70 + 35);
    const auto& marks = board.layer(6);
    ASSERT_EQ(marks->numChildren(), 2);
    EXPECT_NEAR(std::abs(marks->getChildAt(0)->rotation()), kPi, 1e-9);
    EXPECT_NEAR(marks->getChildAt(1)->rotation(), kPi / 2, 1e-9);
    EXPECT_EQ(marks->getChildAt(1)->x(), 70 + 35);
}

TEST_F(BoardTest, RunesStandOnTheirTopLeftCell) {
    U runes = filled(9, 0);
    // The rune's word carries its top-left index, 4, and its size of 2 by 2. The four covered
    // cells hold the same word, yet a single view is made, stored under 4.
    const std::uint32_t rune = BitwiseMasks::getRuneFromComponents(4, 2, 2);
    for (std::size_t i : {4u, 5u, 7u, 8u}) runes[i] = rune;
    Board& board = make(3, 3, filled(9, kPlain), filled(9, 1), runes);
    ASSERT_EQ(board.runes().size(), 1u);
    EXPECT_EQ(board.runes().at(4)->x(), 70 + 35);
    board.getFunction(17)(std::vector<CommandArgument>{5}); // not a top-left cell
    EXPECT_EQ(board.layer(2)->numChildren(), 1);
    // The view leaves layer 2 within the call, before any time has run.
    board.getFunction(17)(std::vector<CommandArgument>{4});
    EXPECT_EQ(board.layer(2)->numChildren(), 0);
}

TEST_F(BoardTest, AddChipOnAnOccupiedCellRaisesAndChangesNothing) {
    Board& board = make(3, 3, filled(9, kPlain), filled(9, 1));
    const auto before = board.getChipByIndex(4);
    // The child count would reveal a view that was added to the layer before the error was raised.
    const int children = board.layer(5)->numChildren();
    try {
        board.getFunction(1)(std::vector<CommandArgument>{4, 2, 0, false, nullptr});
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("4"), std::string::npos);
    }
    EXPECT_EQ(board.getChipByIndex(4), before);
    EXPECT_EQ(board.layer(5)->numChildren(), children);
    EXPECT_EQ(board.getChipByIndex(4)->data(), 1u);
}

TEST_F(BoardTest, AGeneratedChipEntersAboveItsCellAndLandsWithOneMoveComplete) {
    // Empties the middle column, so the new chip has a free way down from 1 through 4 to 7.
    U chips = filled(9, 1);
    for (std::size_t i : {1u, 4u, 7u}) chips[i] = 0;
    Board& board = make(3, 3, filled(9, kPlain), chips);
    board.getFunction(1)(std::vector<CommandArgument>{1, 2, 2, false, I{1, 4, 7}});
    // The chip is already found under the end of its path, and cell 1 stays empty, though nothing
    // has moved yet.
    auto chip = board.getChipByIndex(7);
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(board.getChipByIndex(1), nullptr);
    EXPECT_EQ(board.chipsInMove(), 1);
    EXPECT_EQ(moveCompletes, 0);
    run(3);
    EXPECT_EQ(board.chipsInMove(), 0);
    EXPECT_EQ(moveCompletes, 1);
    EXPECT_EQ(chip->x(), 70);
    EXPECT_EQ(chip->y(), 140);
}

TEST_F(BoardTest, TwoPathsInOneFrameGiveOneMoveComplete) {
    U chips = filled(9, 1);
    // Only the two landing cells are emptied. Cell 3 keeps its chip although the first path leads
    // through it.
    chips[6] = chips[8] = 0;
    Board& board = make(3, 3, filled(9, kPlain), chips);
    board.getFunction(13)(std::vector<CommandArgument>{I{0, 3, 6}});
    board.getFunction(13)(std::vector<CommandArgument>{I{5, 8}});
    EXPECT_EQ(board.chipsInMove(), 2);
    run(3);
    // The event marks the moment when no chip is moving any more, not the end of each path.
    EXPECT_EQ(moveCompletes, 1);
    EXPECT_EQ(board.getChipByIndex(0), nullptr);
    EXPECT_NE(board.getChipByIndex(6), nullptr);
    // A path from a cell without a chip does nothing.
    board.getFunction(13)(std::vector<CommandArgument>{I{0, 3}});
    EXPECT_EQ(board.chipsInMove(), 0);
}

TEST_F(BoardTest, ABuiltBoardLeavesTheSpareChipViewsFree) {
    Board& board = make(8, 8, filled(64, kPlain), filled(64, 1));
    // The build takes 64 views and leaves exactly the spare ones. Removing one chip then adds one
    // free view, so a leaked view would show in either count.
    EXPECT_EQ(pools.chipPool().size(), static_cast<std::size_t>(Pools::_additionalPoolPlace));
    board.getFunction(16)(std::vector<CommandArgument>{9});
    EXPECT_EQ(pools.chipPool().size(), static_cast<std::size_t>(Pools::_additionalPoolPlace) + 1);
}

TEST_F(BoardTest, RemovingTheLastMovingChipStillEndsTheMovement) {
    U chips = filled(9, 1);
    chips[6] = 0;
    Board& board = make(3, 3, filled(9, kPlain), chips);
    board.getFunction(13)(std::vector<CommandArgument>{I{0, 3, 6}});
    // The chip counts as standing on 6 from the start of its path, so this removes it in
    // mid-flight. The event has to come from the removal itself, as no landing will follow.
    board.getFunction(16)(std::vector<CommandArgument>{6});
    EXPECT_EQ(board.chipsInMove(), 0);
    EXPECT_EQ(moveCompletes, 1);
    run(2);
    // Running on shows that the dropped movement does not raise the event a second time.
    EXPECT_EQ(moveCompletes, 1);
    // The removed chip went back to the pool.
    EXPECT_EQ(board.getChipByIndex(6), nullptr);
    EXPECT_FALSE(pools.chipPool().empty());
}

TEST_F(BoardTest, APlatformCycleMovesEveryViewOneStepAndEmptiesTheSlots) {
    U cells = filled(7, kPlain);
    for (std::size_t i : {4u, 5u, 6u}) cells[i] = kPlatform;
    U chips = {1, 1, 1, 1, 1, 2, 1};
    Board& board = make(7, 1, cells, chips);
    const auto c4 = board.getCellByIndex(4), c5 = board.getCellByIndex(5), c6 = board.getCellByIndex(6);
    const auto h4 = board.getChipByIndex(4), h5 = board.getChipByIndex(5), h6 = board.getChipByIndex(6);
    auto batch = [&] {
        // The moves form a ring, so each but the last names a destination whose own view has not
        // left yet. The move from 5 to 6 must take the view that stood on 5 at first, not the one
        // that has just arrived from 4.
        for (auto [from, to] : {std::pair{4, 5}, std::pair{5, 6}, std::pair{6, 4}}) {
            board.getFunction(19)(std::vector<CommandArgument>{from, to});
        }
    };
    batch();
    EXPECT_EQ(board.getCellByIndex(5), c4);
    EXPECT_EQ(board.getCellByIndex(6), c5);
    EXPECT_EQ(board.getCellByIndex(4), c6);
    EXPECT_EQ(board.getChipByIndex(5), h4);
    EXPECT_EQ(board.getChipByIndex(6), h5);
    EXPECT_EQ(board.getChipByIndex(4), h6);
    // A platform and the chip on it count as one move, giving 3 and not 6.
    EXPECT_EQ(board.chipsInMove(), 3);
    run(0.45);
    run(0.1);
    EXPECT_EQ(moveCompletes, 1);
    EXPECT_EQ(c4->x(), 5 * 70);
    EXPECT_EQ(h6->x(), 4 * 70);
    // The slots were emptied: the same cycle again runs through without an error.
    EXPECT_NO_THROW(batch());
    run(0.6);
    EXPECT_EQ(moveCompletes, 2);
    // Two rounds have carried the first platform from 4 over 5 to 6.
    EXPECT_EQ(board.getCellByIndex(6), c4);

    // One destination twice raises, naming both indexes, and leaves that move undone.
    board.getFunction(19)(std::vector<CommandArgument>{4, 5});
    // The move from 4 to 5 has begun a new ring, so 5 is already taken as a destination when 6
    // asks for it.
    try {
        board.getFunction(19)(std::vector<CommandArgument>{6, 5});
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("6"), std::string::npos);
        EXPECT_NE(what.find("5"), std::string::npos);
    }
    EXPECT_NE(board.getCellByIndex(6), nullptr);
}

TEST_F(BoardTest, TheShuffleBlocksPicksForOnePointSixSecondsUnderItsBanner) {
    U chips = {1, 2, 1, 2};
    Board& board = make(2, 2, filled(4, kPlain), chips);
    int shuffles = 0;
    board.addEventListener(Board::SHUFFLES_EVENT, [&](const Event&) { ++shuffles; });
    EXPECT_TRUE(board.canMove(0));
    const auto a = board.getChipByIndex(0), b = board.getChipByIndex(1);
    // The two lists run in parallel: the chip of each index in the first changes places with the
    // one at the same position in the second.
    board.getFunction(9)(std::vector<CommandArgument>{I{0}, I{1}});
    EXPECT_EQ(shuffles, 1);
    // The banner is a direct child of the stage, not of the board. Null means that it is not
    // shown.
    auto banner = [&]() -> TextField* {
        for (int i = 0; i < stage->numChildren(); ++i) {
            if (auto* t = dynamic_cast<TextField*>(stage->getChildAt(i))) return t;
        }
        return nullptr;
    };
    ASSERT_NE(banner(), nullptr);
    EXPECT_EQ(banner()->text(), "No Moves. Making Magic");
    EXPECT_EQ(banner()->fontSize(), 40);
    EXPECT_EQ(banner()->color(), 0xFFFFFFu);
    EXPECT_EQ(banner()->y(), 640 / 2 - 100);
    // By 1.05 s the chips have changed places in the lookup, but picking is still blocked.
    run(1.05);
    EXPECT_FALSE(board.canMove(0));
    EXPECT_EQ(board.getChipByIndex(0), b);
    EXPECT_EQ(board.getChipByIndex(1), a);
    // Shuffle swaps are player moves: no "Swap" sequence on the colour-2 chip.
    EXPECT_NE(b->playingAnimation(), "Swap");
    // At 1.55 s the banner has gone and the block remains. Cell 3 took no part in the shuffle, so
    // the block covers the whole board. At 1.65 s it has ended.
    run(0.5);
    EXPECT_EQ(banner(), nullptr);
    EXPECT_FALSE(board.canMove(3));
    run(0.1);
    EXPECT_TRUE(board.canMove(3));
    EXPECT_EQ(a->x(), 70);
}

TEST_F(BoardTest, PlayerSwapsNeverPlaySwapAndOthersWaitForIt) {
    Board& board = make(3, 1, filled(3, kPlain), {2, 1, 2});
    const auto left = board.getChipByIndex(0), middle = board.getChipByIndex(1);
    // The arguments are the two cells, the duration in seconds and whether the player made the
    // swap. The left chip has colour 2 and so owns a "Swap" sequence that could have played.
    board.getFunction(11)(std::vector<CommandArgument>{0, 1, 0.2, true});
    EXPECT_NE(left->playingAnimation(), "Swap");
    run(0.25);
    EXPECT_EQ(left->x(), 70);
    EXPECT_EQ(middle->x(), 0);
    // A walking special chip's step: "Swap" plays and the slide starts 0.3 s late.
    board.getFunction(11)(std::vector<CommandArgument>{1, 2, 0.2, false});
    EXPECT_EQ(left->playingAnimation(), "Swap");
    // 0.25 s is still within the delay of 0.3 s, so the chip has not left x 70. At 0.6 s both the
    // delay and the slide of 0.2 s are over.
    run(0.25);
    EXPECT_EQ(left->x(), 70);
    run(0.35);
    EXPECT_EQ(left->x(), 140);
    // One empty side moves the one view.
    board.getFunction(16)(std::vector<CommandArgument>{0});
    // Cell 0 is empty now, so the chip of cell 1 moves there and nothing comes back in exchange.
    board.getFunction(11)(std::vector<CommandArgument>{0, 1, 0.2, true});
    run(0.3);
    EXPECT_EQ(board.getChipByIndex(1), nullptr);
    EXPECT_EQ(middle->x(), 0);
}

TEST_F(BoardTest, CanMoveNeedsAPlainFreeCellAndAMovableChip) {
    U cells = {kPlain, kWall, kPlain, kPlain};
    // Each refusal has one cause: cell 1 is a wall, chip 2 has a block counter of 1, and chip 3 is
    // of special type 24, which is stored from bit 5 up.
    U chips = {1, 1, BitwiseMasks::setChipBlockCounter(1, 1), 24u << 5};
    Board& board = make(4, 1, cells, chips);
    EXPECT_TRUE(board.canMove(0));
    EXPECT_FALSE(board.canMove(1));
    EXPECT_FALSE(board.canMove(2));
    EXPECT_FALSE(board.canMove(3));
    // Indexes just outside the board, -1 and 4, are answered with false and not with an error.
    EXPECT_FALSE(board.canMove(-1));
    EXPECT_FALSE(board.canMove(4));
}

TEST_F(BoardTest, TheHighlightFollowsThePickedCell) {
    Board& board = make(3, 3, filled(9, kPlain), filled(9, 1));
    board.getFunction(14)(std::vector<CommandArgument>{false, 3}); // not shown: nothing
    EXPECT_FALSE(board.highlightShown());
    board.getFunction(14)(std::vector<CommandArgument>{true, 4});
    ASSERT_TRUE(board.highlightShown());
    // The highlight is the last child, so it is drawn over all the board's layers. Its x follows
    // the column: 4 % 3 gives 70 and, for the next pick, 8 % 3 gives 140.
    EXPECT_EQ(board.getChildAt(board.numChildren() - 1), board.take().get());
    EXPECT_EQ(board.take()->pivotX(), -70);
    EXPECT_EQ(board.take()->x(), 70);
    board.getFunction(14)(std::vector<CommandArgument>{true, 8});
    EXPECT_EQ(board.take()->x(), 140);
    // Hiding works whatever index is passed: the highlight stands on cell 8 while the call names
    // 0. The object is kept and merely loses its parent.
    board.getFunction(14)(std::vector<CommandArgument>{false, 0});
    EXPECT_FALSE(board.highlightShown());
    EXPECT_EQ(board.take()->parent(), nullptr);
}

TEST_F(BoardTest, ViewlessTargetsAndOutOfRangeIndexesDoNothing) {
    U chips = filled(4, 1);
    chips[2] = 0;
    Board& board = make(2, 2, filled(4, kPlain), chips);
    // On this 2 x 2 board index 2 is valid but has no chip, while 99, -1 and -3 lie outside. The
    // path from 0 to 99 starts at a real chip, which must stay where it is.
    for (auto [id, args] : std::vector<std::pair<std::uint32_t, std::vector<CommandArgument>>>{
             {0, {2}}, {3, {2, 1}}, {21, {2, 1}}, {15, {2}}, {16, {2}}, {16, {99}}, {17, {-3}},
             {13, {I{2, 3}}}, {13, {I{0, 99}}}, {1, {99, 1, 0, false, nullptr}}, {19, {-1, 2}}}) {
        EXPECT_NO_THROW(board.getFunction(id)(args)) << id;
    }
    EXPECT_EQ(board.chipsInMove(), 0);
    EXPECT_EQ(board.getChipByIndex(0)->data(), 1u);
}

} // namespace
} // namespace wsp
