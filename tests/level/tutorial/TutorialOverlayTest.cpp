/*
 * Checks the geometry and touch handling of the tutorial overlay on objects built directly,
 * without running a tutorial. The tests cover the stages a highlight goes through: a board mask
 * becomes a rectangle, the rectangle becomes a hole in the dimmer, and the hole decides which
 * touches reach the board. Bubble placement, the touch proxy and the hand are checked apart from
 * that path. Most tests walk a table of cases and use SCOPED_TRACE, so a failure names its case.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/BaseController.h"
#include "level/IGameScene.h"
#include "level/tutorial/TutorialFixture.h"
#include "level/tutorial/overlay/HandContainer.h"
#include "level/tutorial/overlay/TutorialComponentController.h"
#include "level/tutorial/overlay/TutorialComponentViewer.h"
#include "level/tutorial/overlay/TutorialMesh.h"
#include "level/tutorial/overlay/VirtualDisplayObject.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"

namespace wsp {
namespace {

using test::BoardScene;

// Cells run row by row from 0, so the default 81 is a 9 by 9 board and index 21 is row 2, column
// 3. Each index must be below the length, because the write is not range checked. With no indices
// the result is 81 zeros, which is a different input from an empty string.
std::string maskOf(std::initializer_list<int> ones, int length = 81) {
    std::string mask(static_cast<std::size_t>(length), '0');
    for (int i : ones) mask[static_cast<std::size_t>(i)] = '1';
    return mask;
}

// Cells 21 and 32 are row 2, column 3 and row 3, column 5, so the block is 3 by 2 cells: 210 by
// 140 at (310, 180) with the board offset added. Cells 26 and 36 are the top-right and bottom-left
// corners, so the columns must be put in order before the width is taken.
TEST(TutorialOverlayGeometry, TheMaskGivesTheBlockBetweenItsFirstAndLastCell) {
    const BoardScene scene(9, 100, 40);
    struct Case {
        const char* name;
        std::optional<std::string> mask;
        std::optional<Rectangle> expected;
    } cases[] = {
        {"21 to 32 on 9 wide", maskOf({21, 32}), Rectangle{100 + 3 * 70, 40 + 2 * 70, 210, 140}},
        {"one cell", maskOf({40}), Rectangle{100 + 4 * 70, 40 + 4 * 70, 70, 70}},
        {"corners given bottom-left first", maskOf({26, 36}), Rectangle{100, 40 + 2 * 70, 630, 210}},
        {"no 1", maskOf({}), std::nullopt},
        {"empty", std::string(), std::nullopt},
        {"missing", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = TutorialComponentController::rectangleFromMask(c.mask, &scene);
        // Stops the test before the dereferences below when only one side has a rectangle. When
        // both are empty, the case is already complete.
        ASSERT_EQ(r.has_value(), c.expected.has_value());
        if (!r) continue;
        EXPECT_EQ(r->x, c.expected->x);
        EXPECT_EQ(r->y, c.expected->y);
        EXPECT_EQ(r->width, c.expected->width);
        EXPECT_EQ(r->height, c.expected->height);
    }
    EXPECT_FALSE(TutorialComponentController::rectangleFromMask(maskOf({3}), nullptr)) << "no scene, no rectangle";
}

// A hole 12 wide is widened to 20. 1000 + 70 passes 1024, so x becomes 954, and 620 + 70 passes
// 650, so y becomes 580. The left edge has no such correction, and -30 is kept.
TEST(TutorialOverlayGeometry, TheDimmerHoleWidensMovesInsideAndIsNotRedrawn) {
    struct Case {
        const char* name;
        Rectangle given;
        Rectangle hole;
    } cases[] = {
        {"12 wide grows to 20 to the right", {300, 200, 12, 70}, {300, 200, 20, 70}},
        {"past the right edge moves left", {1000, 100, 70, 70}, {954, 100, 70, 70}},
        {"past the bottom moves up", {100, 620, 70, 70}, {100, 580, 70, 70}},
        {"left of the screen stays", {-30, 100, 70, 70}, {-30, 100, 70, 70}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialMesh mesh;
        mesh.draw(1024, 650, c.given);
        EXPECT_EQ(mesh.numVertices(), 28);
        EXPECT_EQ(mesh.numIndices(), 84);
        EXPECT_EQ(mesh.field().x, c.hole.x);
        EXPECT_EQ(mesh.field().y, c.hole.y);
        EXPECT_EQ(mesh.field().width, c.hole.width);
        EXPECT_EQ(mesh.field().height, c.hole.height);
        for (const MeshVertex& v : mesh.vertices()) {
            EXPECT_EQ(v.color, 0x000000u);
            EXPECT_FLOAT_EQ(v.alpha, 0.75f);
        }
        // The second draw gets the given rectangle again, not the adjusted hole, so a case such as
        // 12 widened to 20 must also be recognised as unchanged.
        const int redraws = mesh.redraws();
        mesh.draw(1024, 650, c.given);
        EXPECT_EQ(mesh.redraws(), redraws) << "the same rectangle again does not redraw";
    }
    // Without a highlight there is no hole to cut, so two triangles over 4 corners cover the
    // screen.
    TutorialMesh full;
    full.draw(1024, 650, std::nullopt);
    EXPECT_EQ(full.numVertices(), 4);
    EXPECT_EQ(full.numIndices(), 6);
}

// A touch in the hole goes past the dimmer to the board below; one on the dark part stops there.
TEST(TutorialOverlayGeometry, TouchesInTheHolePassAndOnTheDarkPartStop) {
    auto root = std::make_shared<Sprite>();
    auto board = std::make_shared<Quad>(1024, 650, 0x3366AA);
    auto mesh = std::make_shared<TutorialMesh>();
    root->addChild(board);
    // The dimmer is added after the board and so lies over it; the board is hit only where the
    // dimmer lets the point through.
    root->addChild(mesh);
    mesh->draw(1024, 650, Rectangle{310, 180, 210, 140});
    // The hole spans x 310 to 520 and y 180 to 320. A point 1 inside the left edge passes at
    // mid-height, while (312, 182) is cut off by the corner.
    struct Case {
        Point at;
        DisplayObject* hit;
    } cases[] = {{{400, 250}, board.get()}, {{312, 182}, mesh.get()} /* the rounded corner */, {{311, 250}, board.get()},
                 {{100, 100}, mesh.get()}, {{600, 250}, mesh.get()}, {{400, 330}, mesh.get()}, {{1020, 640}, mesh.get()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
        EXPECT_EQ(root->hitTest(c.at), c.hit);
    }
}

