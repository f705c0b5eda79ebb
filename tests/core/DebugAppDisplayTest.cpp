/*
 * Checks two on-screen debugging aids on a small stage: a text overlay that a tap copies and
 * clears, and an inspector that lists or outlines the objects on the stage. Input is simulated by
 * dispatching key, wheel, touch and frame events, and time moves only when a test advances the
 * scheduler. Keys choose the current display, the display builds an overlay and perhaps outlines,
 * and the wheel and clicks then act on those outlines. Walking through outlines moves and hides
 * the real objects, so switching the display off has to restore them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/DebugAppDisplay.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/native/Clipboard.h"
#include "platform/ui/Button.h"

namespace wsp {
namespace {

TEST(DebugAppDisplay, TextsGoOnLinesOnTopAndATapCopiesThemAndClears) {
    auto stage = std::make_shared<Stage>(1024, 650);
    auto clipboard = std::make_shared<Clipboard>();
    DebugAppDisplay overlay(*stage, nullptr, clipboard);
    overlay.showNativeText("first");
    stage->addChild(std::make_shared<Quad>(10, 10));
    overlay.showNativeText("second");
    // Each text ends with a newline. The overlay existed before the quad was added, so the second
    // text also has to lift it back to the last child, which is drawn on top.
    EXPECT_EQ(overlay.text(), "first\nsecond\n");
    ASSERT_TRUE(overlay.overlay());
    EXPECT_EQ(stage->getChildAt(stage->numChildren() - 1), overlay.overlay().get()) << "kept above what came later";

    overlay.overlay()->dispatchEventWith(Button::TRIGGERED);
    EXPECT_EQ(clipboard->getText(), "first\nsecond\n");
    EXPECT_EQ(overlay.overlay(), nullptr);
    EXPECT_EQ(stage->numChildren(), 1);

    // The next text starts a new overlay; without add it replaces what is shown.
    overlay.showNativeText("third");
    overlay.showNativeText("fourth", nullptr, false);
    EXPECT_EQ(overlay.text(), "fourth\n");
}

} // namespace
} // namespace wsp

// ---- The display inspector ----

#include <string>
#include <vector>

#include "core/ApplicationServices.h"
#include "core/IDebugDisplayElement.h"
#include "core/VisualDisplayHelper.h"
#include "platform/anim/Scheduler.h"
#include "platform/app/Runtime.h"
#include "platform/display/Sprite.h"
#include "platform/input/TouchEvent.h"
#include "platform/text/TextField.h"

namespace wsp {
namespace {

class Labelled : public Sprite, public IDebugDisplayElement {
public:
    std::string debugText() const override { return said; }
    std::string said = "hello";
};

// A stage with a window (its names hold "dialog"), a layer inside it, an object outside any
// window, a debug element and an invisible one.
struct InspectorFixture {
    InspectorFixture() {
        app.stage = stage.get();
        app.scheduler = &scheduler;
        window->setName("dialog_shop");
        window->setPosition(100, 120);
        button->setName("buy");
        button->setPosition(20, 30);
        layer->setName("fx_layer");
        hidden->setName("hint");
        hidden->setVisible(false);
        hidden->setPosition(5, 300);
        element->setName("counter");
        element->addChild(std::make_shared<Quad>(40, 20));
        window->addChild(button);
        window->addChild(layer);
        window->addChild(hidden);
        window->addChild(element);
        loose->setName("background");
        stage->addChild(loose);
        stage->addChild(window);
        inspector = DebugAppDisplay::inspector(app, nullptr);
    }
    void key(int code, bool ctrl = true, bool shift = true, bool alt = false) {
        stage->dispatchEventWith(Runtime::KEY_DOWN, false,
                                 Value::object({{"keyCode", code}, {"ctrlKey", ctrl}, {"shiftKey", shift}, {"altKey", alt}}));
    }
    // A positive deltaY steps to a lower outline index, a negative one to a higher.
    void wheel(double deltaY, bool shift = false, bool alt = false) {
        stage->dispatchEventWith(Runtime::MOUSE_WHEEL, false,
                                 Value::object({{"deltaX", 0}, {"deltaY", deltaY}, {"shiftKey", shift}, {"altKey", alt}}));
    }
    std::vector<std::string> outlined() const {
        std::vector<std::string> names;
        for (const auto& o : inspector->outlines()) names.push_back(o->target().name());
        return names;
    }
    // Counts by name among the stage's direct children, so an old overlay left behind shows up as
    // 2.
    int overlays() const {
        int n = 0;
        for (int i = 0; i < stage->numChildren(); ++i) n += stage->getChildAt(i)->name() == DebugAppDisplay::OVERLAY_NAME;
        return n;
    }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>(1024, 650);
    Scheduler scheduler;
    ApplicationServices app;
    std::shared_ptr<Sprite> window = std::make_shared<Sprite>();
    std::shared_ptr<Quad> button = std::make_shared<Quad>(60, 30);
    std::shared_ptr<Sprite> layer = std::make_shared<Sprite>();
    std::shared_ptr<Quad> hidden = std::make_shared<Quad>(10, 10);
    std::shared_ptr<Labelled> element = std::make_shared<Labelled>();
    std::shared_ptr<Quad> loose = std::make_shared<Quad>(1024, 650);
    std::shared_ptr<DebugAppDisplay> inspector;
};

constexpr int A = 'a', S = 's', R = 'r', I = 'i', G = 'g';
constexpr int LSHIFT = 0x400000E1;

TEST(DisplayInspector, CtrlShiftKeysSwitchDisplaysOnAndOff) {
    struct Press {
        int code;
        bool ctrl = true, shift = true, alt = false;
    };
    struct Case {
        const char* name;
        std::vector<Press> presses;
        // -1 stands for no display.
        int current;
        bool overlay;
        std::vector<std::string> outlined;
        bool onlyUI, onlyIdeb, scheduled;
    };
    // The window filter leaves out background, which is outside the dialog, and fx_layer, although
    // it is inside. The last, empty name is the quad in the debug element.
    const std::vector<std::string> windows = {"dialog_shop", "buy", "hint", "counter", ""};
    const std::vector<std::string> all = {"background", "dialog_shop", "buy", "fx_layer", "hint", "counter", ""};
    // A second press of the same key switches its display off, and another key replaces it. The
    // filters outlive the display: after A and A onlyUI is still true, and S after A keeps it
    // while setting onlyIdeb, which a following A clears again. Alt with A outlines without the
    // window filter.
    const std::vector<Case> cases = {
        {"A outlines the windows", {{A}}, DebugAppDisplay::EVERYTHING_VISUAL, true, windows, true, false, false},
        {"Alt+A outlines everything", {{A, true, true, true}}, DebugAppDisplay::EVERYTHING_VISUAL, true, all, false, false, false},
        {"A twice switches it off", {{A}, {A}}, -1, false, {}, true, false, false},
        {"S outlines the debug elements", {{S}}, DebugAppDisplay::IDEBDISPLAY_VISUAL, true, {"counter"}, false, true, false},
        {"S keeps A's window filter", {{A}, {S}}, DebugAppDisplay::IDEBDISPLAY_VISUAL, true, {"counter"}, true, true, false},
        {"A after S clears the debug filter", {{S}, {A}}, DebugAppDisplay::EVERYTHING_VISUAL, true, windows, true, false, false},
        {"A then R lists instead", {{A}, {R}}, DebugAppDisplay::EVERYTHING, true, {}, true, false, false},
        {"I joins the scheduler", {{I}}, DebugAppDisplay::CUSTOM_INFO_BY_KEY, true, {}, false, false, true},
        {"I then A leaves it", {{I}, {A}}, DebugAppDisplay::EVERYTHING_VISUAL, true, windows, true, false, false},
        {"G shows an empty overlay", {{G}}, DebugAppDisplay::DIALOGS, true, {}, false, false, false},
        {"G twice removes it", {{G}, {G}}, -1, false, {}, false, false, false},
        {"Shift itself is no display", {{LSHIFT}}, -1, false, {}, false, false, false},
        {"a letter without Ctrl is typing", {{A, false, true}}, -1, false, {}, false, false, false},
        {"a letter without Shift is typing", {{A, true, false}}, -1, false, {}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InspectorFixture f;
        // The element's child quad has no name.
        for (const Press& p : c.presses) f.key(p.code, p.ctrl, p.shift, p.alt);
        EXPECT_EQ(f.inspector->currentDisplayKey(), c.current);
        EXPECT_EQ(f.overlays(), c.overlay ? 1 : 0);
        EXPECT_EQ(f.outlined(), c.outlined);
        EXPECT_EQ(f.inspector->onlyUIComponents(), c.onlyUI);
        EXPECT_EQ(f.inspector->onlyIdebDisplay(), c.onlyIdeb);
        EXPECT_EQ(f.inspector->inScheduler(), c.scheduled);
        EXPECT_EQ(f.inspector->recieveCustomInfo, c.scheduled);
        // The wheel moves between outlines, so it is listened to just while there are some.
        EXPECT_EQ(f.inspector->listeningToWheel(), !c.outlined.empty());
        if (c.overlay) {
            EXPECT_EQ(f.stage->getChildAt(f.stage->numChildren() - 1)->name(), DebugAppDisplay::OVERLAY_NAME) << "on top";
        }
    }
}

TEST(DisplayInspector, TheListingAndTheLabelsNameEachObject) {
    InspectorFixture f;
    f.key(R);
    const auto& overlay = f.inspector->displayOverlay();
    ASSERT_TRUE(overlay);
    const auto* field = dynamic_cast<const TextField*>(overlay->getChildAt(1));
    ASSERT_NE(field, nullptr);
    // Children of an invisible container would be left out; the hint is a plain invisible object.
    EXPECT_EQ(field->text(), "      [object Quad] background\n"
                             "      [object Sprite] dialog_shop\n"
                             "            [object Quad] buy\n"
                             "            [object Sprite] fx_layer\n"
                             "            [object Quad] hint INVISIBLE\n"
                             "            [object Labelled] counter hello\n"
                             "                  [object Quad] \n");
    f.window->setVisible(false);
    // The first press removes the listing and the second draws a new one, because a listing stays
    // as it was drawn. The 5 counts what is below the window at any depth: its four children and
    // the element's quad.
    f.key(R);
    f.key(R);
    EXPECT_EQ(dynamic_cast<const TextField*>(f.inspector->displayOverlay()->getChildAt(1))->text(),
              "      [object Quad] background\n      [object Sprite] dialog_shop INVISIBLE(+5)\n");
    f.window->setVisible(true);

    f.key(A);
    // With the window filter on, the outlines are 0 dialog_shop, 1 buy, 2 hint, 3 counter and 4
    // the element's quad. The reference is kept through the digit keys, which change the labels of
    // the same outlines.
    const VisualDisplayHelper& buy = *f.inspector->outlines()[1];
    EXPECT_EQ(buy.label(), "x:120,y:150  [object Quad] buy");
    EXPECT_EQ(buy.rectangle().width, 60);
    EXPECT_EQ(buy.parent(), f.inspector->outlines()[0].get());
    EXPECT_EQ(f.inspector->outlines()[4]->parent(), f.inspector->outlines()[3].get()) << "the element's quad";
    // Scale 1.5 turns 60 by 30 into 90 by 45, and x is shown with one decimal, 20.25 as 20.2.
    f.button->setScale(1.5);
    f.button->setX(20.25);
    const struct {
        int digit;
        const char* label;
    } digits[] = {{'1', "[object Quad] buy  scale: 1.5, size:(90,45)"},
                  {'2', "[object Quad] buy  x: 20.2, y: 30"},
                  {'3', "[object Quad] buy touchable true, alpha1, visible: true"},
                  {'0', "[object Quad] buy"}};
    for (const auto& d : digits) {
        f.key(d.digit, false, false);
        EXPECT_EQ(buy.label(), d.label);
    }
}

TEST(DisplayInspector, LabelsStayOnTheStage) {
    struct Case {
        const char* name;
        double x, y;
        double labelX, labelY;
    };
    // Without a font the label is a single pixel: it sits just above the rectangle unless moved.
    const Case cases[] = {{"above the rectangle", 300, 200, 300, 199},
                          {"near the top: at the stage's top", 300, 39, 300, 0},
                          {"at the bottom: 40 up", 300, 650, 300, 610},
                          {"left of the screen: at its edge", -50, 200, 0, 199},
                          {"past the right edge: 10 before it", 1030, 200, 1013, 199}};
    // A rectangle top of 200 less the label's height of 1 gives 199. On the right the limit is
    // 1024 - 10 - 1 = 1013, the stage width less the margin and the label's width.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage stage(1024, 650);
        auto quad = std::make_shared<Quad>(20, 20);
        quad->setPosition(c.x, c.y);
        stage.addChild(quad);
        Sprite overlay;
        VisualDisplayHelper outline(*quad, "[object Quad] ", nullptr, nullptr);
        outline.draw(overlay, stage);
        const DisplayObject& label = *outline.sprite()->getChildAt(outline.sprite()->numChildren() - 1);
        // The label's position is relative to the outline's sprite, so the two are added to get
        // the place on the stage; the overlay itself is at 0, 0.
        EXPECT_EQ(outline.sprite()->x() + label.x(), c.labelX);
        EXPECT_EQ(outline.sprite()->y() + label.y(), c.labelY);
    }
}

TEST(DisplayInspector, SwitchingOutlinesOffPutsEveryObjectBack) {
    InspectorFixture f;
    f.key(A, true, true, true); // every object
    ASSERT_EQ(f.inspector->outlines().size(), 7u);
    EXPECT_EQ(f.inspector->currentDisplayIndex(), 6);
    // Walk back to the window: everything after it is pushed out of the way.
    for (int i = 0; i < 4; ++i) f.wheel(1);
    // The walk began at the last outline, and 6 - 4 = 2 is buy. The objects after it move up by
    // 3000, hint from 300 to -2700, while buy itself stays at 30.
    EXPECT_EQ(f.inspector->currentDisplayIndex(), 2);
    // The objects are moved over time, so their positions are checked after the scheduler has run
    // the tweens to the end.
    f.scheduler.advanceTime(1.0);
    EXPECT_EQ(f.button->y(), 30);
    EXPECT_EQ(f.layer->y(), -3000);
    EXPECT_EQ(f.hidden->y(), 300 - 3000);
    EXPECT_FALSE(f.hidden->visible());
    EXPECT_TRUE(f.inspector->outlines()[2]->onTop());

    // A click on the button's outline hides every other outline and its target but its parents'.
    VisualDisplayHelper& buy = *f.inspector->outlines()[2];
    TouchEvent click({Touch{0, TouchPhase::Ended, 0, 0, 0, 0, 1, 0, buy.sprite()->getChildAt(1)}});
    buy.sprite()->getChildAt(1)->dispatchEvent(click);
    EXPECT_TRUE(buy.selected);
    EXPECT_FALSE(f.loose->visible());
    EXPECT_FALSE(f.element->visible());
    // The window has to stay visible, or the button inside it would vanish with it.
    EXPECT_TRUE(f.window->visible());
    EXPECT_TRUE(f.button->visible());

    f.wheel(-1); // mid-tween when switched off
    f.scheduler.advanceTime(0.1);
    // Plain A is the same display key as Alt+A, so this press switches off instead of applying the
    // window filter.
    f.key(A);
    EXPECT_EQ(f.inspector->currentDisplayKey(), -1);
    // Time runs on after the switch-off, so a tween left alive would move an object away from its
    // restored place.
    f.scheduler.advanceTime(1.0);
    // The original values from the fixture. hint goes back to 300 and stays invisible: each object
    // gets its own earlier state, not a common default.
    const struct {
        const DisplayObject* object;
        double y;
        bool visible;
    } back[] = {{f.loose.get(), 0, true}, {f.window.get(), 120, true}, {f.button.get(), 30, true},
                {f.layer.get(), 0, true}, {f.hidden.get(), 300, false}, {f.element.get(), 0, true}};
    for (const auto& b : back) {
        SCOPED_TRACE(b.object->name());
        EXPECT_EQ(b.object->y(), b.y);
        EXPECT_EQ(b.object->visible(), b.visible);
    }
    EXPECT_EQ(f.overlays(), 0);
    EXPECT_FALSE(f.inspector->listeningToWheel());
}

TEST(DisplayInspector, TheWheelStepsOverRunsOfSiblingsWithShift) {
    // A window of 20 buttons: outline 0 is the window, 1..20 its buttons.
    InspectorFixture f;
    // Clears the fixture's objects so that the outlines come from the new window and its buttons
    // alone.
    f.stage->removeChildren();
    auto window = std::make_shared<Sprite>();
    window->setName("dialog_list");
    for (int i = 0; i < 20; ++i) window->addChild(std::make_shared<Quad>(10, 10));
    f.stage->addChild(window);
    f.key(A);
    ASSERT_EQ(f.inspector->outlines().size(), 21u);
    struct Case {
        int from;
        double delta;
        bool shift;
        int to;
    };
    // Up is -1; Shift over siblings jumps by the first distance (1, 2, 4, 8, 16) leaving the run,
    // at least 3; the window itself has no parent outline and steps 3.
    const Case cases[] = {{20, 1, false, 19}, {20, -1, false, 20}, {20, 0, false, 20}, {20, 1, true, 4},
                          {5, 1, true, 0},    {3, 1, true, 0},     {1, -1, true, 17}, {0, -1, true, 3},
                          {0, 1, true, 0}};
    // From 20, even 16 lands on 4, still a button, so the longest distance is used. From 5, a step
    // of 4 lands on 1, but 8 would give -3, which is held at 0. From 1 upwards, 16 gives 17. The
    // window at 0 steps 3 upwards to 3, and backwards it stays at 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " by " << c.delta << (c.shift ? " with shift" : ""));
        while (f.inspector->currentDisplayIndex() < c.from) f.wheel(-1);
        while (f.inspector->currentDisplayIndex() > c.from) f.wheel(1);
        f.wheel(c.delta, c.shift);
        EXPECT_EQ(f.inspector->currentDisplayIndex(), c.to);
    }
    // With Alt only outlines near the current one, and parents, stay.
    f.wheel(0, false, true);
    // The last case left the walk at 0, so 14 still counts as near and 18 does not.
    EXPECT_TRUE(f.inspector->outlines()[0]->shown());
    EXPECT_TRUE(f.inspector->outlines()[14]->shown());
    EXPECT_FALSE(f.inspector->outlines()[18]->shown());
    // Outline 0 is the window, so outline 18 belongs to child 17.
    EXPECT_FALSE(window->getChildAt(17)->visible());
}

TEST(DisplayInspector, CustomInfoIsDrawnEachFrameOnlyWhileItsDisplayIsOn) {
    InspectorFixture f;
    f.inspector->recievedInfo.emplace_back("fps", "60");
    f.scheduler.advanceTime(0.1);
    EXPECT_EQ(f.inspector->recievedInfo.size(), 1u) << "not in the scheduler before";
    f.inspector->recievedInfo.clear();

    f.key(I);
    f.inspector->recievedInfo.emplace_back("fps", "60");
    f.inspector->recievedInfo.emplace_back("draws", "12");
    f.scheduler.advanceTime(0.1);
    // A frame takes the waiting pairs, draws them as name, two spaces, value, and empties the list
    // for the next frame.
    EXPECT_TRUE(f.inspector->recievedInfo.empty());
    const auto* field = dynamic_cast<const TextField*>(f.inspector->displayOverlay()->getChildAt(1));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "fps  60\ndraws  12\n");
    EXPECT_EQ(f.overlays(), 1) << "made anew, never piled up";

    f.key(I);
    f.inspector->recievedInfo.emplace_back("fps", "60");
    f.scheduler.advanceTime(0.1);
    EXPECT_EQ(f.inspector->recievedInfo.size(), 1u) << "out of the scheduler after";
    EXPECT_FALSE(f.inspector->recieveCustomInfo);
    EXPECT_EQ(f.overlays(), 0);

    // Nor does another display keep it there: the listing stays as it was drawn.
    f.key(I);
    f.key(R);
    const auto listing = f.inspector->displayOverlay();
    // A redrawn listing would have to show this quad; the unchanged overlay tells that the frame
    // did not rebuild it.
    f.stage->addChild(std::make_shared<Quad>(5, 5));
    f.scheduler.advanceTime(0.1);
    EXPECT_EQ(f.inspector->displayOverlay(), listing);
}

TEST(DisplayInspector, OnePerApplicationAndItsOutlinesOfDebugElementsFollowTheirText) {
    InspectorFixture f;
    EXPECT_EQ(DebugAppDisplay::inspector(f.app, nullptr), f.inspector) << "the second is the first";
    // Only the first listens: one key press, one display.
    f.key(S);
    EXPECT_EQ(f.overlays(), 1);
    ASSERT_EQ(f.inspector->outlines().size(), 1u);
    f.element->said = "42 coins";
    // A frame replaces the whole label with the element's debug text, without the position and
    // name it was made with.
    f.stage->dispatchEventWith(Runtime::ENTER_FRAME);
    EXPECT_EQ(f.inspector->outlines()[0]->label(), "42 coins");
    f.key(S);
    f.element->said = "43 coins";
    f.stage->dispatchEventWith(Runtime::ENTER_FRAME);
    f.key(S);
    // Outlines made anew start with the full label again: the element is at 0, 0 in the window,
    // hence 100, 120.
    EXPECT_EQ(f.inspector->outlines()[0]->label(), "x:100,y:120  [object Labelled] counter 43 coins");

    ApplicationServices bare;
    EXPECT_EQ(DebugAppDisplay::inspector(bare, nullptr), nullptr) << "no stage, no inspector";
}

} // namespace
} // namespace wsp
