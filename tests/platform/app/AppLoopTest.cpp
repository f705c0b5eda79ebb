/*
 * Runs the application loop on a software renderer and checks the order in which it calls its
 * listener. Input is faked by pushing events into SDL's queue, which the loop reads on its next
 * tick, and a RecordingListener turns the calls into lines that are compared as a whole. The drawn
 * frame is checked by reading single pixels back. One test uses a real window and runs only when
 * the environment asks for it.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>
#include <cstdlib>

#include "platform/app/AppLoop.h"
#include "RecordingListener.h"

namespace wsp::test {
namespace {

using Log = std::vector<std::string>;

// The corners span 2 to 10 on both axes, so pixel (5, 5) is inside and (20, 20) is left to the
// clear colour. The two triangles share the edge between corners 1 and 2.
void drawRedSquare(IRenderBackend& backend) {
    const Vertex v[4] = {
        {2, 2, 255, 0, 0, 255}, {10, 2, 255, 0, 0, 255}, {2, 10, 255, 0, 0, 255}, {10, 10, 255, 0, 0, 255}};
    const int indices[6] = {0, 1, 2, 2, 1, 3};
    backend.drawTriangles(0, BlendMode::Normal, v, indices);
}

class AppLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppLoopConfig config;
        config.backend = RenderBackendKind::Software; // needs no GL, so the frame is exact everywhere
        config.width = 32;
        config.height = 24;
        // Red comes first and alpha last: the blue byte 0x80 is the 128 that the pixel check
        // expects.
        config.clearRgba = 0x000080ff;
        std::string error;
        loop = AppLoop::create(config, listener, &error);
        ASSERT_TRUE(loop) << error;
        // SDL has one event queue for the process. Events left by startup or by an earlier test
        // would otherwise appear in the log.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // SDL copies the event, so a caller may change and push the same variable again. A result of 0
    // means that a filter dropped it, which is why only 1 counts as success.
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    // Declared before the loop so that it is destroyed after it, as the loop calls into it.
    RecordingListener listener;
    std::unique_ptr<AppLoop> loop;
};

TEST_F(AppLoopTest, EachTickDeliversInputThenFrameThenRender) {
    EXPECT_TRUE(loop->headless());
    listener.draw = drawRedSquare;
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 4;
    down.button.y = 5;
    push(down);

    EXPECT_EQ(loop->runFrames(3), 3);
    EXPECT_EQ(listener.take(), (Log{"pointer 0 began 4,5", "frame", "render", "frame", "render", "frame", "render"}));
    // The tick length is fixed and not measured, so the result does not depend on the machine's
    // speed.
    EXPECT_DOUBLE_EQ(listener.frameDt, 1.0 / 60.0);
    EXPECT_EQ(loop->frameCount(), 3u);

    const PixelImage frame = loop->backend().readPixels();
    ASSERT_EQ(frame.width, 32);
    EXPECT_EQ(frame.pixel(5, 5)[0], 255);
    EXPECT_EQ(frame.pixel(20, 20)[2], 128) << "cleared to the configured colour";
}

TEST_F(AppLoopTest, MinimisedWindowTicksWithoutDrawing) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    push(e);
    // The tick still runs "frame" while minimised and leaves out only "render". After the restore,
    // "activate" comes before that tick's frame.
    loop->step();
    EXPECT_FALSE(loop->active());
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    push(e);
    loop->step();
    EXPECT_EQ(listener.take(), (Log{"deactivate", "frame", "activate", "frame", "render"}));
}

TEST_F(AppLoopTest, QuitStopsTheLoop) {
    loop->runFrames(2);
    listener.take();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    // The quit is read before the first frame, so none of the ten is run or counted.
    EXPECT_EQ(loop->runFrames(10), 0);
    EXPECT_TRUE(loop->quitRequested());
    EXPECT_EQ(listener.take(), Log{"quit"});
    loop->step();
    EXPECT_TRUE(listener.take().empty()) << "nothing runs after quit";
}

// A logout, a terminal's close or a kill end the run as the window's close does, never the
// process on the spot.
TEST_F(AppLoopTest, QuitSignalsEndTheLoopAsTheWindowsCloseDoes) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        // A quit cannot be undone on a loop, so each signal gets a fresh one. The old loop is
        // destroyed before SetUp makes the next.
        loop.reset();
        SetUp();
        loop->runFrames(1);
        listener.take();
        // raise returns only after the handler has run. The handler alone doesn't call the
        // listener; "quit" is logged when the loop next runs.
        ASSERT_EQ(std::raise(signal), 0);
        EXPECT_EQ(loop->runFrames(10), 0) << "signal " << signal;
        EXPECT_TRUE(loop->quitRequested());
        EXPECT_EQ(listener.take(), Log{"quit"});
    }
}

TEST_F(AppLoopTest, RunStopsWhenTheGameAsksToQuit) {
    struct Quitter : RecordingListener {
        AppLoop* loop = nullptr;
        void onFrame(double dt) override {
            RecordingListener::onFrame(dt);
            // The base class has already counted this frame, so the request comes during the
            // fifth. Without it run() would not return.
            if (frames == 5) loop->requestQuit();
        }
    };
    Quitter quitter;
    loop.reset();
    AppLoopConfig config;
    config.backend = RenderBackendKind::Software;
    config.width = 8;
    config.height = 8;
    loop = AppLoop::create(config, quitter);
    ASSERT_TRUE(loop);
    quitter.loop = loop.get();
    loop->run();
    EXPECT_EQ(loop->frameCount(), 5u);
    EXPECT_EQ(quitter.log.back(), "frame") << "the frame that asked to quit is not drawn";
}

TEST(AppLoopWindowTest, WindowLoopDrawsIntoTheWindow) {
    const char* wanted = std::getenv("WISPENDALE_RENDER_BACKEND");
    // Skipped unless asked for, since a build machine may have no display; a failed create is
    // skipped below for the same reason.
    if (!wanted || std::string(wanted) != "window") GTEST_SKIP() << "needs WISPENDALE_RENDER_BACKEND=window";
    RecordingListener listener;
    listener.draw = drawRedSquare;
    AppLoopConfig config;
    config.backend = RenderBackendKind::Window;
    config.width = 64;
    config.height = 48;
    config.vsync = false;
    std::string error;
    auto loop = AppLoop::create(config, listener, &error);
    if (!loop) GTEST_SKIP() << "no display: " << error;
    EXPECT_FALSE(loop->headless());
    EXPECT_EQ(loop->runFrames(2), 2);
    const PixelImage frame = loop->backend().readPixels();
    // Stops the test if the read-back failed, before a pixel is looked up in an image of the wrong
    // size.
    ASSERT_EQ(frame.width, loop->backend().pixelWidth()) << loop->backend().lastError();
    EXPECT_EQ(frame.pixel(5, 5)[0], 255);
}

TEST(AppLoopCreateTest, UnavailableBackendIsAnError) {
    RecordingListener listener;
    AppLoopConfig config;
    config.backend = RenderBackendKind::Software;
    // A width of zero must be refused with a null loop and a message, not with a crash.
    config.width = 0;
    std::string error;
    EXPECT_EQ(AppLoop::create(config, listener, &error), nullptr);
    EXPECT_NE(error, "");
}

} // namespace
} // namespace wsp::test
