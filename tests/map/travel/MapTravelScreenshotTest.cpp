/*
 * Draws the intro map from the generated content pack with the software renderer and checks the
 * pixels of two pictures, which are also saved as PNG files. Data flows one way: maps and quests
 * decide the item atlases, the loader fetches them with the other assets, the libraries are
 * attached to the items, and only then is the viewer built and given its data. A bright stage
 * colour behind everything shows up wherever the map leaves a gap. Without a content pack in the
 * build the test is skipped.
 */
#include <gtest/gtest.h>

#include <array>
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
#include "map/MapCharacterStatePrototype.h"
#include "map/MapItemUserData.h"
#include "map/MapModuleUserData.h"
#include "map/MapPartPrototype.h"
#include "map/MapPartPrototypeCollection.h"
#include "map/UserMapCharacterData.h"
#include "map/UserTempMapData.h"
#include "map/travel/MapGateView.h"
#include "map/travel/MapItemControl.h"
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

// Hands out the key that the data setters take as their first argument.
struct Access : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

// Answers with the same library whatever ident is asked for. It holds a plain pointer and does not
// own it, so the library has to outlive it.
class PackCharacters : public IScenarioResourcesStorage {
public:
    explicit PackCharacters(Library* library) : _library(library) {}
    Library* getMapCharLibraryAsset(const std::string&) override { return _library; }

private:
    Library* _library;
};

