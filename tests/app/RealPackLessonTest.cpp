// The swap lesson of a new player's first level, met on levels it was not drawn for: played in
// process over the generated pack by the launcher's bot, as `--level N --moves auto` plays them.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/LevelBot.h"
#include "app/RealPackFixture.h"
#include "core/ISystemController.h"
#include "core/SystemData.h"
#include "core/components/ComponentManager.h"
#include "data/UserData.h"
#include "level/GameComponentController.h"
#include "level/GameComponentViewer.h"
#include "level/tutorial/overlay/HandContainer.h"
#include "level/tutorial/overlay/TutorialComponentController.h"
#include "level/tutorial/overlay/TutorialComponentViewer.h"
#include "platform/display/Painter.h"
#include "platform/input/TouchProcessor.h"
#include "platform/render/RenderBackendFactory.h"

namespace wsp {
namespace {

using namespace realpack;

// What a bot run on one level of a fresh profile came to.
struct BotRun {
    std::vector<std::string> ends;
    bool done = false;
    // Moves made when the lesson closed; -1 while it never closed.
    int movesWhenLessonClosed = -1;
    bool lessonOpened = false;
    bool lessonSaved = false;
};

BotRun playLevel(const std::string& level, std::uint64_t seed, int frames = 12000) {
    RealPackStart start(true, "lesson_" + level, nullptr, {}, seed);
    start.runner->start();
    EXPECT_TRUE(start.tickUntilScreenDown()) << "start-up did not finish";
    BotRun run;
    LevelBot::Options options;
    options.level = level;
    options.autoMoves = true;
    LevelBot bot(options, [&](const std::string& json) { run.ends.push_back(json); });
    TouchProcessor touches(*start.stage);
    ComponentManager& manager = start.runner->componentManager();
    auto& user = dynamic_cast<UserData&>(start.runner->systemController()->systemData()->god());
    bool open = false;
    for (int frame = 0; frame < frames && !bot.done(); ++frame) {
        start.tick();
        const bool nowOpen = manager.isOpened("component_tutorial");
        run.lessonOpened = run.lessonOpened || nowOpen;
        if (open && !nowOpen && run.movesWhenLessonClosed < 0) run.movesWhenLessonClosed = user.m_currentGame().madeMovesCount();
        open = nowOpen;
        letSavesLand(*start.runner);
        const auto drag = bot.frame(*start.runner);
        if (!drag) continue;
        touchDrag(touches, *start.stage, drag->from, drag->to, frame);
    }
    run.done = bot.done();
    const auto& keys = user.getCompleteUnrepeatableTutorialKeys();
    run.lessonSaved = std::find(keys.begin(), keys.end(), "5C1E7A20-3B4D-4F61-9A2E-0001A0000001") != keys.end();
    return run;
}

// On a fresh profile the lesson opens on whatever level is played first, its hand on the swap of
// cells 28 and 36. On 001 that swap is taught and closes the lesson. On 002 it matches nothing
// (the engine swaps it back), on 003 one chip is boxed: the lesson must give way at once, not
// hold the board, and stay unlearnt for the level it was drawn for; the level is played to its end.
TEST(RealPackLesson, ALessonWhoseSwapTheBoardCannotMakeGivesWay) {
    struct Case {
        const char* level;
        bool taught;
    };
    for (const Case c : {Case{"001", true}, Case{"002", false}, Case{"003", false}}) {
        SCOPED_TRACE(c.level);
        const BotRun run = playLevel(c.level, 2);
        EXPECT_TRUE(run.lessonOpened);
        EXPECT_EQ(run.movesWhenLessonClosed, c.taught ? 1 : 0) << "closed by the taught swap, or skipped before any";
        EXPECT_EQ(run.lessonSaved, c.taught);
        ASSERT_EQ(run.ends.size(), 1u) << "the level did not end";
        EXPECT_EQ(Value::parseJson(run.ends.front())["level"].asString(), c.level);
    }
}

// The board is fitted to a phone held upright at less than full size. The lesson's highlight still
// covers exactly its block of cells (26 to 36 of 001: three columns, two rows), which is also where
// a tap counts as inside it, and the swiping hand starts where it stands from the taught cell's
// centre at full size. The shot shows the highlight over the board.
TEST(RealPackLesson, TheHighlightAndTheHandFitTheBoardAtItsScale) {
    std::string error;
    auto backend = createRenderBackend(renderBackendKindFromEnvironment(RenderBackendKind::Auto), W, H, "lesson", &error);
    ASSERT_TRUE(backend) << error;
    RealPackStart start(true, "lesson_highlight", backend.get(), {}, 2);
    start.runner->start();
    ASSERT_TRUE(start.tickUntilScreenDown());
    ComponentManager& manager = start.runner->componentManager();
    auto lesson = [&] { return dynamic_cast<TutorialComponentController*>(manager.takeController("component_tutorial").get()); };
    ASSERT_TRUE(start.tickUntil([&] {
        return manager.isOpened("component_tutorial") && lesson() != nullptr && lesson()->illuminationRectangle();
    }, 6000)) << "the first level's lesson did not open";
    auto* screen = dynamic_cast<GameComponentController*>(manager.takeController("component_game").get());
    ASSERT_NE(screen, nullptr);
    const auto& container = dynamic_cast<GameComponentViewer&>(*manager.takeComponent("component_game")).gameContainer();
    const double cell = container->localToGlobal(Point{70, 0}).x - container->localToGlobal(Point{0, 0}).x;
    ASSERT_LT(cell, 69) << "the board is drawn smaller than full size";
    const Point first = screen->gameScene()->getCellCoordinates(26);
    const Rectangle r = *lesson()->illuminationRectangle();
    EXPECT_NEAR(r.x, first.x, 1e-6);
    EXPECT_NEAR(r.y, first.y, 1e-6);
    EXPECT_NEAR(r.width, 3 * cell, 1e-6) << "three cells wide";
    EXPECT_NEAR(r.height, 2 * cell, 1e-6) << "two cells high";

    const auto& viewer = dynamic_cast<TutorialComponentViewer&>(*manager.takeComponent("component_tutorial"));
    const Point from = screen->gameScene()->getCellCoordinates(28);
    EXPECT_NEAR(viewer.handContainer()->x(), from.x + cell / 2 - 20, 1e-6) << "20 px left of the cell's centre";
    EXPECT_NEAR(viewer.handContainer()->y(), from.y + cell / 2 + 25, 1e-6) << "25 px below it";

    Painter painter(*backend);
    painter.drawFrame(*start.stage);
    std::filesystem::create_directories(WISPENDALE_RENDER_OUT);
    savePng(backend->readPixels(), std::string(WISPENDALE_RENDER_OUT) + "/lesson_highlight.png");
}

} // namespace
} // namespace wsp
