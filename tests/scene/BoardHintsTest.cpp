#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "scene/BoardFixture.h"
#include "scene/ChipView.h"

namespace wsp {
namespace {

using U = std::vector<std::uint32_t>;
using I = std::vector<std::int32_t>;
using VV = std::vector<std::vector<std::int32_t>>;

// A 5 x 3 board full of chips, hints over lists shaped as the engine's setFigures record.
class BoardHintsTest : public ::testing::Test, public test::BoardFixture {
protected:
    void SetUp() override {
        make(5, 3, U(15, 1), U(15, 1));
        view->setFigureHint([this](const I& list, std::int32_t at) {
            outlined.push_back(list[static_cast<std::size_t>(at)]);
        });
    }
    void figures(I moves, VV shapes, VV pairs, VV specials, I goals) {
        call(20, {moves, shapes, pairs, specials, goals});
    }
    // The mover of the hint chosen for each random value.
    std::int32_t hintFor(double random) {
        randomValue = random;
        call(6, {});
        view->showFigure();
        return view->fakeSwap1();
    }

    I outlined;
};

// Records: 0 [0,1,2,3,-1] shape; 5 [5,6,7,8,-1] shape; 10 [10,11,-1] colour-bomb pair.
const I kMoves = {0, 1, 2, 3, -1, 5, 6, 7, 8, -1, 10, 11, -1};

TEST_F(BoardHintsTest, AColourBombPairWinsAndGlowsWithoutOutline) {
    figures(kMoves, {{}, {0, 5}, {}, {}}, {{10}, {}, {}, {}}, {{}, {}, {}}, {});
    EXPECT_EQ(hintFor(0.9), 10);
    EXPECT_EQ(view->fakeSwap2(), 11);
    EXPECT_EQ(view->figure(), (I{10, 11}));
    EXPECT_TRUE(view->getChipByIndex(10)->hintShown());
    EXPECT_TRUE(view->getChipByIndex(11)->hintShown());
    EXPECT_TRUE(outlined.empty());
}

TEST_F(BoardHintsTest, AGroupsFirstGoalRecordShowsEveryTime) {
    figures(kMoves, {{}, {0, 5}, {}, {}}, {{}, {}, {}, {}}, {{}, {}, {}}, {5});
    for (double r : {0.0, 0.3, 0.6, 0.99}) EXPECT_EQ(hintFor(r), 5) << r;
    // A shape record: only the mover glows, the target is outlined.
    EXPECT_EQ(view->figure(), (I{5}));
    EXPECT_FALSE(view->getChipByIndex(6)->hintShown());
    EXPECT_EQ(outlined.back(), 6);
    // Without goal moves the group's record follows the random source.
    figures(kMoves, {{}, {0, 5}, {}, {}}, {{}, {}, {}, {}}, {{}, {}, {}}, {});
    EXPECT_EQ(hintFor(0.2), 0);
    EXPECT_EQ(hintFor(0.7), 5);
}

TEST_F(BoardHintsTest, OnlyGoalMovesShowWhenOnlyPlainMatchesRemain) {
    figures(kMoves, {{}, {}, {}, {}}, {{}, {}, {}, {}}, {{}, {}, {}}, {5, 10});
    std::map<std::int32_t, int> shown;
    for (int k = 0; k < 20; ++k) ++shown[hintFor(k / 20.0)];
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[5], 10);
    EXPECT_EQ(shown[10], 10);
}

TEST_F(BoardHintsTest, ALongerRecordIsChosenByItsLength) {
    // Fifteen entries: records of 5, 3, 3 and 4 entries; the first one has 5 of 15 chances.
    const I moves = {0, 1, 2, 3, -1, 5, 6, -1, 10, 11, -1, 12, 13, 14, -1};
    ASSERT_EQ(moves.size(), 15u);
    figures(moves, {{}, {}, {}, {}}, {{}, {}, {}, {}}, {{}, {}, {}}, {});
    int first = 0;
    for (int k = 0; k < 15; ++k) first += hintFor((k + 0.5) / 15) == 0 ? 1 : 0;
    EXPECT_EQ(first, 5);
}

TEST_F(BoardHintsTest, ThreeNudgesEndExactlyOnTheCells) {
    const auto a = view->getChipByIndex(6), b = view->getChipByIndex(7);
    view->fakeSwapChips(6, 7);
    run(0.25);
    // Three eighths of a cell towards each other at the middle of a nudge.
    EXPECT_NEAR(a->x(), 70 + 0.375 * 70, 2.0);
    EXPECT_NEAR(b->x(), 140 - 0.375 * 70, 2.0);
    run(1.3);
    EXPECT_EQ(a->x(), 70);
    EXPECT_EQ(a->y(), 70);
    EXPECT_EQ(b->x(), 140);
    EXPECT_EQ(view->fakeSwap1(), 6);
    // Stopped half-way, cancelFakeSwap puts both back.
    view->fakeSwapChips(6, 7);
    run(0.2);
    view->hideFigure();
    view->cancelFakeSwap();
    EXPECT_EQ(a->x(), 70);
    EXPECT_EQ(b->x(), 140);
    EXPECT_EQ(view->fakeSwap1(), -1);
}

TEST_F(BoardHintsTest, ARestrictionHidesTheHintAndKeepsNewOnesAway) {
    figures(kMoves, {{}, {0}, {}, {}}, {{}, {}, {}, {}}, {{}, {}, {}}, {});
    EXPECT_EQ(hintFor(0), 0);
    view->setAvailableShowFigure(false);
    EXPECT_TRUE(view->figure().empty());
    EXPECT_EQ(view->fakeSwap1(), -1);
    EXPECT_EQ(hintFor(0), -1);
    EXPECT_FALSE(view->getChipByIndex(0)->hintShown() && view->figure().size() > 0);
    view->setAvailableShowFigure(true);
    EXPECT_EQ(hintFor(0), 0);
}

TEST_F(BoardHintsTest, BadListsShowNoHint) {
    // Before any lists, a record past the list's end, and a record naming an empty cell.
    EXPECT_EQ(hintFor(0), -1);
    figures({0, 1}, {{}, {0}, {}, {}}, {{}, {}, {}, {}}, {{}, {}, {}}, {});
    EXPECT_EQ(hintFor(0), -1);
    call(16, {1});
    figures({0, 1, -1}, {}, {}, {}, {});
    EXPECT_EQ(hintFor(0), -1);
    EXPECT_TRUE(view->figure().empty());
    // Missing groups count as empty: a null-less short record still works.
    call(20, {I{3, 4, -1}, VV{}, VV{}, VV{}, I{}});
    EXPECT_EQ(hintFor(0), 3);
}

} // namespace
} // namespace wsp
