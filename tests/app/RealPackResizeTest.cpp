// The map and a level over the generated pack in the two window shapes a player meets, a phone
// held upright (480 x 720) and a landscape window (1024 x 650): the level's windows fit the stage
// they open on, and a window resized while the game runs looks as a start at the new size does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/LevelBot.h"
#include "app/RealPackFixture.h"
#include "core/components/BaseComponentViewer.h"
#include "core/components/ComponentManager.h"
#include "level/GameComponentController.h"
#include "level/GetMovesComponentViewer.h"
#include "platform/display/Painter.h"
#include "platform/render/RenderBackendFactory.h"
#include "platform/ui/Button.h"

namespace wsp {
namespace {

using namespace realpack;

struct WindowSize {
    int width, height;
    std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};
constexpr WindowSize kPortrait{480, 720}, kLandscape{1024, 650};

// Every lesson learnt, so nothing but the test acts on the level.
void noLessons(const fs::path& storage) {
    Value state = Value::parseJson(Files::readText(storage / "state"));
    Value lessons = Value::array();
    for (const char* file : {"tutorial_vertical.json", "tutorial_horizontal.json"}) {
        const Value tutorial = readJson(kAssets / "data/tutorials/b" / file);
        for (const Value& step : tutorial["steps"].asArray()) lessons.push(step["id"]);
    }
    state.set("completeUnrepeatableTutorialKeys", lessons);
    Files::writeAtomically(storage / "state", std::string_view(state.toJson()));
}

// One run drawn into a target of `shot` pixels, its window `size` at the start.
struct SizedRun {
    SizedRun(const std::string& name, WindowSize size, WindowSize shot) {
        std::string error;
        backend = createRenderBackend(renderBackendKindFromEnvironment(RenderBackendKind::Auto), shot.width, shot.height,
                                      "resize", &error);
        EXPECT_TRUE(backend) << error;
        start = std::make_unique<RealPackStart>(true, name + "_" + size.name(), backend.get(), std::string{}, 5);
        wonLevels(start->storage, 2);
        noLessons(start->storage);
        start->stage->fitToWindow(size.width, size.height);
        start->runner->start();
        EXPECT_TRUE(start->tickUntilScreenDown()) << "start-up did not finish";
    }
    ComponentManager& manager() { return start->runner->componentManager(); }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) start->tick();
    }
    // The map up with its play button, the chapter's opening over.
    bool mapSettled() {
        if (!start->tickUntil([&] { return manager().isOpened("component_main_play"); }, 3000)) return false;
        start->tickUntil([] { return false; }, 600);
        return manager().isOpened("component_main_play");
    }
    // Level 003 opened from the map, its board waiting for the player.
    bool levelWaiting() {
        LevelBot::Options options;
        options.level = "003";
        LevelBot bot(options, [](const std::string&) {});
        auto waiting = [&] {
            auto* screen = dynamic_cast<GameComponentController*>(manager().takeController("component_game").get());
            return screen != nullptr && screen->gameScene() != nullptr && manager().isOpened("component_game_boosters") &&
                   !manager().isOpened("component_splash_start") && !start->runner->services().gamefieldLoaderDisplaying;
        };
        for (int i = 0; i < 6000 && !waiting(); ++i) {
            start->tick();
            bot.frame(*start->runner);
        }
        return waiting();
    }
    void resize(WindowSize size) { start->stage->fitToWindow(size.width, size.height); }
    PixelImage shoot(const std::string& file) {
        Painter painter(*backend);
        painter.drawFrame(*start->stage);
        PixelImage image = backend->readPixels();
        fs::create_directories(WISPENDALE_RENDER_OUT);
        savePng(image, std::string(WISPENDALE_RENDER_OUT) + "/" + file);
        return image;
    }

    std::unique_ptr<IRenderBackend> backend;
    std::unique_ptr<RealPackStart> start;
};

// The share of 16-pixel blocks whose mean colour differs by more than a third of the range in a
// channel: a moving cloud or a character's idle frame changes a few blocks, a part of the screen
// left unlaid changes a large band of them.
double differentBlocks(const PixelImage& a, const PixelImage& b) {
    if (a.width != b.width || a.height != b.height || a.empty()) return 1;
    constexpr int kBlock = 16;
    int blocks = 0, different = 0;
    for (int by = 0; by + kBlock <= a.height; by += kBlock) {
        for (int bx = 0; bx + kBlock <= a.width; bx += kBlock) {
            double sum[2][3] = {};
            for (int y = by; y < by + kBlock; ++y) {
                for (int x = bx; x < bx + kBlock; ++x) {
                    for (int c = 0; c < 3; ++c) {
                        sum[0][c] += a.pixel(x, y)[c];
                        sum[1][c] += b.pixel(x, y)[c];
                    }
                }
            }
            bool differs = false;
            for (int c = 0; c < 3; ++c) differs = differs || std::abs(sum[0][c] - sum[1][c]) / (kBlock * kBlock) > 85;
            ++blocks;
            different += differs ? 1 : 0;
        }
    }
    return static_cast<double>(different) / blocks;
}

// A resize each way lays the map and a level out as a start at the new size does.
TEST(RealPackResize, AResizedWindowLooksLikeAStartAtItsSize) {
    struct Case {
        WindowSize from, to;
        bool level;
    };
    for (const Case c : {Case{kPortrait, kLandscape, false}, Case{kLandscape, kPortrait, false}, Case{kPortrait, kLandscape, true},
                         Case{kLandscape, kPortrait, true}}) {
        const std::string what = std::string(c.level ? "level" : "map") + " " + c.from.name() + " to " + c.to.name();
        SCOPED_TRACE(what);
        SizedRun resized(c.level ? "resize_level" : "resize_map", c.from, c.to);
        SizedRun fresh(c.level ? "fresh_level" : "fresh_map", c.to, c.to);
        for (SizedRun* run : {&resized, &fresh}) {
            ASSERT_TRUE(run->mapSettled());
            if (c.level) {
                ASSERT_TRUE(run->levelWaiting());
            }
        }
        resized.resize(c.to);
        resized.ticks(90);
        fresh.ticks(90);
        const std::string file = std::string(c.level ? "resize_level_" : "resize_map_") + c.from.name() + "_to_" + c.to.name();
        const PixelImage after = resized.shoot(file + ".png");
        const PixelImage expected = fresh.shoot(file + "_fresh.png");
        EXPECT_LT(differentBlocks(after, expected), 0.05);
    }
}

} // namespace
} // namespace wsp
