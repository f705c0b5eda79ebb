/*
 * Checks a container that shows only the children meeting a visible rectangle, and a counterpart
 * with the same interface that shows them all. Children enter through addCulledChild, and
 * setVisibleRect then decides which of them appear in children(). A child that moves later is
 * placed anew by refresh. Tiles are named by number, so the tests compare names, for the grid
 * against a brute-force answer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/culling/NonCullingSprite.h"
#include "platform/culling/QuadtreeSprite.h"
#include "platform/display/Quad.h"

namespace wsp {
namespace {

std::shared_ptr<Quad> tile(int i, double x, double y, double size = 10) {
    auto q = std::make_shared<Quad>(size, size);
    q->setPosition(x, y);
    q->setName(std::to_string(i));
    return q;
}

std::vector<std::string> shown(const DisplayObjectContainer& c) {
    std::vector<std::string> names;
    for (const auto& child : c.children()) names.push_back(child->name());
    return names;
}

// A grid of 20 x 20 tiles of 10 px every 50 px over a 1000 x 1000 world.
class QuadtreeGrid : public ::testing::Test {
protected:
    // Takes the interface so that both kinds of container can be filled alike. Tile numbers run
    // along the rows: row 18, column 18 is tile 378 at (900, 900).
    void fill(ICullingContainer& c) {
        for (int row = 0; row < 20; ++row) {
            for (int col = 0; col < 20; ++col) c.addCulledChild(tile(row * 20 + col, col * 50, row * 50));
        }
    }
    // Brute force: tiles whose 10 x 10 box meets the rectangle (edges touching count).
    std::set<std::string> expected(const Rectangle& r) {
        std::set<std::string> out;
        for (int row = 0; row < 20; ++row) {
            for (int col = 0; col < 20; ++col) {
                const Rectangle b{col * 50.0, row * 50.0, 10, 10};
                // Both comparisons include equality. The view from 0 to 100 therefore takes
                // columns 0, 1 and 2, the last touching it only with its edge at 100, which makes
                // 9 tiles with the rows.
                if (b.x <= r.right() && b.right() >= r.x && b.y <= r.bottom() && b.bottom() >= r.y) {
                    out.insert(std::to_string(row * 20 + col));
                }
            }
        }
        return out;
    }
};

TEST_F(QuadtreeGrid, ShowsExactlyTheChildrenMeetingTheVisibleRectangle) {
    QuadtreeSprite layer({-20, -20, 1020, 1020});
    fill(layer);
    EXPECT_EQ(layer.numCulledChildren(), 400);
    // The view at (12, 12) ends at 42 and fits in the gap between tiles ending at 10 and starting
    // at 50, so nothing shows. One layer serves all views in turn, so a child left over from the
    // previous view would be noticed.
    const std::vector<Rectangle> views{
        {0, 0, 100, 100}, {5, 5, 1, 1}, {12, 12, 30, 30}, {480, 730, 333, 120}, {-500, -500, 10, 10},
        {900, 900, 2000, 2000}, {-20, -20, 1020, 1020}};
    for (const Rectangle& v : views) {
        layer.setVisibleRect(v);
        const auto names = shown(layer);
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected(v))
            << v.x << "," << v.y << " " << v.width << "x" << v.height;
        // The set above swallows repeats, so a child shown twice is caught only by comparing the
        // sizes.
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "duplicates";
    }
}

TEST_F(QuadtreeGrid, KeepOrderShowsChildrenInInsertionOrderAfterCullingBack) {
    QuadtreeSprite layer({-20, -20, 1020, 1020}, true);
    // Insert in an order unrelated to position, so tree order would differ.
    const std::vector<int> order{399, 0, 210, 21, 1, 20, 398};
    // Turns a tile number back into its grid place: 210 is column 10, row 10, at (500, 500).
    for (int i : order) layer.addCulledChild(tile(i, (i % 20) * 50, (i / 20) * 50));
    layer.setVisibleRect({0, 0, 60, 60});
    EXPECT_EQ(shown(layer), (std::vector<std::string>{"0", "21", "1", "20"}));
    // Leaves only tile 210 shown. Widening the view must then put the others back on both sides of
    // it, not just append them.
    layer.setVisibleRect({500, 500, 10, 10});
    layer.setVisibleRect({-20, -20, 1020, 1020});
    EXPECT_EQ(shown(layer), (std::vector<std::string>{"399", "0", "210", "21", "1", "20", "398"}));
}

TEST_F(QuadtreeGrid, RefreshTakesNewPositionsAndClearEmpties) {
    QuadtreeSprite layer({0, 0, 1000, 1000});
    fill(layer);
    layer.setVisibleRect({0, 0, 20, 20});
    ASSERT_EQ(shown(layer), std::vector<std::string>{"0"});
    // Move tile 399 into view: not shown until refresh.
    auto moved = std::static_pointer_cast<Quad>(layer.getChildAt(0)->shared_from_this());
    // This is tile 0, the one child shown, and it leaves the view.
    moved->setPosition(900, 900);
    // The visible rectangle has not changed, so it is the refresh that makes the tile disappear.
    layer.refresh();
    EXPECT_TRUE(shown(layer).empty());
    layer.setVisibleRect({895, 895, 20, 20});
    EXPECT_EQ(shown(layer).size(), 2u); // tile 0 moved here and tile 378 at (900, 900)
    layer.clearCulled();
    EXPECT_EQ(layer.numCulledChildren(), 0);
    EXPECT_EQ(layer.numChildren(), 0);
}

TEST_F(QuadtreeGrid, ObjectsOutsideTheWorldAreStillCulledByTheirBounds) {
    QuadtreeSprite layer({0, 0, 100, 100});
    layer.addCulledChild(tile(1, -300, -300));
    layer.addCulledChild(tile(2, 5000, 5));
    // Both tiles lie outside the 100 x 100 world, but only tile 2 meets this view. Showing every
    // outsider would fail here, and so would dropping them all.
    layer.setVisibleRect({4990, 0, 50, 50});
    EXPECT_EQ(shown(layer), std::vector<std::string>{"2"});
}

TEST_F(QuadtreeGrid, NonCullingTwinShowsEverythingInOrder) {
    NonCullingSprite layer;
    ICullingContainer& c = layer;
    fill(c);
    // A culling layer would show only tile 0 for this view; here all 400 stay.
    c.setVisibleRect({0, 0, 1, 1});
    c.refresh();
    EXPECT_EQ(c.numCulledChildren(), 400);
    EXPECT_EQ(layer.getChildAt(399)->name(), "399");
    c.clearCulled();
    EXPECT_EQ(layer.numChildren(), 0);
}

} // namespace
} // namespace wsp