// The shift is applied before clamping, the extra 10 to the right after it: 312 + 900 is clamped
// to 624 and ends at 634. At the bottom limit of 550 the bubble drops 25 more, to 575. Pivot 1
// centres on the highlight, 205 - 200 = 5 across; without a highlight, and for pivot 7, the shifts
// are ignored.
TEST(TutorialOverlayGeometry, TheBubbleIsClampedHangsBelowAndShiftsTenRight) {
    using V = TutorialComponentViewer;
    struct Case {
        const char* name;
        std::uint32_t pivot;
        int shiftX, shiftY;
        std::optional<Rectangle> rect;
        Point expected;
    } cases[] = {
        {"centre", 0, 0, 0, std::nullopt, {(1024 - 400) / 2 + 10, (650 - 100) / 2}},
        {"past the bottom hangs 25 below", 0, 0, 400, std::nullopt, {(1024 - 400) / 2 + 10, 650 - 100 + 25}},
        {"pushed against the right edge still moves 10", 0, 900, 0, std::nullopt, {1024 - 400 + 10, 275}},
        {"left of the screen", 0, -900, -900, std::nullopt, {10, 0}},
        {"centre of the highlight", 1, 0, 30, Rectangle{100, 100, 210, 140}, {5 + 10, 150}},
        {"highlight pivot without one", 1, 50, 50, std::nullopt, {10, 0}},
        {"bottom left", 2, 0, 0, std::nullopt, {10, 650 - 100 + 25}},
        {"other pivots: top left", 7, 30, 30, std::nullopt, {10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Point p = V::placeBubble(c.pivot, 1024, 650, 400, 100, c.shiftX, c.shiftY, c.rect);
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
    }
    // The move is 30 along one axis, with 0 degrees up and 90 to the right. An angle between the
    // axes, such as 45, gives no movement.
    struct Bob {
        int degrees;
        Point to;
    } bobs[] = {{0, {50, 20}}, {180, {50, 80}}, {270, {20, 50}}, {90, {80, 50}}, {45, {50, 50}}};
    for (const Bob& b : bobs) {
        SCOPED_TRACE(b.degrees);
        const Point to = V::bobTarget({50, 50}, b.degrees);
        EXPECT_EQ(to.x, b.to.x);
        EXPECT_EQ(to.y, b.to.y);
    }
}

TEST(TutorialOverlayPieces, TheProxyHandsTouchesToItsTargetAndTheHandIsTurned) {
    auto control = std::make_shared<Quad>(80, 60, 0xFFCC00);
    auto proxy = std::make_shared<VirtualDisplayObject>(control);
    proxy->setPosition(500, 300);
    auto layer = std::make_shared<Sprite>();
    layer->addChild(proxy);
    EXPECT_FALSE(proxy->touchable());
    EXPECT_EQ(layer->hitTest({510, 310}), control.get()) << "the real control is hit through its copy";
    EXPECT_EQ(layer->hitTest({590, 310}), nullptr);
    EXPECT_EQ(proxy->getBounds(layer.get()).width, 80);
    // The test still owns the control here, so the null target comes from dispose and not from the
    // control's end. Bounds can still be asked for afterwards and are 1 wide.
    proxy->dispose();
    EXPECT_EQ(proxy->target(), nullptr);
    EXPECT_EQ(proxy->getBounds(proxy.get()).width, 1);

    HandContainer hand(nullptr);
    // Seven full turns, 14 pi, bring -45 radians to within half a turn of zero.
    EXPECT_NEAR(hand.hand()->rotation(), -45 + 14 * M_PI, 1e-9);
    EXPECT_NEAR(hand.hand()->rotation(), -1.0177, 1e-4);
    EXPECT_FALSE(hand.touchable());
}

} // namespace
} // namespace wsp
