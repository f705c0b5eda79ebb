/*
 * Checks where layouts put children, how buttons answer touches and how far a scroll container
 * scrolls. Layout tests build the same group of three quads, call validate() and read positions
 * and sizes only afterwards. Button and scroll tests build touch events by hand and dispatch them
 * on an inner child, so the control reacts to an event that started below it. The expected numbers
 * follow from the quad sizes, gaps, padding and anchors.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/input/TouchEvent.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContainerButton.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LinearLayout.h"
#include "platform/ui/ScrollContainer.h"
#include "platform/ui/TiledLayout.h"

namespace wsp {
namespace {

std::vector<Point> positions(const LayoutGroup& g) {
    std::vector<Point> out;
    for (const auto& c : g.children()) out.push_back({c->x(), c->y()});
    return out;
}

// Three quads of 10x10, 20x5 and 5x15 (the second with a pivot, to show bounds are placed).
std::shared_ptr<LayoutGroup> groupWith(std::shared_ptr<ILayout> layout, double w = 0, double h = 0) {
    auto g = std::make_shared<LayoutGroup>();
    g->addChild(std::make_shared<Quad>(10, 10));
    auto b = std::make_shared<Quad>(20, 5);
    // The bounds now run from x - 10 to x + 10, so a layout that wrote its slot straight into x
    // would be off by 10.
    b->setPivotX(10);
    g->addChild(b);
    g->addChild(std::make_shared<Quad>(5, 15));
    g->setLayout(std::move(layout));
    // A size of 0 leaves that side to the layout: the horizontal case passes 0, 0 and ends up 39
    // by 15.
    g->setSize(w, h);
    return g;
}

TEST(Layouts, PlaceChildrenByTheirBounds) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<ILayout>()> make;
        double w, h;
        std::vector<Point> expected; // child x, y (the second's x includes its pivot of 10)
        Point box;
    };
    // In the flow case the first two children end at 31 and the third would need 37 of 32, so it
    // wraps to y 10 + 3 = 13. Tiles take the largest child width and height, 20 by 15, and centre
    // their child: the first quad sits at ((20 - 10) / 2, (15 - 10) / 2) = (5, 2.5). A width of 45
    // fits two tiles and a gap (42), not three (64).
    const std::vector<Case> cases{
        {"horizontal", [] { auto l = std::make_shared<HorizontalLayout>(); l->gap = 2; return l; }, 0, 0,
         {{0, 0}, {22, 0}, {34, 0}}, {39, 15}},
        {"horizontal_centered", [] {
             // The children span 35 of the 96 left beside the padding, so the row starts at 4 +
             // (96 - 35) / 2 = 34.5. Each child is centred by its own height, the first at (31 -
             // 10) / 2 = 10.5.
             auto l = std::make_shared<HorizontalLayout>();
             l->horizontalAlign = "center"; l->verticalAlign = "middle"; l->paddingLeft = 4;
             return l; }, 100, 31,
         {{34.5, 10.5}, {54.5, 13}, {64.5, 8}}, {100, 31}},
        {"vertical", [] { auto l = std::make_shared<VerticalLayout>(); l->gap = 1; l->horizontalAlign = "right"; return l; },
         0, 0, {{10, 0}, {10, 11}, {15, 17}}, {20, 32}},
        {"flow", [] { auto l = std::make_shared<FlowLayout>(); l->horizontalGap = 1; l->verticalGap = 3; return l; },
         32, 0, {{0, 0}, {21, 0}, {0, 13}}, {32, 28}},
        {"tiled_rows", [] { auto l = std::make_shared<TiledRowsLayout>(); l->horizontalGap = 2; l->verticalGap = 2; return l; },
         45, 0, {{5, 2.5}, {32, 5}, {7.5, 17}}, {45, 32}},
        {"tiled_columns", [] { auto l = std::make_shared<TiledColumnsLayout>(); l->requestedRows = 2; return l; },
         0, 0, {{5, 2.5}, {10, 20}, {27.5, 0}}, {40, 30}},
    };
    for (const Case& c : cases) {
        auto g = groupWith(c.make(), c.w, c.h);
        g->validate();
        EXPECT_EQ(positions(*g), c.expected) << c.name;
        EXPECT_EQ(g->boxWidth(), c.box.x) << c.name;
        EXPECT_EQ(g->boxHeight(), c.box.y) << c.name;
    }
}

TEST(Layouts, AnchorsAndIncludeInLayout) {
    auto g = groupWith(std::make_shared<AnchorLayout>(), 100, 50);
    DisplayObject* a = g->getChildAt(0);
    DisplayObject* b = g->getChildAt(1);
    DisplayObject* c = g->getChildAt(2);
    // Anchors measure from the box edge to the child's bounds: 100 - 5 - 10 = 85 and 50 - 5 - 10 =
    // 35.
    g->setLayoutData(a, Value::object({{"right", 5}, {"bottom", 5}}));
    g->setLayoutData(b, Value::object({{"left", 10}, {"right", 10}, {"verticalCenter", 0}}));
    c->setPosition(7, 7);
    g->setIncludeInLayout(c, false);
    // A left of 0 would pull this child to x 0 if it were laid out, so staying at 7 shows that the
    // exclusion wins.
    g->setLayoutData(c, Value::object({{"left", 0}, {"includeInLayout", false}}));
    g->validate();
    EXPECT_EQ((Point{a->x(), a->y()}), (Point{85, 35}));
    EXPECT_DOUBLE_EQ(b->width(), 80); // stretched between its anchors
    EXPECT_DOUBLE_EQ(b->getBounds(g.get()).x, 10);
    EXPECT_DOUBLE_EQ(b->getBounds(g.get()).y, 22.5);
    EXPECT_EQ((Point{c->x(), c->y()}), (Point{7, 7})); // left alone

    // Data of a removed child is forgotten.
    auto keep = g->removeChild(c);
    g->validate();
    EXPECT_TRUE(g->layoutData(c).isNull());

    // Also when the child that left is already destroyed: its address is never followed.
    g->setLayoutData(b, Value::object({{"left", 1}}));
    // The returned pointer is dropped and nothing else owns the quad, so b dangles from here on
    // and must not be used.
    g->removeChild(b);
    g->validate();
    EXPECT_EQ(g->numChildren(), 1);
}

void touch(DisplayObject& target, TouchPhase phase, double x, double y) {
    Touch t;
    t.phase = phase;
    t.globalX = x;
    t.globalY = y;
    t.target = &target;
    TouchEvent e({t});
    target.dispatchEvent(e);
}

TEST(Buttons, TriggerOnReleaseInsideOnlyWhenEnabled) {
    struct Case {
        const char* name;
        bool enabled;
        double releaseX;
        int triggered;
    };
    for (const Case& c : {Case{"inside", true, 20, 1}, Case{"outside", true, 200, 0}, Case{"disabled", false, 20, 0}}) {
        auto stage = std::make_shared<Stage>(300, 100);
        auto button = std::make_shared<ContainerButton>();
        button->group().addChild(std::make_shared<Quad>(40, 20));
        stage->addChild(button);
        button->setEnabled(c.enabled);
        int triggered = 0;
        button->addEventListener(Button::TRIGGERED, [&](const Event&) { ++triggered; });
        // The quad covers x 0 to 40, so a release at 20 is inside and one at 200 is outside,
        // though still on the stage.
        touch(*button->group().getChildAt(0), TouchPhase::Began, 10, 10);
        EXPECT_EQ(button->isPressed(), c.enabled) << c.name;
        touch(*button->group().getChildAt(0), TouchPhase::Ended, c.releaseX, 10);
        EXPECT_EQ(triggered, c.triggered) << c.name;
        EXPECT_FALSE(button->isPressed()) << c.name;
        EXPECT_EQ(button->alpha(), 1.0) << c.name; // disabled buttons stay opaque
    }
}

TEST(ScrollContainers, DragScrollsWithinTheContent) {
    auto stage = std::make_shared<Stage>(300, 300);
    auto scroll = std::make_shared<ScrollContainer>();
    auto v = std::make_shared<VerticalLayout>();
    scroll->setLayout(v);
    scroll->setSize(50, 40);
    for (int i = 0; i < 5; ++i) scroll->addChild(std::make_shared<Quad>(50, 20)); // 100 px of content
    stage->addChild(scroll);
    scroll->validate();
    // 100 of content in a view of 40 leaves 60 to scroll.
    EXPECT_EQ(scroll->maxVerticalScroll(), 60);
    Touch t;
    t.target = scroll->getChildAt(0);
    auto drag = [&](TouchPhase phase, double y, double prevY) {
        t.phase = phase;
        t.globalY = y;
        t.previousGlobalY = prevY;
        TouchEvent e({t});
        scroll->getChildAt(0)->dispatchEvent(e);
    };
    drag(TouchPhase::Began, 30, 30);
    // Moving the finger up by 25 scrolls down by 25, which shifts the first child to y -25.
    drag(TouchPhase::Moved, 5, 30);
    EXPECT_EQ(scroll->verticalScrollPosition(), 25);
    EXPECT_EQ(scroll->getChildAt(0)->y(), -25);
    // Another 205 would make 230, so the position stops at 60.
    drag(TouchPhase::Moved, -200, 5); // clamped at the end
    EXPECT_EQ(scroll->verticalScrollPosition(), 60);
    drag(TouchPhase::Ended, -200, -200);
    scroll->scrollTo(0, -10);
    EXPECT_EQ(scroll->verticalScrollPosition(), 0);
    EXPECT_EQ(scroll->getChildAt(4)->y(), 80);
}

} // namespace
} // namespace wsp
