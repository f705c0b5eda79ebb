/*
 * Pins down the board size record and the index and pixel arithmetic built on it. A call to init()
 * derives the area, the width and height multiples and the pixel field from one width and height,
 * at 70 pixels a cell. The geometry helper is built on such a record and works from its current
 * size, so init() has to run before an index means anything. Positions are row-major: index = row
 * * width + column.
 */
#include "board/BoardDataError.h"
#include "board/GamePrototypeConfig.h"
#include "board/MatchBoardGeomUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wsp {
namespace {

TEST(BoardConfig, InitSetsSizeMultiplesAndField)
{
    GamePrototypeConfig config;
    config.init(8, 10);
    EXPECT_EQ(config.FIELD_AREA, 80);
    EXPECT_EQ(config.FIELD_WIDTH_CELLS_3, 24);
    EXPECT_EQ(config.FIELD_WIDTH_CELLS_9, 72);
    EXPECT_EQ(config.FIELD_HEIGHT_CELLS_2, 20);
    // 8 * 70 = 560 wide and 10 * 70 = 700 high.
    EXPECT_EQ(config.GAME_FIELD, (GamePrototypeConfig::Rectangle{0, 0, 560, 700}));
}

TEST(BoardConfig, DefaultsBeforeTheFirstLevel)
{
    const GamePrototypeConfig config;
    EXPECT_EQ(config.GAME_FIELD, (GamePrototypeConfig::Rectangle{0, 0, 630, 630}));
    EXPECT_EQ(config.FIELD_AREA, config.FIELD_WIDTH_CELLS * config.FIELD_HEIGHT_CELLS);
    EXPECT_TRUE(config.SHOW_SMART_HINTS);
    EXPECT_EQ(config.SHUFFLE_LIMIT, 1000);

    ASSERT_EQ(config.targetPoints.size(), 27u);
    EXPECT_EQ(config.targetPoints.count("Target1_type1"), 1u);
    EXPECT_EQ(config.targetPoints.count("Target7_type1"), 1u);
    EXPECT_EQ(config.targetPoints.count("Target22_type22"), 1u);
    EXPECT_EQ(config.targetPoints.count("Target6_type6"), 0u);
}

TEST(BoardConfig, EachBoardKeepsItsOwnSize)
{
    GamePrototypeConfig small;
    GamePrototypeConfig large;
    small.init(5, 6);
    large.init(12, 12);
    EXPECT_EQ(small.FIELD_AREA, 30);
    EXPECT_EQ(large.FIELD_AREA, 144);
}

TEST(BoardConfig, ImpossibleSizesAreRefused)
{
    // 5000 * 5000 is 25,000,000, which still fits in int32_t, so that pair is refused for its size
    // and not because the product overflows.
    const std::vector<std::pair<int32_t, int32_t>> sizes = {{0, 9}, {9, 0}, {-3, 9}, {5000, 5000}};
    for (const auto& [width, height] : sizes) {
        GamePrototypeConfig config;
        EXPECT_THROW(config.init(width, height), BoardDataError) << width << " x " << height;
        // 81 is the default 9 x 9 area, so init() must check both numbers before it writes any
        // field.
        EXPECT_EQ(config.FIELD_AREA, 81) << "a refused size must leave the record as it was";
    }
}

class BoardGeometry : public ::testing::Test {
protected:
    // geom is already constructed, on the default 9 x 9 record, when this body runs. The tests
    // hold only if it reads the size through config at each call: with a width of 9, index 17
    // would be column 8, not 1.
    BoardGeometry() { config.init(8, 10); }
    GamePrototypeConfig config;
    MatchBoardGeomUtils geom{config};
};

TEST_F(BoardGeometry, IndexColumnRowAndPixels)
{
    EXPECT_EQ(geom.indexToIndexedX(17), 1);
    EXPECT_EQ(geom.indexToIndexedY(17), 2);
    EXPECT_EQ(geom.indexedXYtoIndex(1, 2), 17);
    EXPECT_EQ(geom.indexToGlobalX(17), 70);
    EXPECT_EQ(geom.indexToGlobalY(17), 140);
}

TEST_F(BoardGeometry, PixelToColumnAndRow)
{
    struct Case {
        int32_t pixel;
        int32_t column;
    };
    // The division truncates toward zero, so -69 to -1 land in cell 0 and -70 is the first pixel
    // to give -1. Nothing is clamped either: 560 gives column 8 on a board whose last column is 7.
    const Case cases[] = {{0, 0}, {69, 0}, {70, 1}, {139, 1}, {559, 7}, {560, 8}, {-30, 0}, {-69, 0}, {-70, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(geom.globalXtoIndexedX(c.pixel), c.column) << c.pixel;
        EXPECT_EQ(geom.globalYtoIndexedY(c.pixel), c.column) << c.pixel;
    }
}

// Touch code maps pixels through this: just left of or above the board is off the board, not
// column or row 0.
TEST_F(BoardGeometry, PixelOffTheBoardIsNoPosition)
{
    struct Case {
        int32_t x, y, index;
    };
    // The bounds have to be tested on the pixels, before dividing. Unchecked, (560, 0) would
    // become column 8 of row 0, which is index 8, the first cell of row 1.
    const Case cases[] = {{0, 0, 0},     {75, 145, 17}, {559, 699, 79}, {-30, 10, -1},
                          {10, -30, -1}, {-1, -1, -1},  {560, 0, -1},   {0, 700, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(geom.globalXYtoIndex(c.x, c.y), c.index) << c.x << ", " << c.y;
    }
}

TEST_F(BoardGeometry, NeighbourOrders)
{
    const int32_t w = 8;
    const int32_t inner = 3 * w + 4;
    struct Case {
        const char* name;
        int32_t index;
        int32_t mode;
        std::vector<int32_t> expected;
    };
    // The order is left, up, right, down, then up-left, down-left, up-right, down-right.
    // Neighbours off the board are dropped and the rest keep their order.
    const std::vector<Case> cases = {
        {"top-left, four", 0, 1, {1, w}},
        {"top-left, eight", 0, 2, {1, w, w + 1}},
        {"bottom-right, eight", 79, 2, {78, 79 - w, 79 - w - 1}},
        {"top-right, eight", w - 1, 2, {w - 2, 2 * w - 1, 2 * w - 2}},
        {"inner, four", inner, 1, {inner - 1, inner - w, inner + 1, inner + w}},
        {"inner, eight",
         inner,
         2,
         {inner - 1, inner - w, inner + 1, inner + w, inner - w - 1, inner + w - 1, inner - w + 1, inner + w + 1}},
    };
    for (const Case& c : cases) {
        // The same geom serves every case, so each call must replace the previous list and not
        // append to it.
        geom.findNeighboards(c.index, c.mode);
        EXPECT_EQ(geom.neighboards, c.expected) << c.name;
    }
}

TEST(BoardGeometryOneColumn, NeighboursOfANarrowBoardStayInTheColumn)
{
    GamePrototypeConfig config;
    config.init(1, 3);
    MatchBoardGeomUtils geom(config);
    // With a width of 1, index - 1 is both the cell above and the would-be left neighbour. Without
    // a column check 0 and 2 would be listed more than once.
    geom.findNeighboards(1, MatchBoardGeomUtils::SEARCH_MODE_2);
    EXPECT_EQ(geom.neighboards, (std::vector<int32_t>{0, 2}));
}

} // namespace
} // namespace wsp