// "map_intro" over the generated pack as the map screen draws it: its 36 segments, its items
// from the atlases their quests choose (the tree still neglected, the well in its second
// variant, the rest repaired), the guide beside the bench, the dog on its walk, the swarms over
// the repaired items and the gate to the forest, which is unlocked; the screen's own layout with
// the organizer button and its badge over it. Once at zoom 1 about the gate, once at 0.7 in the
// bottom-left corner.
TEST(MapTravelScreenshot, TheIntroMapAtZoomOneAndZoomedOutInACorner) {
#ifndef WISPENDALE_ASSET_DIR
    GTEST_SKIP() << "no generated content pack in this build";
#else
    const std::filesystem::path pack = WISPENDALE_ASSET_DIR;
    const std::filesystem::path share = pack / "share";
    // Looks for the last of the 36 segments, so an absent or half-written pack stops the test here
    // with its path instead of failing later in the picture.
    ASSERT_TRUE(std::filesystem::exists(share / "map" / "backgrounds" / "intro_bg" / "intro_bg-d-35.png")) << pack;
    constexpr int W = 1024, H = 650;
    std::string error;
    auto backend = createRenderBackend(RenderBackendKind::Software, W, H, "map", &error);
    ASSERT_TRUE(backend) << error;
    Scheduler scheduler;
    AssetLoader loader(scheduler, backend.get());
    auto tick = [&](int n) {
        for (int i = 0; i < n; ++i) scheduler.advanceTime(1.0 / 60);
    };

    auto maps = std::make_shared<MapPartPrototypeCollection>();
    // The map data is read from the source tree, while the pictures, fonts and layout come from
    // the generated pack.
    maps->readExternal(Value::parseJson(Files::readText(std::filesystem::path(WISPENDALE_SOURCE_DIR) / "data" / "maps" / "maps.json")));
    auto intro = maps->getMapProtoByIdent("map_intro");
    ASSERT_NE(intro, nullptr);
    auto user = std::make_shared<MapModuleUserData>();
    // The quests have to be in place before the atlases are worked out, because their states
    // decide which atlas each item needs.
    user->readExternal(Value::parseJson(R"({"questsCollectionData":{"userQuests":[{"ident":"quest_tree_1","state":"new"},
        {"ident":"quest_bridge_1","state":"uncompleted"}]}})"));
    MapOptimizationsController atlases(nullptr, loader, *user, share.string() + "/");
    atlases.calculateActualAtlases(*intro);
    ASSERT_TRUE(atlases.tryReloadAssets(false));
    std::vector<std::string> files = {(share / "gui" / "gui_animations.png").string(),
                                      (share / "gui" / "gui_animations_config.json").string(),
                                      (share / "map" / "animations" / "mapchars_intro.png").string(),
                                      (share / "map" / "animations" / "mapchars_intro_config.json").string(),
                                      (pack / "textures" / "particles.png").string(),
                                      (pack / "textures" / "particles.xml").string(),
                                      (pack / "textures" / "gui.png").string(),
                                      (pack / "textures" / "gui.xml").string(),
                                      (pack / "data" / "layouts" / "component_map_travel.json").string()};
    for (int i = 0; i < 36; ++i) {
        files.push_back((share / "map" / "backgrounds" / "intro_bg" / ("intro_bg-d-" + std::to_string(i) + ".png")).string());
    }
    loader.addToQueue(false, files);
    loader.loadQueue();
    // The loader works with this scheduler, so frames are run to let the queue finish. The
    // libraries are attached only afterwards, and the check on the layout object shows whether
    // loading succeeded.
    tick(60);
    atlases.onAssetsLoaded();
    atlases.attachLibraries(*intro);
    ASSERT_NE(loader.getObject("component_map_travel"), nullptr);
    auto font = BitmapFont::fromFiles(*backend, (pack / "fonts").string(), "marvin_bitmap", &error);
    ASSERT_TRUE(font) << error;
    loader.core().addFont("marvin_bitmap", font);
    LibraryAssetManager gui(loader, "gui_animations");
    LibraryAssetManager characters(loader, "mapchars_intro");
    PackCharacters resources(&characters);

    auto stage = std::make_shared<Stage>(W, H);
    // Opaque magenta, a colour the test looks for again in the finished picture: a pixel that
    // nothing covers keeps it.
    stage->setColor(0xFF00FFFF);
    AssetMediator mediator(loader.core());
    ComponentRegistry registry;
    UiBuilder ui(mediator, scheduler, *stage, registry, std::make_unique<DefaultTweenBuilder>(scheduler));
    ApplicationServices services;
    services.scheduler = &scheduler;
    services.stage = stage.get();
    services.loader = &loader;
    ComponentViewerArgs args{"component_map_travel", &ui, &loader, &gui, false, &services};
    // A fixed sequence in place of real random numbers, so the pictures come out alike on each
    // run. Each step keeps the fraction of seed * 9.7: 0.37 gives 3.589 and so 0.589, then 5.7133
    // and so about 0.713. The lambda refers to the variable, which must live as long as numbers
    // are drawn.
    double seed = 0.37;
    auto viewer = std::make_shared<MapTravelComponentViewer>(args, [&seed] {
        seed = seed * 9.7 - static_cast<int>(seed * 9.7);
        return seed;
    });
    stage->addChild(viewer);
    viewer->show();

    auto data = std::make_shared<UserTempMapData>("map_intro");
    for (const auto& proto : intro->m_mapItems()) {
        auto record = std::make_shared<MapItemUserData>(proto->getIdent(), proto);
        // item1 gets a record without a label, which leaves it neglected and without a swarm. The
        // others count as repaired.
        if (proto->getIdent() != "item1") record->m_animation(Access::key(), "Idle_1");
        if (proto->getIdent() == "item5") record->m_choice(Access::key(), std::string("Idle_1_v2"));
        data->items.push_back(record);
    }
    // Has to happen before init, since a gate to a locked map is only a null entry in gateViews().
    data->unlockMap(Access::key(), "map_forest");
    auto character = [&](const std::string& json) {
        auto state = std::make_shared<MapCharacterStatePrototype>();
        state->readExternal(Value::parseJson(json));
        data->addCharacter(Access::key(), std::make_shared<UserMapCharacterData>("map_intro", state));
    };
    character(R"({"name":"fairy","clip":"fairy","animation":"Idle","routePoints":[{"x":930,"y":640}]})");
    character(R"({"name":"Dog","clip":"Dog","animation":"Run","routePoints":[
        {"x":1080,"y":700,"walkSpeed":1.5},{"x":1260,"y":720,"idleTime":1},{"x":1140,"y":760}]})");
    // This point lies outside the first picture, which ends near y = 705. It falls into the second
    // one, which shows the lower left of the map.
    character(R"({"name":"Wizard","clip":"Wizard","animation":"Idle","routePoints":[{"x":560,"y":1230,"idleTime":3}]})");
    viewer->init(maps, &resources, user, data);
    ASSERT_NE(viewer->fairy, nullptr);
    ASSERT_EQ(viewer->gateViews().size(), 1u);
    ASSERT_NE(viewer->gateViews()[0], nullptr);
    EXPECT_GE(viewer->swarms().size(), 8u);
    EXPECT_EQ(viewer->swarms().count("item1"), 0u);

    std::filesystem::create_directories(WISPENDALE_RENDER_OUT);
    Painter painter(*backend);
    // Draws the stage as it stands and reads the result back. No time passes here, so anything
    // that needs frames must be ticked before the call.
    auto shoot = [&](const std::string& file) {
        painter.drawFrame(*stage);
        const PixelImage shot = backend->readPixels();
        savePng(shot, std::string(WISPENDALE_RENDER_OUT) + "/" + file);
        return shot;
    };
    // Counts pixels still in the stage colour. The limits of 240 and 16 allow for slight rounding,
    // and 0 means that the map covers the whole view.
    auto uncovered = [](const PixelImage& shot) {
        int magenta = 0;
        for (std::size_t i = 0; i + 3 < shot.rgba.size(); i += 4) {
            magenta += shot.rgba[i] > 240 && shot.rgba[i + 1] < 16 && shot.rgba[i + 2] > 240;
        }
        return magenta;
    };
    // Pixels are stored row by row with four bytes each, so (40, 614) in a 1024 wide picture
    // starts at (614 * 1024 + 40) * 4 = 2515104. The point is not checked and must lie inside the
    // picture.
    auto rgb = [](const PixelImage& shot, int x, int y) {
        const auto at = static_cast<std::size_t>((y * shot.width + x) * 4);
        return std::array<int, 3>{shot.rgba[at], shot.rgba[at + 1], shot.rgba[at + 2]};
    };

    // Zoom 1 about the bench, the lantern and the gate; the swarms have joined their layer.
    viewer->scrollMapToPoint({1000, 380}, 0);
    // Swarms join their layer a second after the build; 70 frames pass that mark.
    tick(70);
    const PixelImage near = shoot("map_travel_zoom1.png");
    EXPECT_EQ(uncovered(near), 0);
    // The gate stands where the map puts it: 400 right of and 180 above the centre.
    const Point gate = viewer->gateViews()[0]->localToGlobal({0, 0});
    // At zoom 1 a map pixel is a screen pixel and the view's centre (512, 325) shows map point
    // (1000, 380), so a gate at (1400, 200) appears at (912, 145).
    EXPECT_NEAR(gate.x, 512 + 400, 1);
    EXPECT_NEAR(gate.y, 325 - 180, 1);
    // The organizer button's purple book in the bottom-left corner.
    const auto book = rgb(near, 14 + 26, H - 14 - 22);
    // Compares blue with green instead of testing for an exact colour, so small changes in shading
    // do not break the check.
    EXPECT_GT(book[2], book[1] + 40);

    // Zoomed out in the bottom-left corner: the map still covers the whole view.
    viewer->setMapScale(0.7);
    // The zoom is set first because the scroll limits depend on it. The corner itself cannot be
    // the centre of the view, so the request is clamped.
    viewer->scrollMapToPoint({0, 1536}, 0);
    tick(10);
    const PixelImage far = shoot("map_travel_zoom07_corner.png");
    EXPECT_EQ(uncovered(far), 0);
    // At 0.7 the view spans 1024 / 0.7, about 1462.9 map pixels. Half of that plus the one pixel
    // inset gives about 732.4 as the leftmost centre, although 0 was asked for.
    EXPECT_DOUBLE_EQ(-viewer->scrollX(), 1024 / 0.7 / 2 + 1);
    // Culling may take segments off the layer, so 36 is an upper bound and not the expected
    // number.
    EXPECT_LE(viewer->layer(1)->numChildren(), 36);
#endif
}

} // namespace
} // namespace wsp
