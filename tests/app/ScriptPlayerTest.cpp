#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "app/ScriptPlayer.h"
#include "core/components/BaseComponentViewer.h"
#include "core/components/ComponentViewerArgs.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {
namespace {

// A script played against a stage with one launcher screen, "dialog", that the test puts up
// and takes down; what the player asks of the launcher is recorded.
struct ScriptFixture {
    Stage stage{1024, 650};
    std::shared_ptr<Sprite> dialog = std::make_shared<Sprite>();
    std::shared_ptr<Quad> button = std::make_shared<Quad>(100, 40);
    std::optional<InputScript> script;
    std::unique_ptr<ScriptPlayer> player;
    std::vector<Point> taps;
    std::vector<std::string> shots;
    bool saving = false;
    Value profile = Value::parseJson(R"({"cash": {"value": 100}, "lives": {"value": 4}})");
    int quits = 0;
    // The window sizes asked for, and whether the window can be resized at all.
    std::vector<std::pair<int, int>> resizes;
    bool resizable = true;
    // Real seconds, when the test gives the player a real clock.
    double real = 0;
    // The analytics records not sent yet; none: the game posts none.
    std::optional<std::int64_t> unsent;

    explicit ScriptFixture(const std::string& text, std::size_t firstStep = 0, bool realClock = false) {
        dialog->addChild(std::make_shared<Quad>(400, 200));
        button->setName("ok");
        button->setPosition(100, 120);
        dialog->addChild(button);
        dialog->setPosition(300, 200);
        std::string error;
        script = InputScript::parse(text, &error);
        EXPECT_TRUE(script) << error;
        ScriptPlayer::Host host;
        host.runner = [] { return nullptr; };
        host.stage = &stage;
        host.screen = [this](std::string_view name) -> DisplayObject* {
            return name == "dialog" && dialog->parent() != nullptr ? dialog.get() : nullptr;
        };
        host.drag = [this](Point from, Point to) {
            EXPECT_EQ(from.x, to.x);
            EXPECT_EQ(from.y, to.y);
            taps.push_back(from);
        };
        host.screenshot = [this](const std::string& file, std::string*) {
            shots.push_back(file);
            return true;
        };
        host.saving = [this] { return saving; };
        host.savedProfile = [this](std::string*) -> std::optional<Value> { return profile; };
        host.quit = [this] { ++quits; };
        host.resize = [this](int width, int height) {
            resizes.emplace_back(width, height);
            return resizable;
        };
        if (realClock) host.realSeconds = [this] { return real; };
        host.unsentRecords = [this] { return unsent; };
        player = std::make_unique<ScriptPlayer>(*script, firstStep, std::move(host));
    }
    ScriptPlayer::State frames(int n) {
        for (int i = 0; i < n && player->state() == ScriptPlayer::State::Running; ++i) player->frame();
        return player->state();
    }
};

TEST(ScriptPlayer, WaitsForAScreenThenTapsTheCentreOfItsNamedPart) {
    ScriptFixture f("wait shown dialog/ok 2\ntap dialog/ok\nscreenshot after.png\n");
    EXPECT_EQ(f.frames(60), ScriptPlayer::State::Running);
    f.stage.addChild(f.dialog);
    EXPECT_EQ(f.frames(1), ScriptPlayer::State::Running); // the tap ends the frame
    ASSERT_EQ(f.taps.size(), 1u);
    EXPECT_EQ(f.taps[0].x, 300 + 100 + 50);
    EXPECT_EQ(f.taps[0].y, 200 + 120 + 20);
    EXPECT_TRUE(f.shots.empty());
    // The shot is of the frame drawn after the step is reached, with what the tap changed.
    EXPECT_EQ(f.frames(1), ScriptPlayer::State::Running);
    EXPECT_TRUE(f.shots.empty());
    EXPECT_EQ(f.frames(1), ScriptPlayer::State::Finished);
    EXPECT_EQ(f.shots, std::vector<std::string>{"after.png"});
}

// A window shown in this frame is laid out only when drawn: until then its button still stands
// where it was made, and a tap there would miss what the player sees.
TEST(ScriptPlayer, ATapLandsWhereTheLayoutPutsItsTargetBeforeTheFirstDraw) {
    ScriptFixture f("wait shown dialog/placed\ntap dialog/placed\n");
    auto group = std::make_shared<LayoutGroup>();
    group->setLayout(std::make_shared<AnchorLayout>());
    group->setSize(400, 200);
    auto placed = std::make_shared<Quad>(60, 20);
    placed->setName("placed");
    group->addChild(placed);
    group->setLayoutData(placed.get(), Value::object({{"right", 10}, {"bottom", 10}}));
    f.dialog->addChild(group);
    f.stage.addChild(f.dialog);
    EXPECT_EQ(f.frames(1), ScriptPlayer::State::Finished);
    ASSERT_EQ(f.taps.size(), 1u);
    EXPECT_EQ(f.taps[0].x, 300 + 400 - 10 - 30);
    EXPECT_EQ(f.taps[0].y, 200 + 200 - 10 - 10);
}

// A window opening over the target (a queued window, a lesson's overlay) would take the touch:
// a tap waits for the cover to go instead of landing on it, whether the cover came before the
// wait for the target or after it.
TEST(ScriptPlayer, ATapNeverLandsOnAWindowThatCoversItsTarget) {
    // Another window, over the button's centre (450, 340).
    auto cover = std::make_shared<BaseComponentViewer>(ComponentViewerArgs{"component_cover"});
    cover->addChild(std::make_shared<Quad>(300, 300));
    cover->setPosition(350, 250);
    {
        SCOPED_TRACE("covered before the wait");
        ScriptFixture f("wait shown dialog/ok 2\ntap dialog/ok\n");
        f.stage.addChild(f.dialog);
        f.stage.addChild(cover);
        EXPECT_EQ(f.frames(30), ScriptPlayer::State::Running);
        EXPECT_TRUE(f.taps.empty());
        cover->removeFromParent();
        EXPECT_EQ(f.frames(3), ScriptPlayer::State::Finished);
        ASSERT_EQ(f.taps.size(), 1u);
        EXPECT_EQ(f.taps[0].x, 450);
    }
    {
        SCOPED_TRACE("covered after the wait, before the tap");
        ScriptFixture f("tap dialog/ok\n");
        f.stage.addChild(f.dialog);
        f.stage.addChild(cover);
        EXPECT_EQ(f.frames(30), ScriptPlayer::State::Running);
        EXPECT_TRUE(f.taps.empty()) << "the tap would have gone to the cover";
        cover->removeFromParent();
        EXPECT_EQ(f.frames(2), ScriptPlayer::State::Finished);
        ASSERT_EQ(f.taps.size(), 1u);
    }
    {
        SCOPED_TRACE("a cover that stays");
        ScriptFixture f("tap dialog/ok\n");
        f.stage.addChild(f.dialog);
        f.stage.addChild(cover);
        EXPECT_EQ(f.frames(60 * 11), ScriptPlayer::State::Failed);
        EXPECT_EQ(f.player->failure(), "script line 1: dialog/ok stayed covered for 10 s");
        cover->removeFromParent();
    }
    // The face of a button is no cover for its caption, which takes no touch of its own.
    ScriptFixture f("wait shown dialog/caption 2\ntap dialog/caption\n");
    auto holder = std::make_shared<BaseComponentViewer>(ComponentViewerArgs{"component_holder"});
    holder->setPosition(100, 120);
    holder->addChild(std::make_shared<Quad>(100, 40));
    auto caption = std::make_shared<Quad>(60, 20);
    caption->setName("caption");
    caption->setPosition(20, 10);
    caption->setTouchable(false);
    holder->addChild(caption);
    f.dialog->addChild(holder);
    f.stage.addChild(f.dialog);
    EXPECT_EQ(f.frames(2), ScriptPlayer::State::Finished);
    EXPECT_EQ(f.taps.size(), 1u);
}

TEST(ScriptPlayer, AWaitThatNeverComesTrueFailsWithItsLineWhenItsTimeIsUp) {
    ScriptFixture f("\nwait shown dialog 0.5\ntap dialog\n");
    EXPECT_EQ(f.frames(29), ScriptPlayer::State::Running);
    EXPECT_EQ(f.frames(1), ScriptPlayer::State::Failed);
    EXPECT_EQ(f.player->failure(), "script line 2: dialog was not shown within 0.5 s");
    EXPECT_TRUE(f.taps.empty());
}

// Idle headless frames run far faster than real time; a decoder or a disk keeps real time, so a
// wait lasts its seconds on both clocks.
TEST(ScriptPlayer, AWaitLastsItsSecondsOfGameTimeAndOfRealTime) {
    ScriptFixture f("wait shown dialog 0.5\n", 0, true);
    EXPECT_EQ(f.frames(300), ScriptPlayer::State::Running) << "game time is up, real time is not";
    f.real = 0.4;
    EXPECT_EQ(f.frames(1), ScriptPlayer::State::Running);
    f.stage.addChild(f.dialog);
    EXPECT_EQ(f.frames(1), ScriptPlayer::State::Finished) << "what comes late in game time still counts";

    ScriptFixture late("wait shown dialog 0.5\n", 0, true);
    late.real = 0.2;
    EXPECT_EQ(late.frames(10), ScriptPlayer::State::Running) << "real time is up, game time is not";
    late.real = 0.8;
    EXPECT_EQ(late.frames(19), ScriptPlayer::State::Running);
    EXPECT_EQ(late.frames(1), ScriptPlayer::State::Failed);
}

TEST(ScriptPlayer, WhatIsNotOnScreenCannotBeTappedOrCountAsShown) {
    struct Case {
        const char* name;
        std::function<void(ScriptFixture&)> arrange;
    };
    const std::vector<Case> cases = {
        {"not up", [](ScriptFixture&) {}},
        {"hidden parent", [](ScriptFixture& f) { f.stage.addChild(f.dialog); f.dialog->setVisible(false); }},
        {"transparent", [](ScriptFixture& f) { f.stage.addChild(f.dialog); f.button->setAlpha(0); }},
        {"off the stage", [](ScriptFixture& f) { f.stage.addChild(f.dialog); f.dialog->setPosition(2000, 0); }},
    };
    for (const Case& c : cases) {
        ScriptFixture tap("tap dialog/ok\n");
        c.arrange(tap);
        EXPECT_EQ(tap.frames(1), ScriptPlayer::State::Failed) << c.name;
        EXPECT_EQ(tap.player->failure(), "script line 1: nothing named dialog/ok is on screen") << c.name;
        EXPECT_TRUE(tap.taps.empty()) << c.name;

        ScriptFixture wait("wait hidden dialog/ok 1\n");
        c.arrange(wait);
        EXPECT_EQ(wait.frames(1), ScriptPlayer::State::Finished) << c.name;
    }
    // A board cell needs an open level; without one the tap fails, never lands elsewhere.
    ScriptFixture noBoard("tap component_game/cell_3\n");
    EXPECT_EQ(noBoard.frames(1), ScriptPlayer::State::Failed);
    EXPECT_EQ(noBoard.player->failure(), "script line 1: no board is on screen for component_game/cell_3");
    EXPECT_TRUE(noBoard.taps.empty());
    ScriptFixture missing("tap dialog/cancel\n");
    missing.stage.addChild(missing.dialog);
    EXPECT_EQ(missing.frames(1), ScriptPlayer::State::Failed);
}

TEST(ScriptPlayer, ExpectReadsTheProfileOnlyOnceTheSaveIsDone) {
    ScriptFixture f("expect cash.value 100\nexpect lives.value 5\n");
    f.saving = true;
    EXPECT_EQ(f.frames(100), ScriptPlayer::State::Running);
    f.profile = Value::parseJson(R"({"cash": {"value": 100}, "lives": {"value": 5}})");
    f.saving = false;
    EXPECT_EQ(f.frames(1), ScriptPlayer::State::Finished);

    // A value the game has not saved yet is waited for; one that never comes fails after 10 s.
    ScriptFixture late("expect lives.value 5\nexpect bank.value 1\n");
    EXPECT_EQ(late.frames(300), ScriptPlayer::State::Running);
    late.profile = Value::parseJson(R"({"lives": {"value": 5}, "bank": {"value": 1}})");
    EXPECT_EQ(late.frames(2), ScriptPlayer::State::Finished);

    ScriptFixture wrong("expect lives.value 5\n");
    EXPECT_EQ(wrong.frames(599), ScriptPlayer::State::Running);
    EXPECT_EQ(wrong.frames(2), ScriptPlayer::State::Failed);
    EXPECT_EQ(wrong.player->failure(), "script line 1: lives.value is 4 in the saved profile, not 5");

    ScriptFixture nothing("expect lives.count 4\n");
    EXPECT_EQ(nothing.frames(601), ScriptPlayer::State::Failed);
    EXPECT_EQ(nothing.player->failure(), "script line 1: the saved profile has no value at lives.count");

    ScriptFixture stuck("\n\nexpect lives.value 4\n");
    stuck.saving = true;
    EXPECT_EQ(stuck.frames(600), ScriptPlayer::State::Failed);
    EXPECT_EQ(stuck.player->failure(), "script line 3: the profile was still being saved after 10 s");
}

// A journey reads the collector only once every record has reached it; a game that sends nowhere,
// or a collector that never takes them, fails the run with the line.
TEST(ScriptPlayer, WaitSentGoesOnOnceTheCollectorTookEveryRecord) {
    ScriptFixture f("wait sent 1\nquit\n");
    f.unsent = 3;
    EXPECT_EQ(f.frames(50), ScriptPlayer::State::Running);
    f.unsent = 0;
    EXPECT_EQ(f.frames(2), ScriptPlayer::State::Quit);

    ScriptFixture stuck("\nwait sent 0.5\n");
    stuck.unsent = 2;
    EXPECT_EQ(stuck.frames(29), ScriptPlayer::State::Running);
    EXPECT_EQ(stuck.frames(1), ScriptPlayer::State::Failed);
    EXPECT_EQ(stuck.player->failure(), "script line 2: 2 analytics records were still unsent after 0.5 s");

    ScriptFixture nowhere("wait sent\n");
    EXPECT_EQ(nowhere.frames(1), ScriptPlayer::State::Failed);
    EXPECT_EQ(nowhere.player->failure(), "script line 1: the game has no analytics collector to send to");
}

// A plain wait goes on after its seconds of frames, not one frame sooner.
TEST(ScriptPlayer, APlainWaitGoesOnAfterItsSeconds) {
    ScriptFixture f("wait 0.5\nquit\n");
    EXPECT_EQ(f.frames(29), ScriptPlayer::State::Running);
    EXPECT_EQ(f.frames(2), ScriptPlayer::State::Quit);
}

// A turn asks the window for its sides swapped and goes on once the stage has taken that size,
// which a window system reports some frames later; a window that cannot be resized, or never
// turns, fails the run with the line.
TEST(ScriptPlayer, ATurnSwapsTheWindowsSidesAndWaitsForTheStageToTakeThem) {
    ScriptFixture f("turn\nscreenshot turned.png\n");
    f.stage.fitToWindow(480, 720);
    EXPECT_EQ(f.frames(5), ScriptPlayer::State::Running);
    EXPECT_EQ(f.resizes, (std::vector<std::pair<int, int>>{{720, 480}}));
    f.stage.fitToWindow(720, 480);
    EXPECT_EQ(f.frames(2), ScriptPlayer::State::Running);
    EXPECT_TRUE(f.shots.empty()) << "the turn ends once a frame has been drawn at the new size";
    EXPECT_EQ(f.frames(2), ScriptPlayer::State::Finished);
    EXPECT_EQ(f.shots, std::vector<std::string>{"turned.png"});
    EXPECT_EQ(f.resizes.size(), 1u);

    ScriptFixture fixed("\nturn\n");
    fixed.resizable = false;
    EXPECT_EQ(fixed.frames(1), ScriptPlayer::State::Failed);
    EXPECT_EQ(fixed.player->failure(), "script line 2: this window cannot be resized");

    ScriptFixture stuck("turn\n");
    stuck.stage.fitToWindow(1024, 650);
    EXPECT_EQ(stuck.frames(599), ScriptPlayer::State::Running);
    EXPECT_EQ(stuck.frames(1), ScriptPlayer::State::Failed);
    EXPECT_EQ(stuck.player->failure(), "script line 1: the window did not turn to 650x1024 within 10 s");
}

TEST(ScriptPlayer, ARestartEndsTheRunAndNamesTheStepToGoOnFrom) {
    ScriptFixture f("screenshot a.png\nrestart\nscreenshot b.png\n");
    EXPECT_EQ(f.frames(2), ScriptPlayer::State::Restart);
    EXPECT_EQ(f.quits, 1);
    EXPECT_EQ(f.player->nextStep(), 2u);
    EXPECT_EQ(f.shots, std::vector<std::string>{"a.png"});

    ScriptFixture after("screenshot a.png\nrestart\nscreenshot b.png\n", 2);
    EXPECT_EQ(after.frames(2), ScriptPlayer::State::Finished);
    EXPECT_EQ(after.shots, std::vector<std::string>{"b.png"});
    EXPECT_EQ(after.quits, 0);
}

} // namespace
} // namespace wsp
