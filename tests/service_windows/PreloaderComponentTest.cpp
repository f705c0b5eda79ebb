// The loading overlay as the progress controller drives it: the percentage and the bar, the
// titles of the typed loads, the hints changing by frames, and layouts without the optional parts.
#include <gtest/gtest.h>

#include <vector>

#include "ServiceWindowsFixture.h"
#include "core/ApplicationServices.h"
#include "core/progress/ProgressController.h"
#include "platform/display/Image.h"
#include "platform/display/ClipMask.h"
#include "platform/text/TextField.h"
#include "service_windows/PreloaderComponentController.h"
#include "service_windows/PreloaderComponentViewer.h"

namespace wsp::test {
namespace {

// Opens the loading overlay in a headless component manager and drives it through a real
// ProgressController, the way running loads do. Preloader registers the viewer and controller
// under KEY, and each test calls setProgress and then reads texts, masks and visibility from the
// viewer. Hints and random draws come from the hints and draws fields, which the registered
// lambdas read when the window asks for them. Time passes by f.tick, so the hint changes are
// counted in frames.
constexpr const char* KEY = "component_preloader";
using Viewer = PreloaderComponentViewer;

// Both strings are pasted into the JSON unescaped, so a quote or a backslash in them would break
// the layout. The second one is the text the field carries before any report reaches it.
std::string text(const std::string& name, const std::string& own) {
    return R"({"type":"text","name":")" + name + R"(","params":{"font":"test_font","width":400,"height":40,"text":")" + own + R"("}})";
}

// The percentage field and the bar are the optional parts. The bar is 500 wide and 30 high, and
// the expected mask sizes are worked out from these two numbers.
std::string preloaderLayout(bool optionalParts) {
    std::string parts = text("_mainText", "") + "," + R"({"type":"quad","name":"_description","params":{"width":300,"height":60}})" +
                        "," + text("_loadingTitle", "Please wait") + "," +
                        R"({"type":"quad","name":"_titlePanel","params":{"width":400,"height":60}})";
    if (optionalParts) {
        parts += "," + text("_progressTF", "") + "," + R"({"type":"quad","name":"_filler","params":{"x":20,"width":500,"height":30}})";
    }
    return anchorLayout(parts);
}

struct Preloader : ServiceWindows {
    // The base part is built first, so f.manager exists when progress takes its address. The
    // lambdas below keep this, so a Preloader must stay where it was built. The hints and draws
    // fields are declared after progress but are still ready before the body runs.
    explicit Preloader(bool optionalParts = true) : progress({&f.manager, {}, [] { return std::int64_t{0}; }}) {
        f.addLayout(KEY, preloaderLayout(optionalParts));
        // The picture is smaller than the fixture's default stage of 1024 by 650 on both sides, so
        // a background left at its own size would fail the covering check.
        f.loader.core().addTexture("bg_1", Texture::withSize(800, 600));
        add<PreloaderComponentController, Viewer>(
            KEY, 2147483647,
            [this](Viewer& v, IBaseController* p) { return std::make_shared<PreloaderComponentController>(v, p, [this] { return hints; }); },
            [this](const ComponentViewerArgs& a) {
                // Each call takes one number from the front of draws, and an empty list gives 0.0.
                // A test therefore lists its draws in the order the viewer asks for them,
                // including those that pick no visible hint.
                return std::make_shared<Viewer>(a, [this] {
                    const double r = draws.empty() ? 0.0 : draws.front();
                    if (!draws.empty()) draws.erase(draws.begin());
                    return r;
                });
            });
        init();
        f.manager.services()->progressController = &progress;
    }
    // The manager still hands out the viewer while the window is hidden, which lets a test read
    // what the last report left there.
    std::shared_ptr<Viewer> view() { return std::dynamic_pointer_cast<Viewer>(f.manager.takeComponent(KEY)); }
    std::string hint() { return view()->mainText()->text(); }
    std::string title() { return view()->loadingTitle()->text(); }

