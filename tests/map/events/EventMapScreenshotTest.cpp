/*
 * Draws the shoe event's map and its winter variant off screen, saves each as a PNG and checks the
 * pixels. Each pass builds its own backend, loader, stage and viewer, loads what the map part asks
 * for, fills the viewer with one record for each map item and draws a single frame. Only the first
 * pass's pixels outlive it, for the winter picture to be compared with. The stage is painted in a
 * colour the map is not expected to contain, so an uncovered spot can be counted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/ApplicationServices.h"
#include "core/ModelAccessLevel.h"
#include "core/animation/LibraryAssetManager.h"
#include "core/assets/AssetLoader.h"
#include "core/components/AssetMediator.h"
#include "core/components/UiBuilder.h"
#include "core/layout/DefaultTweenBuilder.h"
#include "core/registry/ComponentRegistry.h"
#include "map/IScenarioResourcesStorage.h"
#include "map/MapItemUserData.h"
#include "map/MapModuleUserData.h"
#include "map/MapPartPrototype.h"
#include "map/MapPartPrototypeCollection.h"
#include "map/UserTempMapData.h"
#include "map/travel/MapOptimizationsController.h"
#include "map/travel/MapTravelComponentViewer.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Painter.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"
#include "platform/render/PngIO.h"
#include "platform/render/RenderBackendFactory.h"
#include "platform/text/BitmapFont.h"

namespace wsp {
namespace {

// The model's setters take a key that modelKey() hands out; deriving from ModelAccessLevel brings
// it within the test's reach.
struct Access : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

// Answers null for every character, so the viewer gets no character library from it and the
// picture rests on the map part alone.
class NoCharacters : public IScenarioResourcesStorage {
public:
    Library* getMapCharLibraryAsset(const std::string&) override { return nullptr; }
};

// The shoe event's map and its winter variant over the generated pack, as the map screen draws
// them once their parts have loaded: the single zoom-mode picture and the event's object.
TEST(EventMapScreenshot, TheShoeMapAndItsWinterVariantCoverTheScreen) {
#ifndef WISPENDALE_ASSET_DIR
    // The whole body sits in the other branch, since the pack's path is a macro that does not
    // exist in such a build.
    GTEST_SKIP() << "no generated content pack in this build";
#else
    const std::filesystem::path pack = WISPENDALE_ASSET_DIR;
    const std::filesystem::path share = pack / "share";
    constexpr int W = 1024, H = 650;
    std::filesystem::create_directories(WISPENDALE_RENDER_OUT);

    std::vector<std::uint8_t> firstShot;
    for (const char* ident : {"map_event_shoe", "map_event_shoe_winter"}) {
        SCOPED_TRACE(ident);
        std::string error;
        auto backend = createRenderBackend(RenderBackendKind::Software, W, H, "event_map", &error);
        ASSERT_TRUE(backend) << error;
        // After the backend: the map parts hold the libraries attached to them, textures and all.
        auto maps = std::make_shared<MapPartPrototypeCollection>();
        maps->readExternal(Value::parseJson(Files::readText(std::filesystem::path(WISPENDALE_SOURCE_DIR) / "data" / "maps" / "maps.json")));
        auto part = maps->getMapProtoByIdent(ident);
        ASSERT_NE(part, nullptr);
        Scheduler scheduler;
        AssetLoader loader(scheduler, backend.get());
        auto user = std::make_shared<MapModuleUserData>();
        MapOptimizationsController atlases(nullptr, loader, *user, share.string() + "/");
        // The order matters: the part decides which atlases are wanted, the reload queues them,
        // the loader's queue runs, and only then can the loaded libraries be attached to the part.
        atlases.calculateActualAtlases(*part);
        ASSERT_TRUE(atlases.tryReloadAssets(false));
        // One ident serves as folder, file name and texture name. A part without a background
        // gives an empty ident, and the texture check after loading stops the test.
        const std::string background = part->backgroundIdent().value_or("");
        loader.addToQueue(false, {(share / "gui" / "gui_animations.png").string(),
                                  (share / "gui" / "gui_animations_config.json").string(),
                                  (pack / "textures" / "particles.png").string(), (pack / "textures" / "particles.xml").string(),
                                  (pack / "textures" / "gui.png").string(), (pack / "textures" / "gui.xml").string(),
                                  (pack / "data" / "layouts" / "component_map_travel.json").string(),
                                  (share / "map" / "backgrounds" / background / (background + ".png")).string()});
        loader.loadQueue();
        // The loader works on this scheduler, so loading moves on only as the clock is stepped: 60
        // steps make one second.
        for (int i = 0; i < 60; ++i) scheduler.advanceTime(1.0 / 60);
        atlases.onAssetsLoaded();
        atlases.attachLibraries(*part);
        // Stops here with the background's name, before a missing picture turns up as a mere pixel
        // count.
        ASSERT_NE(loader.getTexture(background), nullptr) << background;
        auto font = BitmapFont::fromFiles(*backend, (pack / "fonts").string(), "marvin_bitmap", &error);
        ASSERT_TRUE(font) << error;
        loader.core().addFont("marvin_bitmap", font);
        LibraryAssetManager gui(loader, "gui_animations");
        NoCharacters resources;

        auto stage = std::make_shared<Stage>(W, H);
        // Read as red, green, blue and alpha, this is opaque magenta, the colour the pixel count
        // below looks for.
        stage->setColor(0xFF00FFFF);
        AssetMediator mediator(loader.core());
        ComponentRegistry registry;
        UiBuilder ui(mediator, scheduler, *stage, registry, std::make_unique<DefaultTweenBuilder>(scheduler));
        ApplicationServices services;
        services.scheduler = &scheduler;
        services.stage = stage.get();
        services.loader = &loader;
        ComponentViewerArgs args{"component_map_travel", &ui, &loader, &gui, false, &services};
        // The callback gives 0.5 every time, so whatever the viewer takes from it is the same in
        // both passes and on every run.
        auto viewer = std::make_shared<MapTravelComponentViewer>(args, [] { return 0.5; });
        stage->addChild(viewer);
        viewer->show();
        auto data = std::make_shared<UserTempMapData>(ident);
        // Each item of the part needs a user record, with its animation set through the model key,
        // before init() is given the list.
        for (const auto& proto : part->m_mapItems()) {
            auto record = std::make_shared<MapItemUserData>(proto->getIdent(), proto);
            record->m_animation(Access::key(), "Idle_1");
            data->items.push_back(record);
        }
        viewer->init(maps, &resources, user, data);
        viewer->scrollMapToPoint({512, 512}, 0);
        // Half a second of frames after the scroll lets the map settle before it is drawn.
        for (int i = 0; i < 30; ++i) scheduler.advanceTime(1.0 / 60);

        Painter painter(*backend);
        painter.drawFrame(*stage);
        const PixelImage shot = backend->readPixels();
        savePng(shot, std::string(WISPENDALE_RENDER_OUT) + "/" + ident + ".png");
        int magenta = 0;
        // Four bytes make a pixel. The limits leave some room, so a magenta slightly changed by
        // drawing still counts.
        for (std::size_t i = 0; i + 3 < shot.rgba.size(); i += 4) {
            magenta += shot.rgba[i] > 240 && shot.rgba[i + 1] < 16 && shot.rgba[i + 2] > 240;
        }
        EXPECT_EQ(magenta, 0) << "the map covers the screen";
        // The winter map is its own picture, not the summer one again.
        if (firstShot.empty()) {
            firstShot = shot.rgba;
        } else {
            // Only red is compared, and it has to be more than 20 higher: 100 against 121 counts,
            // 100 against 120 does not. The sum is an int, so 250 + 20 is 270 and does not wrap
            // round.
            long brighter = 0;
            for (std::size_t i = 0; i + 3 < shot.rgba.size(); i += 4) brighter += shot.rgba[i] > firstShot[i] + 20;
            // More than half of the 1024 by 650 pixels, that is over 332800, have to be brighter.
            EXPECT_GT(brighter, static_cast<long>(W) * H / 2) << "snow whitens most of the map";
        }
    }
#endif
}

} // namespace
} // namespace wsp
