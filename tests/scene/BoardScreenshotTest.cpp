#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "board/BitwiseMasks.h"
#include "board/GamePrototypeConfig.h"
#include "core/animation/LibraryAssetManager.h"
#include "core/assets/AssetLoader.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Image.h"
#include "platform/display/MeshBatch.h"
#include "platform/display/Painter.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/render/PngIO.h"
#include "platform/render/RenderBackendFactory.h"
#include "scene/BorderUtils.h"
#include "scene/CellView.h"
#include "scene/ChipView.h"
#include "scene/Pools.h"

namespace wsp {
namespace {

// Level 20 laid out by hand as the board will lay it: the cell backgrounds with the outline in
// one batch, the cell views above it and the chips above them, over the generated pack. The
// level leaves most chip colours to the engine; here they follow a fixed pattern.
TEST(BoardScreenshot, LevelTwentyCellsOutlineAndChips) {
#ifndef WISPENDALE_ASSET_DIR
    GTEST_SKIP() << "no generated content pack in this build";
#else
    const std::filesystem::path pack = WISPENDALE_ASSET_DIR;
    const std::filesystem::path gui = pack / "share" / "gui";
    ASSERT_TRUE(std::filesystem::exists(gui / "gamefield_animations_config.json")) << pack;
    std::ifstream levelFile(std::string(WISPENDALE_SOURCE_DIR) + "/data/levels/020.json");
    std::string text((std::istreambuf_iterator<char>(levelFile)), std::istreambuf_iterator<char>());
    const Value level = Value::parseJson(text);
    const int width = level["width"].asInt(), height = level["height"].asInt();
    ASSERT_EQ(width, 8);

    constexpr int W = 760, H = 760;
    std::string error;
    auto backend = createRenderBackend(RenderBackendKind::Software, W, H, "board", &error);
    ASSERT_TRUE(backend) << error;
    Scheduler scheduler;
    AssetLoader loader(scheduler, backend.get());
    loader.addToQueue(false, {(gui / "gamefield_animations.png").string(), (gui / "gamefield_animations_config.json").string()});
    loader.loadQueue();
    for (int i = 0; i < 30; ++i) scheduler.advanceTime(1.0 / 60);
    LibraryAssetManager library(loader, "gamefield_animations");

    GamePrototypeConfig config;
    config.init(width, height);
    config.deprecateChipRotation = true;
    double seed = 0.25;
    Pools pools(scheduler, [&] {
        seed = seed * 7.3 - static_cast<int>(seed * 7.3);
        return seed;
    });
    pools.setBoardConfig(&config);
    pools.init(&library, nullptr, &loader, Value::object({}), [] {}, width * height, nullptr);

    auto stage = std::make_shared<Stage>(W, H);
    stage->setColor(0x1B2A4AFF);
    auto boardLayer = std::make_shared<Sprite>();
    boardLayer->setPosition(100, 100);
    stage->addChild(boardLayer);
    auto batch = std::make_shared<MeshBatch>();
    auto cellLayer = std::make_shared<Sprite>();
    auto chipLayer = std::make_shared<Sprite>();
    boardLayer->addChild(batch);
    boardLayer->addChild(cellLayer);
    boardLayer->addChild(chipLayer);

    std::vector<std::uint32_t> cells;
    for (const Value& c : level["cells"].asArray()) cells.push_back(static_cast<std::uint32_t>(c.asNumber()));
    BorderUtils border;
    border.init(library, cells, *batch, config);
    auto even = library.createImage("kletka_1");
    auto odd = library.createImage("kletka_2");
    std::vector<std::shared_ptr<CellView>> cellViews;
    for (int i = 0; i < width * height; ++i) {
        border.tryCreateBorders(i);
        const std::uint32_t word = cells[static_cast<std::size_t>(i)];
        if (BitwiseMasks::getCellType(word) == 0) continue;
        Image& tile = i % 2 == 0 ? *even : *odd;
        tile.setPosition((i % width) * 70, (i / width) * 70);
        batch->addMesh(tile);
        auto view = CellView::create(word, pools, &library, i);
        view->setPosition((i % width) * 70, (i / width) * 70);
        cellLayer->addChild(view);
        cellViews.push_back(view);
    }
    border.destroy();

    std::size_t chipIndex = 0;
    for (const Value& c : level["chips"].asArray()) {
        const int i = static_cast<int>(chipIndex++);
        // Walls and holes hold no chip.
        const std::uint32_t type = BitwiseMasks::getCellType(cells[static_cast<std::size_t>(i)]);
        if (type == 0 || type == 2) continue;
        std::uint32_t word = static_cast<std::uint32_t>(c.asNumber());
        const std::uint32_t special = BitwiseMasks::getChipSpecialType(word);
        // The engine's colour for the chips that take one.
        if (BitwiseMasks::getChipColor(word) == 0 && special != 20 && special != 25 && special != 30) {
            word |= static_cast<std::uint32_t>(1 + (i * 7 + i / width) % 5);
        }
        auto chip = pools.chipFromPOOL();
        chipLayer->addChild(chip);
        chip->setPosition((i % width) * 70, (i / width) * 70);
        chip->setData(word, 0, false, true);
    }
    // A move hint on two chips of the lower rows.
    for (auto i : {38, 39}) std::static_pointer_cast<ChipView>(chipLayer->getChildAt(i)->shared_from_this())->showHint();
    for (int i = 0; i < 40; ++i) scheduler.advanceTime(1.0 / 60);

    Painter painter(*backend);
    painter.drawFrame(*stage);
    const PixelImage shot = backend->readPixels();
    std::filesystem::create_directories(WISPENDALE_RENDER_OUT);
    savePng(shot, std::string(WISPENDALE_RENDER_OUT) + "/scene_board_020.png");

    auto rgb = [&](int x, int y) {
        const auto at = static_cast<std::size_t>((y * shot.width + x) * 4);
        return std::array<int, 3>{shot.rgba[at], shot.rgba[at + 1], shot.rgba[at + 2]};
    };
    // The outline's band lies just outside the board's left edge, not in the background colour.
    const auto band = rgb(100 - 5, 100 + 3 * 70 + 35);
    EXPECT_NE(band, (std::array<int, 3>{0x1B, 0x2A, 0x4A}));
    // Beyond the band the stage shows through.
    EXPECT_EQ(rgb(100 - 60, 100 + 3 * 70 + 35), (std::array<int, 3>{0x1B, 0x2A, 0x4A}));
    // Every cell of the level is an area cell, so every cell view and chip is drawn.
    EXPECT_EQ(cellViews.size(), 64u);
#endif
}

} // namespace
} // namespace wsp
