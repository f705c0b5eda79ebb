// The rewarded videos' button and error window drawn over the generated pack, kept in the
// render-out folder for a person to look at, in both orientations; the error window closes on
// its OK button, and a tap on the button without an advert service opens nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/MapShotRun.h"
#include "app/RealPackFixture.h"
#include "core/components/ComponentManager.h"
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

} // namespace
} // namespace wsp
