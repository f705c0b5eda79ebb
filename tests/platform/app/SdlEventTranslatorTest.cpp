/*
 * Feeds hand-built SDL events to a translator and compares the exact sequence of calls it makes on
 * a recording listener, which logs them as text. The fixture fixes one window size, so expected
 * positions are in pixels: mouse coordinates are doubled, and finger fractions are multiplied by
 * 1000 and 600. Each feed empties the log but not the translator, so within a test a later feed
 * depends on the pointers and the activation state that earlier ones left behind.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/app/SdlEventTranslator.h"
#include "RecordingListener.h"

namespace wsp::test {
namespace {

using Log = std::vector<std::string>;

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Unlike the mouse helpers, x and y are fractions of the window from 0 to 1, the way SDL reports
// touches.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event window(Uint8 what, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

SDL_Event textInput(const std::string& bytes) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event starts zeroed, so a short text is followed by a terminator. A text that fills the
    // buffer has none, and a longer one is cut at the buffer's end.
    std::copy_n(bytes.begin(), std::min(bytes.size(), sizeof(e.text.text)), e.text.text);
    return e;
}

class SdlEventTranslatorTest : public ::testing::Test {
protected:
    // A 500 x 300 window drawn at twice its size, as on a high-density screen.
    void SetUp() override { translator.setWindowMetrics(500, 300, 1000, 600); }

    // Expects translate() to return false for each event, so a quit event, which returns true,
    // can't go through here.
    Log feed(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) EXPECT_FALSE(translator.translate(e, listener));
        return listener.take();
    }

    SdlEventTranslator translator;
    RecordingListener listener;
};

TEST_F(SdlEventTranslatorTest, MouseIsPointerZeroInPixels) {
    // Motion is a hover until the left button goes down, a move while it is held and a hover again
    // after the release. The release reports its own position, 31,41 doubled to 62,82, not that of
    // the last motion.
    EXPECT_EQ(feed({mouseMotion(10, 20), mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), mouseMotion(30, 40),
                    mouseButton(SDL_MOUSEBUTTONUP, 31, 41), mouseMotion(50, 60)}),
              (Log{"pointer 0 hover 20,40", "pointer 0 began 20,40", "pointer 0 moved 60,80", "pointer 0 ended 62,82",
                   "pointer 0 hover 100,120"}));
    // Other buttons, and mouse events SDL makes up from touches, are not touches.
    EXPECT_EQ(feed({mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT),
                    mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                    mouseMotion(2, 2, SDL_TOUCH_MOUSEID), mouseButton(SDL_MOUSEBUTTONUP, 1, 1)}),
              Log{});
}

TEST_F(SdlEventTranslatorTest, FingersGetTheirOwnIdsAndWindowRelativePositions) {
    // Id 0 belongs to the mouse, so fingers count from 1. SDL's finger 9 is pointer 2 at first,
    // but after lifting it comes back as pointer 3: an id is not reused for a new touch. The last
    // event is a touch that SDL makes from the mouse, and it yields no call.
    EXPECT_EQ(feed({finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 9, 0.25f, 0.f),
                    finger(SDL_FINGERMOTION, 7, 0.6f, 0.5f), finger(SDL_FINGERUP, 9, 0.25f, 0.1f),
                    finger(SDL_FINGERMOTION, 9, 0.3f, 0.3f), // already up: ignored
                    finger(SDL_FINGERDOWN, 9, 1.f, 1.f), finger(SDL_FINGERDOWN, 1, 0.f, 0.f, SDL_MOUSE_TOUCHID)}),
              (Log{"pointer 1 began 500,300", "pointer 2 began 250,0", "pointer 1 moved 600,300",
                   "pointer 2 ended 250,60", "pointer 3 began 1000,600"}));
}

TEST_F(SdlEventTranslatorTest, KeysWithoutRepeatAndWheelInScrollDirection) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.5f;
    wheel.wheel.mouseX = 5;
    wheel.wheel.mouseY = 6;
    SDL_Event flipped = wheel;
    flipped.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    // The key press marked as a repeat leaves no line. Flipping the direction negates both axes,
    // so the untouched x of 0 becomes negative zero and prints as "-0".
    EXPECT_EQ(feed({key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYDOWN, SDLK_ESCAPE, 1), key(SDL_KEYUP, SDLK_ESCAPE),
                    wheel, flipped}),
              (Log{"key " + std::to_string(SDLK_ESCAPE) + " down", "key " + std::to_string(SDLK_ESCAPE) + " up",
                   "wheel 0,1.5 at 10,12", "wheel -0,-1.5 at 10,12"}));
}

TEST_F(SdlEventTranslatorTest, ModifiersTravelWithKeysAndTypedTextArrivesWhole) {
    const std::string full(sizeof(SDL_TextInputEvent::text), 'x'); // no terminator in the buffer
    // Left and right modifier keys are reported alike, by kind. The empty text makes no call, and
    // the full one must end at the buffer's size because no zero byte marks its end.
    EXPECT_EQ(feed({key(SDL_KEYDOWN, SDLK_c, 0, KMOD_RCTRL), key(SDL_KEYUP, SDLK_c, 0, KMOD_LSHIFT | KMOD_LALT),
                    textInput("\xC3\xA9t\xC3\xA9"), textInput(""), textInput(full)}),
              (Log{"key " + std::to_string(SDLK_c) + " down ctrl", "key " + std::to_string(SDLK_c) + " up shift alt",
                   "text \xC3\xA9t\xC3\xA9", "text " + full}));
}

TEST_F(SdlEventTranslatorTest, ActivationIsReportedOnChangeAndEndsLiveTouches) {
    // Only sets up two live pointers; the log of this feed is dropped.
    feed({mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f)});
    // Gaining focus logs nothing because the translator already counts as active. Losing it ends
    // both touches at their last positions before "deactivate" is sent, and minimising afterwards
    // does not report it a second time.
    EXPECT_EQ(feed({window(SDL_WINDOWEVENT_FOCUS_GAINED), window(SDL_WINDOWEVENT_FOCUS_LOST),
                    window(SDL_WINDOWEVENT_MINIMIZED)}),
              (Log{"pointer 0 ended 20,20", "pointer 1 ended 500,300", "deactivate"}));
    EXPECT_TRUE(translator.minimised());
    EXPECT_FALSE(translator.active());
    // The releases that follow a deactivation belong to touches already ended.
    EXPECT_EQ(feed({mouseButton(SDL_MOUSEBUTTONUP, 10, 10), finger(SDL_FINGERUP, 4, 0.5f, 0.5f),
                    window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_FOCUS_GAINED)}),
              Log{"activate"});
    EXPECT_FALSE(translator.minimised());
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_Event foreground{};
    foreground.type = SDL_APP_DIDENTERFOREGROUND;
    EXPECT_EQ(feed({background, foreground}), (Log{"deactivate", "activate"}));
}

TEST_F(SdlEventTranslatorTest, ResizeReportsPixelsAndRescalesPointers) {
    // The 0 x 0 size is ignored: it gives no resize line, and the motion after it is still scaled
    // by two.
    EXPECT_EQ(feed({window(SDL_WINDOWEVENT_SIZE_CHANGED, 650, 512), window(SDL_WINDOWEVENT_SIZE_CHANGED, 0, 0),
                    mouseMotion(650, 512)}),
              (Log{"resize 1300x1024", "pointer 0 hover 1300,1024"}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Quit is told through the return value alone; the listener hears nothing.
    EXPECT_TRUE(translator.translate(quit, listener));
    EXPECT_TRUE(listener.take().empty());
}

} // namespace
} // namespace wsp::test
