// The rewarded videos' button and error window drawn over the generated pack, kept in the
// render-out folder for a person to look at, in both orientations; the error window closes on
// its OK button, and a tap on the button without an advert service opens nothing. A house
// advert of the pack is shot mid-play over the map too.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "app/MapShotRun.h"
#include "app/RealPackFixture.h"
#include "core/components/ComponentManager.h"
#include "platform/ads/HouseAdLayer.h"
#include "platform/display/Painter.h"
#include "platform/render/RenderBackendFactory.h"
#include "platform/ui/Button.h"
#include "service_windows/VideoAdBtnComponentViewer.h"
#include "service_windows/VideoAdErrorMessageComponentViewer.h"

namespace wsp {
namespace {

using namespace realpack;

TEST(RealPackVideoAdShot, TheVideoButtonOnTheMapAndTheErrorWindow) {
    for (const auto& [width, height, name] : {std::tuple{1024, 650, "landscape"}, std::tuple{650, 1024, "portrait"}}) {
        SCOPED_TRACE(name);
        MapShotRun run(std::string("videoad_shot_") + name, width, height);
        ASSERT_TRUE(run.mapSettled());
        ComponentManager& m = run.manager();

        m.show("component_video_ad_btn");
        run.ticks(20);
        auto button = std::dynamic_pointer_cast<VideoAdBtnComponentViewer>(m.takeComponent("component_video_ad_btn"));
        ASSERT_NE(button, nullptr) << "the video button has its own viewer";
        run.shoot(std::string("videoad_button_") + name + ".png");
        // No advert service in this run: a tap opens neither the overlay nor the error window.
        button->dispatchEventWith(Button::TRIGGERED, true);
        run.ticks(20);
        EXPECT_FALSE(m.isOpened("component_bank_preloader"));
        EXPECT_FALSE(m.isOpened("component_video_ad_error_message"));
        m.hide("component_video_ad_btn");

        m.show("component_video_ad_error_message");
        run.ticks(40);
        auto error = std::dynamic_pointer_cast<VideoAdErrorMessageComponentViewer>(m.takeComponent("component_video_ad_error_message"));
        ASSERT_NE(error, nullptr);
        ASSERT_NE(error->okButton(), nullptr) << "the layout binds _okButton";
        run.shoot(std::string("videoad_error_") + name + ".png");
        error->okButton()->dispatchEventWith(Button::TRIGGERED, true);
        run.ticks(40);
        EXPECT_FALSE(m.isOpened("component_video_ad_error_message"));
    }
}

// The pack's first advert three seconds in, over the map, on the frames' clock: fitted to the
// stage, the seconds left in the top left, the close button in the top right.
TEST(RealPackVideoAdShot, AHouseAdvertMidPlay) {
    for (const auto& [width, height, name] : {std::tuple{1024, 650, "landscape"}, std::tuple{650, 1024, "portrait"}}) {
        SCOPED_TRACE(name);
        MapShotRun run(std::string("advert_shot_") + name, width, height);
        ASSERT_TRUE(run.mapSettled());
        std::uint64_t clockMs = 0;
        HouseAdLayer::Services s;
        s.queue = &run.start->queue;
        s.backend = run.backend.get();
        s.stage = run.start->stage.get();
        s.clock = [&clockMs] { return clockMs; };
        std::string error;
        s.font = BitmapFont::fromFiles(*run.backend, (kAssets / "fonts").string(), "MarvinRound", &error);
        ASSERT_TRUE(s.font) << error;
        auto layer = std::make_shared<HouseAdLayer>(s, HouseAdLayer::Listener{});
        run.start->stage->addChild(layer);
        layer->play(kAssets / "video/ads/gem_rain.mp4");
        // The worker decodes in real time, while a frame here costs next to nothing.
        for (int i = 0; i < 3000 && !layer->opened(); ++i) {
            run.ticks(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(layer->opened());
        for (int i = 1; i <= 180; ++i) {
            clockMs = static_cast<std::uint64_t>(i * 1000.0 / 60);
            run.ticks(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_GE(layer->secondsLeft(), 4) << "seven seconds long, three seen";
        EXPECT_LE(layer->secondsLeft(), 5);
        run.shoot(std::string("advert_midplay_") + name + ".png");
        const Rectangle close = layer->closeButton()->getBounds(run.start->stage.get());
        EXPECT_NEAR(close.right(), run.start->stage->stageWidth() - HouseAdLayer::MARGIN, 1e-6);
        layer->dispose();
    }
}

} // namespace
} // namespace wsp
