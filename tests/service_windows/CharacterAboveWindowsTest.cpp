// The character above windows: its slide in to the anchor, its steps aside for the bank (not back
// while a reward is being taken) and its idle changes through a transition.
#include <gtest/gtest.h>

#include <stdexcept>

#include "ServiceWindowsFixture.h"
#include "service_windows/CharacterAboveWindowsComponentController.h"
#include "service_windows/CharacterAboveWindowsComponentViewer.h"

namespace wsp::test {
namespace {

constexpr const char* KEY = "component_character_above_window";
constexpr const char* BANK = "component_new_bank";
constexpr const char* TAKE_REWARD = "component_take_reward";
// Both counts round up to whole ticks of 1/60 s, 37.08 to 38 and 19.08 to 20, so that a movement
// has ended by then.
constexpr int SHOW_FRAMES = 38;   // 0.618 s
constexpr int ASIDE_FRAMES = 20;  // 0.318 s

using Viewer = CharacterAboveWindowsComponentViewer;

// Opens the character window beside plain bank and reward windows. The clip comes either from a
// pool that counts its requests or, when the pool throws, from the window library; the choice is
// made before init runs.
struct Character : ServiceWindows {
    explicit Character(bool pool = true) {
        f.addLayout(KEY, anchorLayout(R"({"type":"layoutGroup","name":"_leftBottomPos","params":{"layoutData":{"left":0,"bottom":0}}})"));
        Viewer::ClipSource source;
        if (pool) {
            source = [this](const std::string& name) {
                // The count shows that opening the window asks the pool for its clip just once.
                ++pooled;
                return player(name);
            };
        } else {
            // No level has made a pool yet: asking it fails.
            source = [](const std::string& name) -> std::shared_ptr<QuavlePlayer> { throw std::runtime_error("No such id '" + name + "'"); };
        }
        add<CharacterAboveWindowsComponentController, Viewer>(
            KEY, 21000, [](Viewer& v, IBaseController* p) { return std::make_shared<CharacterAboveWindowsComponentController>(v, p); },
            [source](const ComponentViewerArgs& a) { return std::make_shared<Viewer>(a, source); });
        f.add(BANK, 20009, true);
        f.add(TAKE_REWARD, 30000, true);
        windowLibrary = !pool;
        init();
    }
    std::shared_ptr<Viewer> view() { return std::dynamic_pointer_cast<Viewer>(f.manager.takeComponent(KEY)); }
    std::shared_ptr<CharacterAboveWindowsComponentController> controller() {
        return std::dynamic_pointer_cast<CharacterAboveWindowsComponentController>(f.manager.takeController(KEY));
    }
    void open() {
        f.manager.show(KEY, Value::object({{"clipName", "fairy"}, {"animation", "Idle_1"}, {"pos", "bottomleft"}}));
    }
    const QuavlePlayer& fairy() { return *view()->character(); }
    int pooled = 0;
};

TEST(CharacterAboveWindows, SlidesInFromTheLeftToItsAnchorAtTheLowerLeftCorner) {
    for (bool pool : {true, false}) {
        Character c(pool);
        c.open();
        ASSERT_TRUE(c.view()->character()) << (pool ? "from the pool" : "from the window library");
        EXPECT_EQ(c.pooled, pool ? 1 : 0);
        EXPECT_EQ(c.fairy().sequence().value_or(""), "Idle_1");
        // The clip exists as soon as the window is shown but is transparent until the slide
        // begins.
        EXPECT_EQ(c.fairy().alpha(), 0);
        c.f.tick();
        const Point anchor = c.view()->anchor();
        EXPECT_EQ(anchor.x, 0);
        EXPECT_EQ(anchor.y, 650) << "the layout has put the anchor at the lower left corner";
        EXPECT_EQ(c.fairy().y(), 650);
        // The slide comes from 400 px left of the anchor, and one tick has moved the character
        // only a little.
        EXPECT_LT(c.fairy().x(), -300);
        // 1 + 19 of the 38 ticks: about half of the time, with the character still on its way.
        c.f.tick(SHOW_FRAMES / 2);
        EXPECT_FALSE(c.view()->isViewerComplete()) << "her slide is the window's show";
        EXPECT_GT(c.fairy().x(), -400);
        EXPECT_LT(c.fairy().x(), 0);
        EXPECT_EQ(c.fairy().alpha(), 1) << "fully opaque before the slide ends";
        c.f.tick(SHOW_FRAMES);
        EXPECT_EQ(c.fairy().x(), 0);
        EXPECT_TRUE(c.view()->isViewerComplete());
        ASSERT_NE(c.fairy().parent(), nullptr);
        EXPECT_EQ(c.fairy().parent()->name(), "_layout");
    }
}

TEST(CharacterAboveWindows, StepsAsideForTheBankAndComesBackUnlessARewardIsBeingTaken) {
    Character c;
    c.open();
    // Waits past the end of the first slide, so that the positions read next are due to the bank
    // alone.
    c.f.tick(SHOW_FRAMES + 2);
    c.f.manager.show(BANK);
    c.f.tick(ASIDE_FRAMES + 1);
    EXPECT_EQ(c.fairy().x(), -400);
    EXPECT_EQ(c.fairy().alpha(), 0);
    c.f.manager.hide(BANK);
    // The way back is given the show's length, not the shorter one of the step aside.
    c.f.tick(SHOW_FRAMES + 1);
    EXPECT_EQ(c.fairy().x(), 0);
    EXPECT_EQ(c.fairy().alpha(), 1);

    // A bank purchase ends in a take-reward window: the bank closes under it, the fairy stays out.
    c.f.manager.show(BANK);
    c.f.manager.show(TAKE_REWARD);
    c.f.manager.hide(BANK);
    // Long enough for a full return, had one begun.
    c.f.tick(SHOW_FRAMES + 1);
    EXPECT_EQ(c.fairy().x(), -400);
    EXPECT_TRUE(c.view()->aside());

    // Other windows leave it alone; after a hide the bank no longer moves it.
    c.f.manager.hide(TAKE_REWARD);
    // With the reward window gone, the same show and hide of the bank brings the character back,
    // so being kept aside is not permanent.
    c.f.manager.show(BANK);
    c.f.manager.hide(BANK);
    c.f.tick(SHOW_FRAMES + 1);
    EXPECT_EQ(c.fairy().x(), 0);
    c.f.manager.hide(KEY);
    EXPECT_FALSE(c.view()->character());
    c.f.manager.show(BANK);
    // The hide has dropped the character, and opening the bank must not mark a hidden window as
    // aside.
    c.f.tick(ASIDE_FRAMES + 1);
    EXPECT_FALSE(c.view()->aside());
}

TEST(CharacterAboveWindows, AnIdleChangePlaysItsTransitionOnceForItsLengthOrSwitchesAtOnce) {
    Character c;
    c.open();
    c.f.tick(2);
    // The length in frames is also the length in ticks here: after length - 1 ticks the transition
    // is still on, and the next tick switches to the looped idle.
    const int length = c.fairy().getSequenceLength("1_to_2");
    ASSERT_GT(length, 2);
    c.controller()->changeIdleAnimation("idle_2", "1_to_2");
    EXPECT_EQ(c.fairy().sequence().value_or(""), "1_to_2");
    c.f.tick(length - 1);
    EXPECT_EQ(c.fairy().sequence().value_or(""), "1_to_2");
    c.f.tick();
    EXPECT_EQ(c.fairy().sequence().value_or(""), "idle_2");
    EXPECT_TRUE(c.fairy().isPlaying()) << "looped";
    // 40 more ticks show that the idle goes on looping and the transition does not come back.
    c.f.tick(40);
    EXPECT_EQ(c.fairy().sequence().value_or(""), "idle_2");

    c.controller()->changeIdleAnimation("Idle_1", "");
    EXPECT_EQ(c.fairy().sequence().value_or(""), "Idle_1") << "an empty transition switches at once";
    // A transition the clip lacks is no reason to stay on the old idle.
    c.controller()->changeIdleAnimation("idle_2", "2_to_3");
    EXPECT_EQ(c.fairy().sequence().value_or(""), "idle_2");
}

TEST(CharacterAboveWindows, AClipNobodyCanMakeShowsTheWindowWithoutACharacter) {
    Character c(false);
    c.f.manager.show(KEY, Value::object({{"clipName", "ghost"}, {"animation", "Idle_1"}}));
    c.f.tick(2);
    EXPECT_TRUE(c.f.manager.isOpened(KEY));
    EXPECT_FALSE(c.view()->character());
    // Neither this call nor the bank's opening has a character to act on; the test passes if both
    // get through without one.
    c.controller()->changeIdleAnimation("idle_2", "1_to_2");
    c.f.manager.show(BANK);
    c.f.tick(ASIDE_FRAMES + 1);
}

} // namespace
} // namespace wsp::test