    ProgressController progress;
    std::int32_t hints = 5;
    std::vector<double> draws;
};

TEST(PreloaderWindow, ShowsTheCutPercentageFillsTheBarAndClosesAtTheEnd) {
    Preloader p;
    p.progress.setProgress("loading_assets", 0.25);
    ASSERT_TRUE(p.f.manager.isOpened(KEY));
    EXPECT_EQ(p.view()->progressText()->text(), "25%");
    ASSERT_TRUE(p.view()->filler()->mask());
    EXPECT_DOUBLE_EQ(p.view()->filler()->mask()->width(), 125);
    EXPECT_DOUBLE_EQ(p.view()->filler()->mask()->height(), 60) << "twice the bar's height";
    // The percentage is cut, not rounded: 0.999 gives 99. The bar follows the cut number, so its
    // mask is 99% of 500, which is 495 and not 499.5.
    p.progress.setProgress("loading_assets", 0.999);
    EXPECT_EQ(p.view()->progressText()->text(), "99%");
    EXPECT_DOUBLE_EQ(p.view()->filler()->mask()->width(), 495);
    p.progress.setProgress("loading_assets", 1);
    EXPECT_FALSE(p.f.manager.isOpened(KEY));
    EXPECT_EQ(p.view()->progressText()->text(), "100%") << "the last report still reaches the hidden window";
    // The background lies behind everything of the window, covering the stage.
    p.progress.setProgress("loading_map", 0.5);
    ASSERT_TRUE(p.view()->background());
    EXPECT_EQ(p.view()->getChildIndex(p.view()->background().get()), 0);
    EXPECT_GE(p.view()->background()->width(), 1024);
    EXPECT_GE(p.view()->background()->height(), 650);
}

TEST(PreloaderWindow, ReportsWithoutATypeKeepTheLayoutsTitleTheWholeBarAndTheFirstHint) {
    Preloader p;
    // With five hints a draw of 0.9 would pick hint 5, so seeing hint 1 below shows that the draws
    // have no say yet.
    p.draws = {0.9, 0.9};
    p.progress.setShownProcess("expansionPackFakeProgress");
    p.progress.setProgress("loading_map", 0.4);
    ASSERT_TRUE(p.f.manager.isOpened(KEY));
    EXPECT_EQ(p.title(), "Please wait");
    EXPECT_TRUE(p.view()->titlePanel()->visible());
    EXPECT_FALSE(p.view()->description()->visible());
    EXPECT_FALSE(p.view()->filler()->mask()) << "no setup: the bar shows whole";
    EXPECT_EQ(p.view()->progressText()->text(), "40%");
    EXPECT_EQ(p.hint(), "preloader_hint_1") << "no hint count is known before the first typed report";
    // This is the frame at which a window that knows its hint count makes its first change.
    p.f.tick(580);
    EXPECT_EQ(p.hint(), "preloader_hint_1");
}

TEST(PreloaderWindow, TypedLoadsTitleTheirKindAndASwitchToAnUntitledOneEmptiesIt) {
    Preloader p;
    // The title is the process name, a space and the detail text. The name appears untranslated
    // here.
    p.progress.setProgress("loading_expansion_pack", 0.3, "12.5 / 40.0 MB");
    EXPECT_EQ(p.title(), "loading_expansion_pack 12.5 / 40.0 MB");
    EXPECT_TRUE(p.view()->description()->visible());
    EXPECT_TRUE(p.view()->titlePanel()->visible());
    p.progress.setProgress("loading_expansion_pack", 0.35, "14.0 / 40.0 MB");
    EXPECT_EQ(p.title(), "loading_expansion_pack 14.0 / 40.0 MB");
    // A map part now lags behind: it is named, and it has no title.
    p.progress.setProgress("loading_map", 0.1);
    EXPECT_EQ(p.title(), "");
    EXPECT_FALSE(p.view()->description()->visible());
    EXPECT_FALSE(p.view()->titlePanel()->visible()) << "no empty panel stands above the bar";
    // The map at 0.2 is still behind the pack at 0.35, so it remains the named load, and its
    // detail text must not bring a title back.
    p.progress.setProgress("loading_map", 0.2, "ignored");
    EXPECT_EQ(p.title(), "");
}

TEST(PreloaderWindow, HintsChangeByFrames580AfterTheShowThenEvery600AndEachShowStartsOpaque) {
    Preloader p;
    // The first typed report learns the count; the draws pick hints 5, 3 and 1.
    p.draws = {0.0, 0.9, 0.5, 0.1};
    p.progress.setProgress("loading_assets", 0.1);
    EXPECT_EQ(p.hint(), "preloader_hint_1");
    EXPECT_EQ(p.view()->mainText()->alpha(), 1);
    // A show starts the counter at 20 and the hint changes at 600, hence 580 frames. After 579 the
    // counter is 599, and with a fade of 20 frames the alpha is (600 - 599) / 20 = 0.05.
    p.f.tick(579);
    EXPECT_EQ(p.hint(), "preloader_hint_1");
    EXPECT_NEAR(p.view()->mainText()->alpha(), 0.05, 1e-9) << "the last frame of the fade-out";
    p.f.tick();
    EXPECT_EQ(p.hint(), "preloader_hint_5");
    // The change restarts the count from 0, so ten frames later the fade-in stands at 10 / 20 =
    // 0.5. Another 589 frames reach 599, one short of the next change.
    p.f.tick(10);
    EXPECT_NEAR(p.view()->mainText()->alpha(), 0.5, 1e-9) << "fading in";
    p.f.tick(589);
    EXPECT_EQ(p.hint(), "preloader_hint_5");
    p.f.tick();
    EXPECT_EQ(p.hint(), "preloader_hint_3");
    // Hidden in the middle of a fade, the next show starts with an opaque hint.
    p.f.tick(5);
    ASSERT_LT(p.view()->mainText()->alpha(), 1);
    p.progress.setProgress("loading_assets", 1);
    p.progress.setProgress("loading_assets", 0.2);
    ASSERT_TRUE(p.f.manager.isOpened(KEY));
    EXPECT_EQ(p.hint(), "preloader_hint_1");
    EXPECT_EQ(p.view()->mainText()->alpha(), 1);
    // Starting at 20 skips the fade-in, which is why the hint is opaque at once and the first
    // change comes 20 frames early.
    EXPECT_EQ(p.view()->counter(), 20);
}

TEST(PreloaderWindow, ALayoutWithoutPercentageOrBarStillShowsTitleAndHints) {
    Preloader p(false);
    // An empty detail text still makes this a typed report, and the title keeps the joining space
    // at its end.
    p.progress.setProgress("loading_assets", 0.5, "");
    ASSERT_TRUE(p.f.manager.isOpened(KEY));
    EXPECT_FALSE(p.view()->progressText());
    EXPECT_FALSE(p.view()->filler());
    EXPECT_EQ(p.title(), "loading_assets ");
    // 600 frames run past the first hint change at 580, so the change also happens without the
    // percentage and the bar.
    p.f.tick(600);
    p.progress.setProgress("loading_assets", 1);
    EXPECT_FALSE(p.f.manager.isOpened(KEY));
}

} // namespace
} // namespace wsp::test
