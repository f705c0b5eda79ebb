/*
 * Exercises the assembled runtime: SDL events go in, and the stage, scheduler, touch handling,
 * activity gate and error hook are watched from outside. Tests push events or schedule calls, run
 * a number of fixed ticks, then compare what the listeners collected. Since a tick reads the queue
 * itself, pushed events have no effect until runFrames is called. Order matters throughout: the
 * logs show which part of a tick runs before which.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app/Runtime.h"
#include "platform/display/Quad.h"
#include "platform/input/TouchEvent.h"
#include "platform/native/UncaughtErrors.h"
#include "platform/texture/Texture.h"

namespace wsp {
namespace {

// A headless software runtime twice the design size, so window pixels are two stage units each.
class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppLoopConfig config;
        config.backend = RenderBackendKind::Software;
        // The stage is 1024 units wide, so a position in window pixels is halved to get stage
        // units.
        config.width = 2048;
        config.height = 1300;
        std::string error;
        runtime = Runtime::create(config, &error);
        ASSERT_TRUE(runtime) << error;
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // Takes window pixels, not stage units. Press and release use the same SDL struct, so one
    // helper serves both.
    static void pushMouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    static void pushWindow(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        push(e);
    }
    std::unique_ptr<Runtime> runtime;
};

TEST_F(RuntimeTest, TicksAdvanceTheSchedulerAndTheDrawnFrameFollows) {
    EXPECT_EQ(runtime->stage().stageWidth(), 1024);
    auto quad = std::make_shared<Quad>(50, 50, 0xFF0000);
    runtime->stage().addChild(quad);
    int enterFrames = 0, firedAt = -1;
    runtime->stage().addEventListener(Runtime::ENTER_FRAME, [&](const Event&) { ++enterFrames; });
    // Half a second is 30 ticks. The value 30, and not 29, shows that a tick sends ENTER_FRAME
    // before it runs the scheduler's calls.
    runtime->scheduler().delayCall(0.5, [&] { firedAt = enterFrames; });
    runtime->scheduler().tween(quad, 0.5).animate("x", 500);

    runtime->runFrames(30);
    EXPECT_EQ(firedAt, 30);
    EXPECT_DOUBLE_EQ(quad->x(), 500);
    EXPECT_NEAR(runtime->time(), 0.5, 1e-9);
    const PixelImage frame = runtime->backend().readPixels();
    // Stage x 500 with a width of 50 covers pixels 1000 to 1100, so 1050 lies in the middle. Pixel
    // (50, 50) was covered at the start position and must be clear again.
    EXPECT_EQ(frame.pixel(1050, 50)[0], 255) << "the quad is drawn where the tween left it";
    EXPECT_EQ(frame.pixel(50, 50)[0], 0);
    EXPECT_EQ(runtime->lastFrameStats().drawCalls, 1u);
}

// A delayed call, a tween's callback and a repeating call still waiting at the end hold the last
// references to uploaded textures, as a level end's particle effect does when the window is
// closed: they are let go while the backend that made the textures is still there.
TEST_F(RuntimeTest, PendingCallsLetGoOfTheirTexturesBeforeTheBackendGoes) {
    PixelImage image;
    image.width = image.height = 4;
    // Sixteen pixels of four bytes each, all opaque white.
    image.rgba.assign(4 * 4 * 4, 0xff);
    auto quad = std::make_shared<Quad>(10, 10, 0xFF0000);
    runtime->stage().addChild(quad);
    for (int i = 0; i < 3; ++i) {
        // The local reference ends with each pass of the loop, so the copy captured by the
        // callback is the last one. The waits of 30 and 60 seconds keep every callback pending
        // through the two frames below.
        TexturePtr texture = Texture::fromImage(runtime->backend(), image);
        ASSERT_TRUE(texture);
        if (i == 0) runtime->scheduler().delayCall(60, [texture] {});
        if (i == 1) runtime->scheduler().tween(quad, 60).animate("x", 5).onComplete([texture] {});
        if (i == 2) runtime->scheduler().repeatCall(30, 0, [texture] {});
    }
    runtime->runFrames(2);
    // Destroying the runtime is the real check: a texture released too late would touch a backend
    // that is gone, so there is no value to compare afterwards.
    runtime.reset();
    SUCCEED() << "no texture was released into a destroyed backend";
}

TEST_F(RuntimeTest, MouseBecomesTouchesInStageUnits) {
    auto button = std::make_shared<Quad>(100, 100);
    button->setPosition(200, 200);
    runtime->stage().addChild(button);
    std::vector<std::string> heard;
    button->addEventListener(TouchEvent::TOUCH, [&](const Event& e) {
        const Touch* t = TouchEvent::from(e)->getTouch(*button);
        if (t) heard.push_back(std::to_string(static_cast<int>(t->phase)) + "@" + std::to_string(int(t->globalX)) + "," +
                               std::to_string(int(t->globalY)));
    });
    // The press at (500, 420) becomes (250, 210), inside the button's 200 to 300. The release at
    // (450, 450) is outside, yet the button still hears it, because a touch stays with the object
    // it began on. Both events arrive within one tick and must not be merged.
    pushMouse(SDL_MOUSEBUTTONDOWN, 500, 420);
    pushMouse(SDL_MOUSEBUTTONUP, 900, 900);
    runtime->runFrames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"1@250,210", "4@450,450"}));
}

TEST_F(RuntimeTest, DeactivationEndsTouchesAndHoldsGatedCalls) {
    std::vector<std::string> log;
    runtime->addEventListener(Runtime::DEACTIVATE, [&](const Event&) { log.push_back("deactivate"); });
    runtime->addEventListener(Runtime::ACTIVATE, [&](const Event&) { log.push_back("activate"); });
    runtime->stage().addEventListener(TouchEvent::TOUCH, [&](const Event& e) {
        for (const Touch& t : TouchEvent::from(e)->touches()) log.push_back("touch " + std::to_string(int(t.phase)));
    });
    pushMouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    // No release is pushed, so the "touch 4" in the log comes from the loss of focus, and it comes
    // before the DEACTIVATE listeners run.
    pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    runtime->runFrames(1);
    // Requested while inactive, so it is held. It runs after the ACTIVATE listeners, not before
    // them.
    runtime->activity().runWhenActive([&] { log.push_back("gated"); });
    EXPECT_EQ(runtime->activity().pendingCount(), 1u);
    pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    runtime->runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"touch 1", "touch 4", "deactivate", "activate", "gated"}));
}

// The frame is the error boundary: each throw is reported once through the uncaught-error hook,
// and the rest of the tick, the next frames and later deferred calls still run.
TEST_F(RuntimeTest, ErrorsOfFrameCallbacksAreReportedOnceAndTheGameGoesOn) {
    UncaughtErrors errors;
    errors.install(*runtime);
    std::vector<std::string> reported, log;
    errors.addEventListener(UncaughtErrors::UNCAUGHT_ERROR,
                            [&](const Event& e) { reported.push_back(e.data()["text"].asString()); });
    int frames = 0;
    runtime->stage().addEventListener(Runtime::ENTER_FRAME, [&](const Event&) {
        // Thrown in the second tick, while the delayed call below throws in the first; hence the
        // order of the two reports. The listener stays registered and still counts the third
        // frame.
        if (++frames == 2) throw std::runtime_error("enterFrame failed");
    });
    runtime->scheduler().delayCallByFrames(1, [] { throw std::logic_error("delayed call failed"); });
    // Due in the same scheduler pass as the throwing call and queued behind it, so it shows that
    // one failure does not end the pass.
    runtime->scheduler().delayCallByFrames(1, [&] { log.push_back("delayed after it"); });
    runtime->runFrames(3);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(reported, (std::vector<std::string>{"delayed call failed", "enterFrame failed"}));
    EXPECT_EQ(log, std::vector<std::string>{"delayed after it"}) << "the pass went on after the throw";

    // A show deferred while the game is away throws on return; the ones queued behind it and
    // later requests still run.
    reported.clear();
    pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    runtime->runFrames(1);
    runtime->activity().runWhenActive([] { throw std::runtime_error("deferred show failed"); });
    runtime->activity().runWhenActive([&] { log.push_back("queued behind"); });
    pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    runtime->runFrames(2);
    // The game is active again, so this runs at once; no further tick happens before the check.
    runtime->activity().runWhenActive([&] { log.push_back("later"); });
    EXPECT_EQ(reported, std::vector<std::string>{"deferred show failed"});
    EXPECT_EQ(log, (std::vector<std::string>{"delayed after it", "queued behind", "later"}));
    // Three frames before, one while away and two after the return: ENTER_FRAME goes on while the
    // game is inactive.
    EXPECT_EQ(frames, 6);
}

TEST_F(RuntimeTest, KeysWithModifiersAndTypedTextReachTheStage) {
    std::vector<std::string> heard;
    for (const char* type : {Runtime::KEY_DOWN, Runtime::KEY_UP}) {
        // The type is captured by value because the loop variable is gone by the time a key
        // arrives.
        runtime->stage().addEventListener(type, [&, type](const Event& e) {
            heard.push_back(std::string(type) + " " + std::to_string(static_cast<int>(e.data()["keyCode"].asNumber())) +
                            (e.data()["ctrlKey"].asBool() ? " ctrl" : "") + (e.data()["shiftKey"].asBool() ? " shift" : ""));
        });
    }
    runtime->stage().addEventListener(Runtime::TEXT_INPUT,
                                      [&](const Event& e) { heard.push_back("text " + e.data()["text"].asString()); });
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = SDLK_v;
    // One side's modifier is enough: left Ctrl here and right Shift below are reported simply as
    // ctrl and shift.
    down.key.keysym.mod = KMOD_LCTRL;
    push(down);
    SDL_Event up = down;
    up.type = SDL_KEYUP;
    up.key.keysym.mod = KMOD_RSHIFT;
    push(up);
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    // The text is UTF-8, with two bytes for the first character, and must arrive unchanged.
    // snprintf keeps it within SDL's fixed-size array.
    std::snprintf(typed.text.text, sizeof(typed.text.text), "%s", "\xC3\xBC!");
    push(typed);
    runtime->runFrames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"keyDown " + std::to_string(SDLK_v) + " ctrl",
                                               "keyUp " + std::to_string(SDLK_v) + " shift", "text \xC3\xBC!"}));
}

// SDL's wheel event has no modifier field, so the state has to be remembered from the key events.
// All of the first four wheel turns are queued before a single tick, so each must see the keys as
// they stood at its place in the queue.
TEST_F(RuntimeTest, TheWheelCarriesTheModifiersTheKeysLeftHeld) {
    std::vector<std::string> heard;
    runtime->stage().addEventListener(Runtime::MOUSE_WHEEL, [&](const Event& e) {
        heard.push_back(std::string(e.data()["shiftKey"].asBool() ? "shift" : "-") + (e.data()["altKey"].asBool() ? " alt" : " -"));
    });
    const auto key = [&](SDL_EventType type, SDL_Keycode sym, Uint16 mod) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        push(e);
    };
    const auto wheel = [&] {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.which = 0;
        e.wheel.preciseY = 1;
        push(e);
    };
    wheel();
    key(SDL_KEYDOWN, SDLK_LSHIFT, KMOD_LSHIFT);
    wheel();
    key(SDL_KEYDOWN, SDLK_LALT, KMOD_LSHIFT | KMOD_LALT);
    wheel();
    key(SDL_KEYUP, SDLK_LSHIFT, KMOD_LALT);
    wheel();
    runtime->runFrames(1);
    // Let go while the window is away: the release never comes.
    pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    runtime->runFrames(1);
    pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    wheel();
    runtime->runFrames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"- -", "shift -", "shift alt", "- alt", "- -"}));
}

} // namespace
} // namespace wsp
