// The picture behind a level: it covers the stage in both orientations, again after a resize, and
// is made anew at each show.
#include <gtest/gtest.h>

#include "ServiceWindowsFixture.h"
#include "platform/display/Image.h"
#include "service_windows/BackgroundComponentController.h"
#include "service_windows/BackgroundComponentViewer.h"

namespace wsp::test {
namespace {

constexpr const char* KEY = "component_background";

// Sets up the one window under test at a chosen stage size. The window is registered before init,
// and with the texture flag off bg_1 is left out, so that the window has to open with no picture.
struct Background : ServiceWindows {
    Background(double width, double height, bool texture = true) : ServiceWindows(width, height) {
        f.addLayout(KEY, anchorLayout(""));
        if (texture) f.loader.core().addTexture("bg_1", Texture::withSize(800, 600));
        add<BackgroundComponentController, BackgroundComponentViewer>(
            KEY, 1, [](BackgroundComponentViewer& v, IBaseController* p) { return std::make_shared<BackgroundComponentController>(v, p); },
            [](const ComponentViewerArgs& a) { return std::make_shared<BackgroundComponentViewer>(a); });
        init();
    }
    std::shared_ptr<BackgroundComponentViewer> view() {
        return std::dynamic_pointer_cast<BackgroundComponentViewer>(f.manager.takeComponent(KEY));
    }
    // The picture covers the stage without a border and stands out evenly on both sides.
    void expectCovers(const std::string& what) {
        // ASSERT leaves only this helper when there is no picture; the calling test runs on.
        const auto& image = view()->background();
        ASSERT_TRUE(image) << what;
        const double w = f.stage->stageWidth(), h = f.stage->stageHeight();
        const Rectangle r = image->getBounds(f.stage.get());
        EXPECT_LE(r.x, 1e-9) << what;
        EXPECT_LE(r.y, 1e-9) << what;
        EXPECT_GE(r.x + r.width, w - 1e-9) << what;
        EXPECT_GE(r.y + r.height, h - 1e-9) << what;
        EXPECT_NEAR(r.x + r.width / 2, w / 2, 1e-6) << what << ": centred";
        EXPECT_NEAR(r.y + r.height / 2, h / 2, 1e-6) << what << ": centred";
        // The picture is scaled by the larger of the two ratios, so one side fits exactly and the
        // smaller surplus is 0. For 800 x 600 on 1024 x 650 the ratios are 1.28 and 1.083: 1.28
        // gives 1024 x 768, a surplus of 0 across and 118 down.
        EXPECT_NEAR(std::min(r.width - w, r.height - h), 0, 1e-6) << what << ": no larger than covering needs";
        EXPECT_NEAR(image->scaleX(), image->scaleY(), 1e-12) << what << ": proportions kept";
    }
};

TEST(BackgroundWindow, CoversTheStageInBothOrientationsAndAgainAfterAResize) {
    struct Case {
        double width, height;
        int windowWidth, windowHeight;
    };
    for (const Case& c : {Case{1024, 650, 650, 1024}, Case{650, 1024, 1024, 650}}) {
        const std::string what = std::to_string(static_cast<int>(c.width)) + " x " + std::to_string(static_cast<int>(c.height));
        Background b(c.width, c.height);
        b.f.manager.show(KEY);
        b.f.tick();
        b.expectCovers(what);
        b.f.stage->fitToWindow(c.windowWidth, c.windowHeight);
        b.f.tick();
        // Without a changed width the second check would only repeat the first.
        ASSERT_NE(b.f.stage->stageWidth(), c.width) << "the stage turned";
        b.expectCovers(what + " turned");
    }
}

TEST(BackgroundWindow, EachShowMakesThePictureAnewAndAHideFreesIt) {
    Background b(1024, 650);
    b.f.manager.show(KEY);
    b.f.tick();
    // Holding the old picture keeps its address from being used again, so the later comparison can
    // tell a new object from a reused one.
    const std::shared_ptr<Image> first = b.view()->background();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->parent(), b.view().get());
    b.f.manager.hide(KEY);
    EXPECT_FALSE(b.view()->background());
    EXPECT_EQ(first->parent(), nullptr);
    // The backgrounds controller loaded another picture under the name meanwhile.
    b.f.loader.core().addTexture("bg_1", Texture::withSize(400, 400));
    b.f.manager.show(KEY);
    b.f.tick();
    ASSERT_TRUE(b.view()->background());
    EXPECT_NE(b.view()->background(), first);
    EXPECT_EQ(b.view()->background()->texture()->width(), 400);
    // A 400 x 400 picture needs the factor 2.56 here and stands out by 374 px in height, so the
    // old picture's scale would not pass.
    b.expectCovers("the new picture");
}

// A missing texture is logged and not fatal: the window still counts as open and just has no
// picture.
TEST(BackgroundWindow, WithoutThePictureTheWindowShowsEmpty) {
    Background b(1024, 650, false);
    b.f.manager.show(KEY);
    b.f.tick();
    EXPECT_TRUE(b.f.manager.isOpened(KEY));
    EXPECT_FALSE(b.view()->background());
    EXPECT_TRUE(b.f.logs.contains("no texture bg_1"));
}

} // namespace
} // namespace wsp::test
