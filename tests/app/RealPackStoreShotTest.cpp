// The busy overlay, the no-internet window and the get-lives window (opened by the lives counter,
// with and without the video button) drawn over the generated pack and kept in the render-out
// folder for a person to look at, in both orientations.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/MapShotRun.h"
#include "app/RealPackFixture.h"
#include "core/components/ComponentManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/ui/Button.h"
#include "service_windows/NoInternetComponentViewer.h"
#include "store/BankPreloaderComponentViewer.h"
#include "store/GetMoreLivesComponentViewer.h"
#include "store/LivesComponentViewer.h"

namespace wsp {
namespace {

using namespace realpack;

// Each orientation gets its own MapShotRun, and everything inside one pass shares that run's
// manager and stage. A window is opened, ticked, fetched by component name, shot and closed before
// the next one, so no picture carries the window before it. The ticks between the steps are what
// move the frames on.
TEST(RealPackStoreShot, TheOverlayNoInternetAndGetLives) {
    for (const auto& [width, height, name] : {std::tuple{1024, 650, "landscape"}, std::tuple{650, 1024, "portrait"}}) {
        SCOPED_TRACE(name);
        MapShotRun run(std::string("store_shot_") + name, width, height);
        // A failed ASSERT leaves the whole test, so trouble in landscape means portrait is not run
        // at all.
        ASSERT_TRUE(run.mapSettled());
        ComponentManager& m = run.manager();
        // Keeps the two passes from overwriting each other: store_busy_landscape.png, then
        // store_busy_portrait.png.
        const std::string suffix = std::string("_") + name + ".png";

        m.show("component_bank_preloader");
        run.ticks(10);
        // The cast gives null when the component is of another viewer class, so the next check
        // covers the type as well as presence.
        auto busy = std::dynamic_pointer_cast<BankPreloaderComponentViewer>(m.takeComponent("component_bank_preloader"));
        ASSERT_NE(busy, nullptr);
        ASSERT_NE(busy->icon(), nullptr);
        EXPECT_NE(busy->icon()->rotation(), 0) << "it turns";
        run.shoot("store_busy" + suffix);
        m.hide("component_bank_preloader");
        run.ticks(10);

        bool retried = false;
        // The callback holds retried by reference, so it must not be called after this pass of the
        // loop ends.
        m.show("component_no_internet", Value::object({{"callback", Value::Callable([&retried](const Value::Array&) {
                                                            retried = true;
                                                            return Value();
                                                        })}}));
        auto offline = std::dynamic_pointer_cast<NoInternetComponentViewer>(m.takeComponent("component_no_internet"));
        ASSERT_NE(offline, nullptr);
        // Waits for the picture itself, since a shot taken earlier would lack it.
        ASSERT_TRUE(run.start->tickUntil([&] { return offline->image() != nullptr; }, 300)) << "the picture from the shared folder";
        run.ticks(40);
        run.shoot("store_no_internet" + suffix);
        offline->tryAgainBtn()->dispatchEventWith(Button::TRIGGERED, true);
        run.ticks(30);
        EXPECT_TRUE(retried);
        EXPECT_FALSE(m.isOpened("component_no_internet"));

        // The lives counter opens the registered window; the lives are full, so its buy is off.
        auto counter = std::dynamic_pointer_cast<LivesComponentViewer>(m.takeComponent("component_main_life"));
        ASSERT_NE(counter, nullptr);
        // The window is opened by the counter's own handler, not by show(), so the link between
        // the two is tested.
        counter->dispatchEventWith(Button::TRIGGERED);
        run.ticks(40);
        ASSERT_TRUE(m.isOpened("component_get_lives"));
        auto lives = std::dynamic_pointer_cast<GetMoreLivesComponentViewer>(m.takeComponent("component_get_lives"));
        ASSERT_NE(lives, nullptr) << "the window itself, not a stand-in";
        ASSERT_NE(lives->playButton(), nullptr);
        EXPECT_FALSE(lives->playButton()->enabled());
        run.shoot("store_get_lives" + suffix);
        // Switches the window that is already open, so two ticks are enough here against forty
        // after opening.
        lives->setVideoMode(true);
        run.ticks(2);
        run.shoot("store_get_lives_video" + suffix);
        m.hide("component_get_lives");
        run.ticks(30);
    }
}

} // namespace
} // namespace wsp
