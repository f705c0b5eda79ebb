/*
 * Builds real level boards from the generated content pack, draws them with the software backend
 * and checks single pixels of the result. PackBoard wires loader, pools, stage, board, trails and
 * effects to one scheduler, then passes the engine's build record for the level to the board view.
 * The tests then start swaps and effects, tick the clock and shoot pictures. Time moves only
 * through scheduler.advanceTime, so nothing animates between ticks. Without WISPENDALE_ASSET_DIR
 * the helper is compiled out and both tests skip.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "board/GamePrototypeConfig.h"
#include "core/ApplicationServices.h"
#include "core/animation/LibraryAssetManager.h"
#include "core/assets/AssetLoader.h"
#include "engine/CommandLogReader.h"
#include "engine/GameFieldThreadProtocol.h"
#include "engine/LevelValidator.h"
#include "engine/RandomSource.h"
#include "engine/ThreadedGameFieldController.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Painter.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/particles/ParticlePool.h"
#include "platform/render/PngIO.h"
#include "platform/render/RenderBackendFactory.h"
#include "scene/Board.h"
#include "scene/ChipView.h"
#include "scene/FXManager.h"
#include "scene/GameSceneLayers.h"
#include "scene/Pools.h"
#include "scene/TrailParticleEffect.h"

namespace wsp {
namespace {

#ifdef WISPENDALE_ASSET_DIR
// Cells are 70 pixels, so a board nine cells wide takes 630 and leaves 65 free on each side for
// effects that pass its edge.
constexpr int W = 760, H = 760;

// A level's board built by the engine's own build record and drawn by the board view over the
// generated pack, with the effects manager and the trails beside it.
class PackBoard {
public:
    // The order of the steps matters: assets are loaded before the libraries and atlases are
    // looked up, the config gets its size before the pools and the board use it, and the build
    // record is passed on last, when the view exists.
    explicit PackBoard(const std::string& level) {
        std::string error;
        backend = createRenderBackend(RenderBackendKind::Software, W, H, "board", &error);
        // ASSERT macros do not compile in a constructor, so a failure is recorded here with its
        // message but does not leave the constructor.
        EXPECT_TRUE(backend) << error;
        const std::filesystem::path pack = WISPENDALE_ASSET_DIR;
        const std::filesystem::path gui = pack / "share" / "gui";
        loader = std::make_unique<AssetLoader>(scheduler, backend.get());
        loader->addToQueue(false, {(gui / "gamefield_animations.png").string(),
                                   (gui / "gamefield_animations_config.json").string(),
                                   (gui / "gamefield_runes_animations.png").string(),
                                   (gui / "gamefield_runes_animations_config.json").string(),
                                   (pack / "textures" / "particles.png").string(),
                                   (pack / "textures" / "particles.xml").string()});
        loader->loadQueue();
        // One simulated second in 60 steps, for loading work that waits on the scheduler.
        for (int i = 0; i < 60; ++i) scheduler.advanceTime(1.0 / 60);
        main = std::make_unique<LibraryAssetManager>(*loader, "gamefield_animations");
        runes = std::make_unique<LibraryAssetManager>(*loader, "gamefield_runes_animations");

        std::ifstream file(std::string(WISPENDALE_SOURCE_DIR) + "/data/levels/" + level + ".json");
        std::stringstream text;
        text << file.rdbuf();
        const nlohmann::json json = LevelValidator::parse(text.str());
        config.init(json["width"].get<int>(), json["height"].get<int>());
        // With this flag a row line chip idles as "Horizon"; without it the same chip plays
        // "Vertical", as the ChipView tests expect.
        config.deprecateChipRotation = true;

        // A repeatable number source in place of a real random one, so pictures stay comparable
        // between runs. It keeps the fraction of seed * 7.3: 0.25 gives 1.825 and so 0.825, then
        // 6.0225 and so 0.0225. The result stays at or above 0 and below 1. The lambda holds this
        // object's address.
        pools = std::make_shared<Pools>(scheduler, [this] {
            seed = seed * 7.3 - static_cast<int>(seed * 7.3);
            return seed;
        });
        // The pools get the address of the member, so config has to outlive them; it is declared
        // before them for that.
        pools->setBoardConfig(&config);
        pools->init(main.get(), runes.get(), loader.get(), Value::object({}), [] {}, config.FIELD_AREA, nullptr);
        stage = std::make_shared<Stage>(W, H);
        // Red, green and blue are those of kBackground, followed by a full alpha byte. The pixel
        // checks compare the two, so change them together.
        stage->setColor(0x1B2A4AFF);
        scene = std::make_shared<Sprite>();
        // Centres the board: with nine columns, (760 - 630) / 2 puts its left edge at 65.
        scene->setPosition((W - config.FIELD_WIDTH_CELLS * 70) / 2.0, (H - config.FIELD_HEIGHT_CELLS * 70) / 2.0);
        stage->addChild(scene);
        layers.effectsLayer = scene;
        services.pools = pools;
        services.scheduler = &scheduler;
        services.stage = stage.get();
        services.loader = loader.get();
        board = std::make_shared<Board>(services, main.get(), runes.get(), nullptr, config, layers);
        scene->addChild(board);
        trails = std::make_unique<TrailParticleEffect>(scheduler, std::make_shared<ParticlePool>(4000),
                                                       [this] { return pools->random(); });
        trails->init(*loader->getTextureAtlas("particles"));
        fx = std::make_unique<FXManager>(*pools, config, layers, stage.get(), trails.get());
        fx->init(scene);

        // The engine reads the level and writes the board's build record.
        ThreadedGameFieldController host{RandomSource(3)};
        auto buffer = std::make_shared<std::vector<std::uint8_t>>();
        host.init(json, 1, false, {}, buffer);
        const auto& log = host.messagesByteArray();
        CommandLogReader reader;
        reader.start(log, 0, log.size());
        while (reader.next()) {
            // Only the first build record is used; the loop stops there, so later records cannot
            // change the starting board.
            if (reader.commandId() == GameFieldThreadProtocol::COMMAND_BOARD &&
                reader.functionId() == GameFieldThreadProtocol::BOARD_FUNCTION_BUILD) {
                board->getFunction(reader.functionId())(reader.arguments());
                // Lets a test stop with ASSERT_TRUE when the log held no build record, which the
                // constructor cannot do itself.
                built = true;
                break;
            }
        }
        // Comes after the loop because log is a reference obtained from the host and the reader
        // walks through it.
        host.dispose();
        tick(40);
    }
    // Runs before the members are destroyed, so the trails and the board are disposed while the
    // scheduler, pools and stage still exist.
    ~PackBoard() {
        trails->dispose();
        board->dispose();
    }

    void tick(int frames) {
        for (int i = 0; i < frames; ++i) scheduler.advanceTime(1.0 / 60);
    }
    // Draws the stage, saves it, and answers the picture.
    PixelImage shoot(const std::string& name) {
        Painter painter(*backend);
        painter.drawFrame(*stage);
        // Read from the frame just drawn, so the saved file and the returned picture show the same
        // moment.
        PixelImage shot = backend->readPixels();
        std::filesystem::create_directories(WISPENDALE_RENDER_OUT);
        savePng(shot, std::string(WISPENDALE_RENDER_OUT) + "/" + name);
        return shot;
    }
    // Four bytes per pixel, rows from the top, alpha left out. Fractions are cut off: (100.5, 2)
    // in a picture 760 wide reads from byte (2 * 760 + 100) * 4 = 6480. The point must lie inside
    // the picture.
    std::array<int, 3> rgb(const PixelImage& shot, double x, double y) const {
        const auto at = static_cast<std::size_t>((static_cast<int>(y) * shot.width + static_cast<int>(x)) * 4);
        return {shot.rgba[at], shot.rgba[at + 1], shot.rgba[at + 2]};
    }
    // The centre of a cell on the stage.
    double cx(int index) const { return scene->x() + index % config.FIELD_WIDTH_CELLS * 70 + 35; }
    // Integer division gives the row: with nine columns, index 40 is in row 4, so its centre is 4
    // * 70 + 35 = 315 below the scene's top.
    double cy(int index) const { return scene->y() + index / config.FIELD_WIDTH_CELLS * 70 + 35; }

    // Members are destroyed in reverse order, so the declarations run from what is used to what
    // uses it: fx holds a plain pointer to the trails, and the loader holds one to the backend.
    std::unique_ptr<IRenderBackend> backend;
    Scheduler scheduler;
    std::unique_ptr<AssetLoader> loader;
    std::unique_ptr<LibraryAssetManager> main;
    std::unique_ptr<LibraryAssetManager> runes;
    GamePrototypeConfig config;
    double seed = 0.25;
    std::shared_ptr<Pools> pools;
    std::shared_ptr<Stage> stage;
    std::shared_ptr<Sprite> scene;
    GameSceneLayers layers;
    ApplicationServices services;
    std::shared_ptr<Board> board;
    std::unique_ptr<TrailParticleEffect> trails;
    std::unique_ptr<FXManager> fx;
    bool built = false;
};

const std::array<int, 3> kBackground{0x1B, 0x2A, 0x4A};
#endif

TEST(BoardViewScreenshot, LevelsWithNoSwapMarksPlatformsAndRunes) {
#ifndef WISPENDALE_ASSET_DIR
    GTEST_SKIP() << "no generated content pack in this build";
#else
    {
        // Each block owns its PackBoard, so one board is disposed before the next level is set up.
        PackBoard level("007");
        ASSERT_TRUE(level.built);
        EXPECT_EQ(level.board->layer(6)->numChildren(), 2); // the level's two no-swap codes
        const PixelImage shot = level.shoot("scene_board_007.png");
        EXPECT_NE(level.rgb(shot, level.cx(30), level.cy(30)), kBackground);
        // The middle hole shows the stage through it.
        EXPECT_EQ(level.rgb(shot, level.cx(40), level.cy(40)), kBackground);
    }
    {
        PackBoard level("018");
        ASSERT_TRUE(level.built);
        const PixelImage shot = level.shoot("scene_board_018.png");
        // The first indexes can be holes without a cell view, so the check looks for the first
        // index that has one.
        int used = 0;
        while (!level.board->getCellByIndex(used)) ++used;
        EXPECT_NE(level.rgb(shot, level.cx(used), level.cy(used)), kBackground);
    }
    {
        PackBoard level("003");
        ASSERT_TRUE(level.built);
        EXPECT_FALSE(level.board->runes().empty());
        level.shoot("scene_board_003.png");
    }
#endif
}

TEST(BoardViewScreenshot, ASwapMidWayBurstsACollectFlightAndATrail) {
#ifndef WISPENDALE_ASSET_DIR
    GTEST_SKIP() << "no generated content pack in this build";
#else
    PackBoard level("007");
    ASSERT_TRUE(level.built);
    Board& board = *level.board;
    // A swap of two chips of the middle row, half-way.
    board.swapChips(57, 58, 0.2, true);
    board.highlightChip(true, 57);
    // Bursts: a bomb, a linear bomb's rays, a cross puff.
    level.fx->showEffect("efbomb", "", 12, 0);
    level.fx->showLinearBombEffect(22, 1, 0);
    level.fx->showParticleEffect("simplePuff", 66, 0, 0);
    // Three ticks are only 0.05 s, so the swap and the bursts are still under way in the picture.
    level.tick(3);
    const PixelImage action = level.shoot("scene_board_swap_and_bursts.png");
    // The swapped chips stand between their cells: the cell border between them is covered.
    EXPECT_NE(level.rgb(action, level.cx(57) + 35, level.cy(57)), kBackground);
    // A full second between the two pictures, so that the second one is about the flight and the
    // trail.
    level.tick(60);

    // A goal item flying to a counter above the board and a trail across it.
    level.fx->showCollectEffect(70, "glass", 600, -40, 1, 0);
    level.trails->create(*level.stage, 80, 700, 680, 120, 1.2);
    level.tick(30);
    level.shoot("scene_board_collect_and_trail.png");
    // Half a second after its start the trail is still out of the pool, and it is the only one:
    // the bursts above hold none.
    EXPECT_EQ(level.trails->available(), TrailParticleEffect::POOL_SIZE - 1);
#endif
}

} // namespace
} // namespace wsp
