// The rewarded videos' button and error window drawn over the generated pack, kept in the
// render-out folder for a person to look at, in both orientations; the error window closes on
// its OK button, and a tap on the button without an advert service opens nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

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

// Every lesson learnt and the first quest's intro seen: nothing plays over the map at start-up.
void quietMap(const fs::path& storage) {
    Value state = Value::parseJson(Files::readText(storage / "state"));
    Value lessons = Value::array();
    for (const char* file : {"tutorial_vertical.json", "tutorial_horizontal.json"}) {
        const Value tutorial = readJson(kAssets / "data/tutorials/b" / file);
        for (const Value& step : tutorial["steps"].asArray()) lessons.push(step["id"]);
    }
    state.set("completeUnrepeatableTutorialKeys", lessons);
    state.objectRef()["questsCollectionData"].set("userQuests",
                                                  Value::array({Value::object({{"ident", "quest_tree_1"}, {"state", "new"}})}));
    Files::writeAtomically(storage / "state", std::string_view(state.toJson()));
}

struct ShotRun {
    ShotRun(const std::string& name, int width, int height) {
        std::string error;
        backend = createRenderBackend(RenderBackendKind::Software, width, height, "videoad", &error);
        EXPECT_TRUE(backend) << error;
        start = std::make_unique<RealPackStart>(true, name, backend.get(), std::string{}, 5);
        wonLevels(start->storage, 2);
        quietMap(start->storage);
        start->stage->fitToWindow(width, height);
        start->runner->start();
        EXPECT_TRUE(start->tickUntilScreenDown()) << "start-up did not finish";
    }
    ComponentManager& manager() { return start->runner->componentManager(); }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) start->tick();
    }
    bool mapSettled() {
        if (!start->tickUntil([&] { return manager().isOpened("component_main_play"); }, 3000)) return false;
        start->tickUntil([] { return false; }, 300);
        manager().hide("component_organizer");
        ticks(60);
        return manager().isOpened("component_main_play");
    }
    void shoot(const std::string& file) {
        Painter painter(*backend);
        painter.drawFrame(*start->stage);
        fs::create_directories(WISPENDALE_RENDER_OUT);
        savePng(backend->readPixels(), std::string(WISPENDALE_RENDER_OUT) + "/" + file);
    }

    std::unique_ptr<IRenderBackend> backend;
    std::unique_ptr<RealPackStart> start;
};

TEST(RealPackVideoAdShot, TheVideoButtonOnTheMapAndTheErrorWindow) {
    for (const auto& [width, height, name] : {std::tuple{1024, 650, "landscape"}, std::tuple{650, 1024, "portrait"}}) {
        SCOPED_TRACE(name);
        ShotRun run(std::string("videoad_shot_") + name, width, height);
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
