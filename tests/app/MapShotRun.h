#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/RealPackFixture.h"
#include "platform/display/Painter.h"
#include "platform/render/RenderBackendFactory.h"

namespace wsp::realpack {

// One run of the game on the software renderer in a window of the given size, past its second
// level with every lesson learnt and the intro seen, so nothing plays over the map but what the
// test opens; its frames can be kept as PNGs in the render-out folder. With debugTools the run is a
// debug build's.
struct MapShotRun {
    MapShotRun(const std::string& name, int width, int height, bool debugTools = false) {
        std::string error;
        backend = createRenderBackend(RenderBackendKind::Software, width, height, name, &error);
        EXPECT_TRUE(backend) << error;
        start = std::make_unique<RealPackStart>(true, name, backend.get(), std::string{}, 5, debugTools);
        wonLevels(start->storage, 2);
        noLessons(start->storage);
        seeTheIntro(start->storage);
        start->stage->fitToWindow(width, height);
        start->runner->start();
        EXPECT_TRUE(start->tickUntilScreenDown()) << "start-up did not finish";
    }
    ComponentManager& manager() { return start->runner->componentManager(); }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) start->tick();
    }
    // The map up with its HUD, the organizer the map may open by itself closed (it takes the HUD
    // away while it is open and gives it back when it closes).
    bool mapSettled() {
        const auto up = [&] { return manager().isOpened("component_main_play") || manager().isOpened("component_organizer"); };
        if (!start->tickUntil(up, 3000)) return false;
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

} // namespace wsp::realpack
