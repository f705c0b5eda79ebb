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
#include "PreLevelTaps.h"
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
        const auto up = [&] { return manager().isOpened("component_main_play") || manager().isOpened("component_organizer"); };
        if (!start->tickUntil(up, 3000)) return false;
        start->tickUntil([] { return false; }, 600);
        // The book the map opens by itself takes the HUD away until it closes.
        if (manager().isOpened("component_organizer")) {
            manager().hide("component_organizer");
            start->tickUntil([] { return false; }, 60);
        }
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
    // The level given up and its offer to play again closed: the map is back, settled.
    bool levelLeft() {
        auto* screen = dynamic_cast<GameComponentController*>(manager().takeController("component_game").get());
        if (screen == nullptr) return false;
        screen->terminateGame();
        if (!start->tickUntil([&] { return manager().isOpened("component_start_boosters"); }, 300)) return false;
        if (!start->tickUntil([&] { return test::preLevelFilled(manager()); }, 300)) return false;
        test::tapPreLevel(manager());
        if (!start->tickUntil([&] { return !manager().isOpened("component_game"); }, 600)) return false;
        return mapSettled();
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

DisplayObject* findNamed(DisplayObject& object, std::string_view name) {
    if (object.name() == name) return &object;
    auto* container = dynamic_cast<DisplayObjectContainer*>(&object);
    if (container == nullptr) return nullptr;
    for (const DisplayObjectPtr& child : container->children()) {
        if (DisplayObject* found = findNamed(*child, name)) return found;
    }
    return nullptr;
}

// What the player sees of a window: the stage bounds of every drawn piece (shown, not clear) that
// does not cover the whole stage, as a dimming layer does; each with its name.
void drawnPieces(DisplayObject& object, double alpha, const Stage& stage, std::vector<std::pair<std::string, Rectangle>>& out) {
    if (!object.visible()) return;
    alpha *= object.alpha();
    if (alpha <= 0.01) return;
    auto* container = dynamic_cast<DisplayObjectContainer*>(&object);
    if (container != nullptr && container->numChildren() > 0) {
        for (const DisplayObjectPtr& child : container->children()) drawnPieces(*child, alpha, stage, out);
        return;
    }
    if (container != nullptr) return;
    const Rectangle b = object.getBounds(&stage);
    if (b.width <= 0 || b.height <= 0) return;
    if (b.x <= 0 && b.y <= 0 && b.right() >= stage.stageWidth() && b.bottom() >= stage.stageHeight()) return;
    out.emplace_back(object.name(), b);
}

// The level's windows, each shown over level 003 as the level flow shows it, in both window
// shapes, and open as the window turns to that shape: every piece on the stage, none over the
// booster bar, and the out-of-moves window's own dimming over the whole stage once its give-up
// cost is shown.
TEST(RealPackResize, TheLevelsWindowsFitTheStageTheyOpenOn) {
    struct Window {
        const char* key;
        Value param;
        bool giveUpTap;
    };
    const std::vector<Window> windows = {{"component_get_moves_2", Value(), false},
                                         {"component_get_moves_2", Value(), true},
                                         {"component_end_level_message", Value(), false},
                                         {"component_hint", Value(), false},
                                         {"component_get_booster", Value("2"), false}};
    struct Shape {
        WindowSize opened, shown;
    };
    for (const Shape shape : {Shape{kPortrait, kPortrait}, Shape{kLandscape, kLandscape}, Shape{kLandscape, kPortrait},
                              Shape{kPortrait, kLandscape}}) {
        const WindowSize size = shape.shown;
        const bool turned = shape.opened.width != size.width;
        SizedRun run(turned ? "windows_turned" : "windows", shape.opened, size);
        ASSERT_TRUE(run.mapSettled());
        ASSERT_TRUE(run.levelWaiting());
        ComponentManager& manager = run.manager();
        const Stage& stage = *run.start->stage;
        auto* bar = dynamic_cast<DisplayObjectContainer*>(manager.takeComponent("component_game_boosters").get());
        ASSERT_NE(bar, nullptr);
        DisplayObject* boosters = findNamed(*bar, "_boostersContainer");
        ASSERT_NE(boosters, nullptr);
        for (const Window& w : windows) {
            const std::string what = std::string(w.key) + (w.giveUpTap ? " with its give-up cost" : "") + " at " + size.name() +
                                     (turned ? ", opened at " + shape.opened.name() : std::string());
            SCOPED_TRACE(what);
            manager.show(w.key, w.param);
            ASSERT_TRUE(run.start->tickUntil([&] { return manager.isOpened(w.key); }, 60));
            auto viewer = manager.takeComponent(w.key);
            if (w.giveUpTap) {
                auto* button = dynamic_cast<Button*>(findNamed(*viewer, "_giveUpButton"));
                ASSERT_NE(button, nullptr);
                button->dispatchEventWith(Button::TRIGGERED);
            }
            run.ticks(150);
            if (turned) {
                run.resize(size);
                run.ticks(30);
            }
            const std::string file = std::string("level_window_") + w.key + (w.giveUpTap ? "_cost_" : "_") + size.name() +
                                     (turned ? "_turned" : "") + ".png";
            run.shoot(file);
            const Rectangle bar = boosters->getBounds(&stage);
            std::vector<std::pair<std::string, Rectangle>> pieces;
            drawnPieces(*viewer, 1, stage, pieces);
            EXPECT_FALSE(pieces.empty());
            for (const auto& [name, b] : pieces) {
                EXPECT_TRUE(b.x >= -1 && b.y >= -1 && b.right() <= stage.stageWidth() + 1 && b.bottom() <= stage.stageHeight() + 1)
                    << name << " at " << b.x << "," << b.y << " " << b.width << "x" << b.height << " leaves the stage";
                EXPECT_FALSE(b.intersects(bar)) << name << " at " << b.x << "," << b.y << " " << b.width << "x" << b.height
                                                << " covers the booster bar";
            }
            if (w.giveUpTap) {
                DisplayObject* dim = findNamed(*viewer, "_blackScreen");
                ASSERT_NE(dim, nullptr);
                const Rectangle d = dim->getBounds(&stage);
                EXPECT_TRUE(d.x <= 0 && d.y <= 0 && d.right() >= stage.stageWidth() && d.bottom() >= stage.stageHeight())
                    << "the dimming covers " << d.x << "," << d.y << " " << d.width << "x" << d.height;
                EXPECT_GT(dim->alpha(), 0.9);
            }
            manager.hide(w.key);
            run.ticks(30);
            if (turned) {
                run.resize(shape.opened);
                run.ticks(30);
            }
        }
    }
}

// A resize each way lays the map, the map with a story dialog over it, a level, and the map that a
// level resized while it was away comes back to, out as a start at the new size does.
TEST(RealPackResize, AResizedWindowLooksLikeAStartAtItsSize) {
    enum class Screen { Map, Dialog, Level, MapAfterLevel };
    struct Case {
        WindowSize from, to;
        Screen screen;
    };
    const std::vector<Case> cases = {{kPortrait, kLandscape, Screen::Map},   {kLandscape, kPortrait, Screen::Map},
                                     {kPortrait, kLandscape, Screen::Dialog}, {kLandscape, kPortrait, Screen::Dialog},
                                     {kPortrait, kLandscape, Screen::Level},  {kLandscape, kPortrait, Screen::Level},
                                     {kPortrait, kLandscape, Screen::MapAfterLevel}, {kLandscape, kPortrait, Screen::MapAfterLevel}};
    for (const Case& c : cases) {
        const std::string screen = c.screen == Screen::Map      ? "map"
                                   : c.screen == Screen::Dialog ? "dialog"
                                   : c.screen == Screen::Level  ? "level"
                                                                : "map_after_level";
        SCOPED_TRACE(screen + " " + c.from.name() + " to " + c.to.name());
        SizedRun resized("resize_" + screen, c.from, c.to);
        SizedRun fresh("fresh_" + screen, c.to, c.to);
        for (SizedRun* run : {&resized, &fresh}) {
            ASSERT_TRUE(run->mapSettled());
            if (c.screen == Screen::Level || c.screen == Screen::MapAfterLevel) {
                ASSERT_TRUE(run->levelWaiting());
            } else if (c.screen == Screen::Dialog) {
                run->manager().show("component_dialog", Value("dialog_tree_1_start"));
                run->ticks(60);
                ASSERT_TRUE(run->manager().isOpened("component_dialog"));
            }
        }
        resized.resize(c.to);
        resized.ticks(90);
        fresh.ticks(90);
        if (c.screen == Screen::MapAfterLevel) {
            ASSERT_TRUE(resized.levelLeft());
            ASSERT_TRUE(fresh.levelLeft());
        }
        const std::string file = "resize_" + screen + "_" + c.from.name() + "_to_" + c.to.name();
        const PixelImage after = resized.shoot(file + ".png");
        const PixelImage expected = fresh.shoot(file + "_fresh.png");
        EXPECT_LT(differentBlocks(after, expected), 0.05);
    }
}

} // namespace
} // namespace wsp
