// A won level's finale over the generated pack, in process and drawn on the software renderer:
// level 002 played by the level player under a chance that wins it with moves to spare.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "app/LevelBot.h"
#include "app/RealPackFixture.h"
#include "core/components/ComponentManager.h"
#include "level/GameComponentController.h"
#include "map/finale/SplashEndComponentViewer.h"
#include "platform/input/TouchProcessor.h"
#include "platform/render/IRenderBackend.h"
#include "platform/display/Painter.h"
#include "platform/render/RenderBackendFactory.h"
#include "platform/text/TextField.h"
#include "scene/Board.h"
#include "scene/ChipView.h"
#include "scene/GameScene.h"

namespace wsp {
namespace {

using namespace realpack;

// The chance under which the engine's first moves win level 002 with eight moves left.
constexpr std::uint64_t kWinningSeed = 2;

class RealPackFinale : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        backend = createRenderBackend(RenderBackendKind::Software, W, H, "finale", &error);
        ASSERT_TRUE(backend) << error;
        start = std::make_unique<RealPackStart>(true, "finale", backend.get(), std::string{}, kWinningSeed);
        wonLevels(start->storage, 1);
        start->runner->start();
        ASSERT_TRUE(start->tickUntilScreenDown()) << "start-up did not finish";
        LevelBot::Options options;
        options.level = "002";
        options.autoMoves = true;
        bot = std::make_unique<LevelBot>(options, [](const std::string&) {});
        touches = std::make_unique<TouchProcessor>(*start->stage);
    }
    // Plays frames until the condition holds (checked after every frame); false when it never did.
    bool playUntil(const std::function<bool()>& condition, int limit = 20000) {
        for (int frame = 0; frame < limit && !bot->done(); ++frame) {
            start->tick();
            letSavesLand(*start->runner);
            if (const auto drag = bot->frame(*start->runner)) touchDrag(*touches, *start->stage, drag->from, drag->to, frame);
            if (condition()) return true;
        }
        return false;
    }
    PixelImage draw(const char* file) {
        Painter painter(*backend);
        painter.drawFrame(*start->stage);
        PixelImage image = backend->readPixels();
        fs::create_directories(WISPENDALE_RENDER_OUT);
        savePng(image, std::string(WISPENDALE_RENDER_OUT) + "/" + file);
        return image;
    }
    static std::array<int, 3> at(const PixelImage& image, int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
        return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
    }
    ComponentManager& manager() { return start->runner->componentManager(); }
    GameScene* scene() {
        auto* screen = dynamic_cast<GameComponentController*>(manager().takeController("component_game").get());
        return screen != nullptr ? dynamic_cast<GameScene*>(screen->gameScene().get()) : nullptr;
    }

    std::unique_ptr<IRenderBackend> backend;
    std::unique_ptr<RealPackStart> start;
    std::unique_ptr<LevelBot> bot;
    std::unique_ptr<TouchProcessor> touches;
};

// "Goals complete!" comes in the finale's gold with a dark rim, as the level's title does, not
// in plain white.
TEST_F(RealPackFinale, TheGoalsLineIsInTheTitlesGold) {
    std::shared_ptr<TextField> text;
    ASSERT_TRUE(playUntil([&] {
        auto* splash = dynamic_cast<SplashEndComponentViewer*>(manager().takeComponent("component_splash_end").get());
        text = splash != nullptr ? splash->goalsText() : nullptr;
        return text != nullptr && text->alpha() >= 0.999 && text->scaleY() >= 0.999;
    })) << "the goals line never came";
    const PixelImage image = draw("realpack_finale_goals_complete.png");
    const Rectangle local = text->textBounds();
    const Point a = text->localToGlobal(Point{local.x, local.y});
    const Point b = text->localToGlobal(Point{local.x + local.width, local.y + local.height});
    int white = 0, gold = 0, rim = 0;
    for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y) {
        for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x) {
            const auto [r, g, bl] = at(image, x, y);
            if (r > 235 && g > 235 && bl > 235) ++white;
            if (r > 220 && g > 130 && bl < 150) ++gold;
            if (r < 120 && g < 50 && bl < 130 && bl > r / 2) ++rim;
        }
    }
    EXPECT_LT(white, 20) << "plain white letters";
    EXPECT_GT(gold, 400);
    EXPECT_GT(rim, 200);
}

// Magic time's last detonations empty the board and it refills from above: the chips coming in
// stay under the board's frame and do not stand over the goals panel above it. Drawn every few
// frames from the bonus phase to the chips' fly-out, the strip above the frame never shows the
// red or green of a chip.
TEST_F(RealPackFinale, ChipsComingInStayUnderTheBoardsFrame) {
    ASSERT_TRUE(playUntil([&] { return manager().isOpened("component_magic_time"); })) << "no bonus phase";
    Board* board = scene() != nullptr ? scene()->board() : nullptr;
    ASSERT_NE(board, nullptr);
    const Point corner = board->localToGlobal(Point{0, 0});
    const int left = std::max(0, static_cast<int>(corner.x)), right = std::min(W, static_cast<int>(corner.x + board->width()));
    const int top = std::max(0, static_cast<int>(corner.y) - 85), bottom = std::max(0, static_cast<int>(corner.y) - 10);
    ASSERT_GT(bottom - top, 40) << "no room above the board";
    int frame = 0, drawn = 0, worst = 0, worstFrame = -1;
    playUntil([&] {
        ++frame;
        GameScene* s = scene();
        if (s == nullptr || s->board() != board) return true;
        // Once the chips left fly out of the board, they go where they like.
        for (const auto& child : board->layer(5)->children()) {
            if (const auto* chip = dynamic_cast<const ChipView*>(child.get()); chip != nullptr && chip->isFlying()) return true;
        }
        if (frame % 6 != 0) return false;
        ++drawn;
        // In portrait the cash counter stands in that strip during a level: its green plus is no chip.
        Rectangle cash;
        if (const auto counter = manager().takeComponent("component_main_cash"); counter != nullptr && manager().isOpened("component_main_cash")) {
            cash = counter->getBounds(start->stage.get());
        }
        Painter painter(*backend);
        painter.drawFrame(*start->stage);
        const PixelImage image = backend->readPixels();
        int chip = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                if (cash.contains(Point{static_cast<double>(x), static_cast<double>(y)})) continue;
                const auto [r, g, b] = at(image, x, y);
                if ((r > 150 && g < 90 && b < 90) || (g > 150 && r < 100 && b < 120)) ++chip;
            }
        }
        if (chip > worst) {
            worst = chip;
            worstFrame = frame;
            savePng(image, std::string(WISPENDALE_RENDER_OUT) + "/realpack_finale_refill.png");
        }
        return false;
    });
    EXPECT_GT(drawn, 50) << "the bonus phase ended early";
    EXPECT_EQ(worst, 0) << "chip colours above the frame " << worstFrame << " frames into the bonus phase";
}

} // namespace
} // namespace wsp
