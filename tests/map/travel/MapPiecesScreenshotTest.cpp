/*
 * Renders one picture of the map's pieces with the software backend and checks a few of its
 * pixels. The atlases are chosen and queued by the controller, the other textures are queued by
 * hand, and one pass of the loader brings both in. Only then are libraries built and attached,
 * because the views made afterwards take their clips from them. The scheduler is advanced by hand
 * in fixed steps and the random sources are fixed, which keeps the picture repeatable. The test is
 * skipped when the build has no content pack.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "core/ModelAccessLevel.h"
#include "core/animation/LibraryAssetManager.h"
#include "core/assets/AssetLoader.h"
#include "map/MapCharacterStatePrototype.h"
#include "map/MapItemUserData.h"
#include "map/MapModuleUserData.h"
#include "map/MapPartPrototype.h"
#include "map/travel/FlitterwingParticleSystem.h"
#include "map/travel/MapCharacterView.h"
#include "map/travel/MapGateView.h"
#include "map/travel/MapItemControl.h"
#include "map/travel/MapOptimizationsController.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Image.h"
#include "platform/display/Painter.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/render/PngIO.h"
#include "platform/render/RenderBackendFactory.h"

namespace wsp {
namespace {

// Gives the test the key that keyed setters such as m_animation and m_choice ask for.
struct Access : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

// The map's pieces over the generated pack, laid out by hand on one map segment: a tree still
// neglected ("Idle_0") beside a repaired fountain, a house with its swarm, the well in its second
// variant, a gate, the guide and a dog on its walk. The atlases come through the stage controller.
TEST(MapPiecesScreenshot, ItemsGateGuideWalkerAndSwarm) {
#ifndef WISPENDALE_ASSET_DIR
    GTEST_SKIP() << "no generated content pack in this build";
#else
    const std::filesystem::path pack = WISPENDALE_ASSET_DIR;
    const std::filesystem::path animations = pack / "share" / "map" / "animations";
    ASSERT_TRUE(std::filesystem::exists(animations / "intro_decor_1_config.json")) << pack;
    constexpr int W = 900, H = 560;
    std::string error;
    // The software renderer lets the finished frame be read back as pixels without a window or
    // graphics card.
    auto backend = createRenderBackend(RenderBackendKind::Software, W, H, "map", &error);
    ASSERT_TRUE(backend) << error;
    Scheduler scheduler;
    AssetLoader loader(scheduler, backend.get());

    MapPartPrototype map;
    map.readExternal(Value::parseJson(R"({"ident": "map_intro", "mapItems": [
        {"ident": "item1", "animation": "tree", "map_point": {"x": 140, "y": 400}, "optimizations": [{"atlas": "intro_decor_1"}]},
        {"ident": "item2", "animation": "fountain", "map_point": {"x": 290, "y": 250}, "optimizations": [{"atlas": "intro_decor_1"}]},
        {"ident": "item7", "animation": "house", "map_point": {"x": 500, "y": 260}, "optimizations": [{"atlas": "intro_decor_2"}]},
        {"ident": "item5", "animation": "well", "map_point": {"x": 700, "y": 250}, "optimizations": [{"atlas": "intro_decor_2"}]}]})"));
    MapModuleUserData user;
    MapOptimizationsController atlases(nullptr, loader, user, (pack / "share").string() + "/");
    atlases.calculateActualAtlases(map);
    // This only queues the atlas files. They are loaded together with the list below by the single
    // loadQueue call.
    ASSERT_TRUE(atlases.tryReloadAssets(false));
    const std::filesystem::path gui = pack / "share" / "gui";
    loader.addToQueue(false, {(gui / "gui_animations.png").string(), (gui / "gui_animations_config.json").string(),
                              (animations / "mapchars_intro.png").string(), (animations / "mapchars_intro_config.json").string(),
                              (pack / "textures" / "particles.png").string(), (pack / "textures" / "particles.xml").string(),
                              (pack / "share" / "map" / "backgrounds" / "map_bg_1.png").string()});
    loader.loadQueue();
    // Loading proceeds as the scheduler advances; 30 steps of 1/60 s give it half a second.
    // onAssetsLoaded must follow, as it builds the libraries from what has arrived.
    for (int i = 0; i < 30; ++i) scheduler.advanceTime(1.0 / 60);
    atlases.onAssetsLoaded();
    atlases.attachLibraries(map);
    LibraryAssetManager guiLibrary(loader, "gui_animations");
    LibraryAssetManager characters(loader, "mapchars_intro");

    auto stage = std::make_shared<Stage>(W, H);
    stage->setColor(0x2A4A2AFF);
    auto background = std::make_shared<Image>(loader.getTexture("map_bg_1"));
    // Stretches the background to the whole stage, whatever the size of its texture.
    background->setWidth(W);
    background->setHeight(H);
    stage->addChild(background);

    std::vector<std::shared_ptr<MapItemControl>> items;
    for (const auto& proto : map.m_mapItems()) {
        auto record = std::make_shared<MapItemUserData>(proto->getIdent(), proto);
        // item1 keeps its untouched record and so shows "Idle_0"; the others are set to the
        // repaired state, and item5 also carries a chosen variant.
        if (proto->getIdent() != "item1") record->m_animation(Access::key(), "Idle_1");
        if (proto->getIdent() == "item5") record->m_choice(Access::key(), std::string("Idle_1_v2"));
        auto view = std::make_shared<MapItemControl>(scheduler);
        view->init(record);
        stage->addChild(view);
        items.push_back(view);
    }
    // The views follow the order of the JSON, so index 0 is the tree and index 2 the house, not
    // item2.
    EXPECT_EQ(items[0]->getAnimationLabel(), "Idle_0");
    ASSERT_NE(items[2]->clip(), nullptr);

    // The house's swarm on its box, as the map view places one.
    const Rectangle house = items[2]->getBounds(stage.get());
    double seed = 0.37;
    // The swarm draws its random numbers from the lambda, which keeps the fraction of seed times
    // 9.7: 0.37 gives 3.589 and so 0.589, then 5.7133 and so 0.7133. Results stay from 0 up to but
    // not including 1 and are the same on each run. The seed is held by reference and must stay in
    // scope while the swarm is advanced.
    auto swarm = std::make_shared<FlitterwingParticleSystem>(
        loader.getTextures("fly_animation/fly_frame_"), static_cast<int>(house.width), static_cast<int>(house.height), 5,
        [&seed] {
            seed = seed * 9.7 - static_cast<int>(seed * 9.7);
            return seed;
        });
    ASSERT_EQ(loader.getTextures("fly_animation/fly_frame_").size(), 6u);
    swarm->setPosition(house.x, house.y);
    stage->addChild(swarm);
    // The swarm is not given the scheduler when it is made, unlike the other views, so it has to
    // be added here to move.
    scheduler.add(swarm);

    auto gate = std::make_shared<MapGateView>(scheduler, &loader, &guiLibrary);
    gate->setPosition(800, 535);
    stage->addChild(gate);
    ASSERT_NE(gate->clip(), nullptr);

    // One object is handed to both characters, so they share its state. Their random source is the
    // constant 0.3, again for a repeatable picture.
    auto idle = std::make_shared<MapCharacterView::IdleLabels>();
    auto fairy = std::make_shared<MapCharacterView>(scheduler, [] { return 0.3; }, idle);
    stage->addChild(fairy);
    // A first init with an empty state and no library must be harmless, and the same view must
    // then accept the real state below.
    fairy->init(std::make_shared<MapCharacterStatePrototype>(), nullptr);
    auto guide = std::make_shared<MapCharacterStatePrototype>();
    guide->readExternal(Value::parseJson(R"({"name": "fairy", "clip": "fairy", "animation": "Idle"})"));
    fairy->init(guide, &characters);
    fairy->setPosition(380, 470);
    auto dog = std::make_shared<MapCharacterView>(scheduler, [] { return 0.3; }, idle);
    stage->addChild(dog);
    auto walk = std::make_shared<MapCharacterStatePrototype>();
    // The first leg runs right along y 470 from x 560 to 720. The dog gets no setPosition call,
    // since its route supplies the coordinates.
    walk->readExternal(Value::parseJson(R"({"name": "Dog", "clip": "Dog", "animation": "Run", "routePoints": [
        {"x": 560, "y": 470, "walkSpeed": 2}, {"x": 720, "y": 470, "idleTime": 1}, {"x": 600, "y": 520}]})"));
    dog->init(walk, &characters);
    ASSERT_NE(dog->animation(), nullptr);

    // Forty steps are two thirds of a second, enough for the dog to leave its first point, which
    // the last check relies on.
    for (int i = 0; i < 40; ++i) scheduler.advanceTime(1.0 / 60);
    EXPECT_EQ(swarm->numParticles(), 5u);

    Painter painter(*backend);
    painter.drawFrame(*stage);
    const PixelImage shot = backend->readPixels();
    std::filesystem::create_directories(WISPENDALE_RENDER_OUT);
    savePng(shot, std::string(WISPENDALE_RENDER_OUT) + "/map_pieces.png");

    auto rgb = [&](double x, double y) {
        // Rows are stored one after another with four bytes a pixel. For (290, 226) in a picture
        // 900 wide this is (226 * 900 + 290) * 4 = 814760. Fractions are cut off, and the point
        // has to lie inside the picture.
        const auto at = static_cast<std::size_t>((static_cast<int>(y) * shot.width + static_cast<int>(x)) * 4);
        return std::array<int, 3>{shot.rgba[at], shot.rgba[at + 1], shot.rgba[at + 2]};
    };
    // The repaired fountain's water is blue; the neglected tree's crown is greyed, not leaf green.
    const auto water = rgb(290, 250 - 24);
    EXPECT_GT(water[2], water[0] + 40);
    const auto crown = rgb(140, 400 - 60);
    // Green may exceed red by less than 60; a stronger lead would mean the crown is drawn in full
    // leaf colour.
    EXPECT_LT(crown[1] - crown[0], 60);
    // The dog walked right along its first leg.
    EXPECT_GT(dog->x(), 560);
#endif
}

} // namespace
} // namespace wsp
