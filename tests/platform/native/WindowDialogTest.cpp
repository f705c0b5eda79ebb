/*
 * Drives the window dialog service through a real stage and touch processor, with no window or
 * font file. DialogHarness builds a stage of a given pixel size, writes the metrics of a small
 * font as JSON and hands both to the service. A test opens an alert, finds its view through
 * topView and answers it with tapOption, which sends a touch from stage units through window
 * pixels to the option's button. The tests then look at the events, the count of open dialogs and
 * the children of the stage.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/input/TouchProcessor.h"
#include "platform/native/WindowDialogService.h"
#include "platform/text/BitmapFont.h"
#include "platform/texture/Texture.h"

namespace wsp {
namespace {

// A stage sized like a window, a font of fixed-width glyphs and taps in window pixels.
struct DialogHarness {
    explicit DialogHarness(int w, int h) : stage(std::make_shared<Stage>()), touches(*stage) {
        stage->fitToWindow(w, h);
        std::string json = R"({"face":"fixed","size":10,"lineHeight":12,"baseline":10,"glyphs":[)";
        for (int c = 32; c < 127; ++c) {
            json += "[" + std::to_string(c) + ",0,0," + (c == 32 ? "0,0" : "8,10") + ",1,1,10]";
            // JSON allows no comma after the last element, so glyph 126 goes without one.
            if (c < 126) json += ",";
        }
        json += "]}";
        font = BitmapFont::fromMetrics(Texture::withSize(16, 16), json);
        dialogs = std::make_unique<WindowDialogService>(*stage, font);
    }
    // Taps the centre of a named child of the top dialog, in stage units.
    bool tapOption(int index) {
        Sprite* view = dialogs->topView();
        if (view == nullptr) return false;
        DisplayObject* button = view->getChildByName("dialog_option_" + std::to_string(index));
        if (button == nullptr) return false;
        const Rectangle b = button->getBounds(stage.get());
        // The touch processor takes window pixels while the bounds are in stage units, so the
        // centre is converted first.
        const Point p = stage->stageToPixels().transform({b.x + b.width / 2, b.y + b.height / 2});
        touches.pointer(0, TouchPhase::Began, p.x, p.y, time);
        touches.pointer(0, TouchPhase::Ended, p.x, p.y, time);
        // Moves the clock on so that a later tap does not carry the same timestamp as this one.
        time += 1;
        return true;
    }
    // Declared first because touches and dialogs are built from *stage; members are destroyed in
    // reverse order, so both go before this pointer lets go of the stage.
    std::shared_ptr<Stage> stage;
    TouchProcessor touches;
    BitmapFontPtr font;
    std::unique_ptr<WindowDialogService> dialogs;
    double time = 0;
};

const std::string kLongText(600, 'w');

std::string words(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += i ? " word" : "word";
    return s;
}

// The panel and its options lie inside the stage, landscape and portrait, short and very long
// texts alike, and the view is laid out again when the window turns.
TEST(WindowDialog, FitsTheStageInBothOrientations) {
    struct Case {
        int w, h;
        int messageWords;
    };
    // 900 words make 900 * 4 + 899 = 4499 characters, far more than a panel shows at once; 5 words
    // on a large window cover the other end.
    const Case cases[] = {{1024, 650, 30}, {480, 720, 30}, {1024, 650, 900}, {480, 720, 900}, {1920, 1080, 5}};
    for (const Case& c : cases) {
        DialogHarness h(c.w, c.h);
        auto alert = h.dialogs->showAlert("Title " + words(6), words(c.messageWords), {"Learn more", "Accept and play"},
                                          false);
        Sprite* view = h.dialogs->topView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(h.stage->getChildIndex(view), h.stage->numChildren() - 1) << "drawn over everything";
        // Bounds are read anew on each call, so the second call sees the layout after the turn.
        // Half a unit of slack allows for rounding.
        auto inside = [&](const char* what) {
            const Rectangle b = view->getBounds(h.stage.get());
            EXPECT_GE(b.x, -0.5) << what << " " << c.w << "x" << c.h;
            EXPECT_GE(b.y, -0.5) << what << " " << c.w << "x" << c.h;
            EXPECT_LE(b.x + b.width, h.stage->stageWidth() + 0.5) << what << " " << c.w << "x" << c.h;
            EXPECT_LE(b.y + b.height, h.stage->stageHeight() + 0.5) << what << " " << c.w << "x" << c.h;
        };
        inside("shown");
        for (int i = 0; i < 2; ++i) EXPECT_NE(view->getChildByName("dialog_option_" + std::to_string(i)), nullptr);
        // Swaps the sides, for example 1024x650 to 650x1024, while the dialog stays open. Failure
        // messages still print the size it opened with.
        h.stage->fitToWindow(c.h, c.w);
        inside("turned");
    }
}

TEST(WindowDialog, ATapClosesWithItsOptionAndTakesTheDialogAway) {
    for (int chosen : {0, 1}) {
        DialogHarness h(1024, 650);
        auto alert = h.dialogs->showAlert("T", "M", {"Learn more", "Accept and play"}, false);
        // A list rather than one number, so that a second CLOSED event shows up as an extra entry.
        std::vector<int> closed;
        alert->addEventListener(Alert::CLOSED, [&](const Event& e) {
            closed.push_back(e.data()["index"].asInt());
            EXPECT_TRUE(e.data()["shown"].asBool());
        });
        ASSERT_TRUE(h.tapOption(chosen));
        EXPECT_EQ(closed, std::vector<int>{chosen});
        EXPECT_EQ(h.dialogs->topView(), nullptr);
        EXPECT_EQ(h.stage->getChildByName("window_dialog"), nullptr);
        EXPECT_FALSE(h.tapOption(chosen)) << "nothing left to answer";
    }
}

TEST(WindowDialog, ClosedByItsOwnerItLeavesTheStageAndNothingTakesAFont) {
    DialogHarness h(1024, 650);
    auto first = h.dialogs->showAlert("A", "a", {"x", "y"}, false);
    auto second = h.dialogs->showAlert("B", "b", {"x", "y"}, false);
    EXPECT_EQ(h.dialogs->openCount(), 2u);
    // Closes the lower of the two dialogs, with an index that belongs to neither option.
    first->close(-1);
    EXPECT_EQ(h.dialogs->openCount(), 1u);
    second.reset(); // dropped by its owner: the dialog stays until closed
    EXPECT_EQ(h.dialogs->openCount(), 1u);

    WindowDialogService fontless(*h.stage, nullptr);
    EXPECT_FALSE(fontless.supported()) << "callers then take their no-dialog path";
}

} // namespace
} // namespace wsp
