// The rewarded-advert mediator over the scripted advert service: set-up once, the ready check
// answered inside the command, show without or before an advert, sound given back as the player
// saved it, retries after passing errors only, and the black cover over the whole stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BaseController.h"
#include "core/IVideoAdController.h"
#include "platform/ads/ScriptedRewardedAdService.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Stage.h"
#include "services/environment/MobileAdMobEnvironmentMediator.h"
#include "services/environment/commands/AdMobCheckVideoLoadingEnvironmentCommand.h"
#include "services/environment/commands/AdMobInitEnvironmentCommand.h"
#include "services/environment/commands/AdMobRequestShowVideoEnvCmd.h"

namespace wsp {
namespace {

// Stands in for the screen that owns the advert buttons. The show and hide calls are logged in
// order, while the availability check and the show request are plain stubs, so a test learns
// nothing from those two.
class Buttons : public BaseController, public IVideoAdController {
public:
    Buttons() : BaseController(nullptr) {}
    bool checkShowVideoAdButton(const std::string&) override { return true; }
    void requestShowVideo(const std::string&) override {}
    void tryToShowVideoAdButtons() override { seen.push_back("show buttons"); }
    void tryToHideVideoAdButtons() override { seen.push_back("hide buttons"); }
    std::vector<std::string> seen;
};

// The mediator holds raw pointers to the members above it and callbacks that capture this. It is
// declared last so that it is destroyed first, while the service, stage and scheduler still exist.
// For the same reason a Fixture must stay where it was built and not be copied or moved.
struct Fixture {
    explicit Fixture(double width = 1280, double height = 800) : stage(width, height) {
        MobileAdMobEnvironmentMediator::Services s;
        s.ads = &ads;
        s.googleApiAvailability = true;
        s.appKey = "app";
        s.unitKey = "unit";
        s.videoAdController = [this]() -> IVideoAdController* { return &buttons; };
        s.stage = &stage;
        s.scheduler = &scheduler;
        s.muteSounds = [this](bool on) { sound.push_back(on); };
        s.muteMusic = [this](bool on) { music.push_back(on); };
        // The two saved switches differ on purpose: sound was left on and music was muted. After
        // an advert, sound must therefore end at false and music at true, which tells giving back
        // the saved state apart from simply unmuting both.
        s.savedSoundMuted = [] { return false; };
        s.savedMusicMuted = [] { return true; };
        mediator = std::make_unique<MobileAdMobEnvironmentMediator>(nullptr, std::move(s));
    }
    void init() { mediator->processCommand(AdMobInitEnvironmentCommand()); }
    // The answer stays "none" unless one of the callbacks runs before processCommand returns. Both
    // lambdas refer to a local variable, so a callback kept and run later would write to a dead
    // string; the command has to answer synchronously.
    std::string check() {
        std::string answer = "none";
        mediator->processCommand(AdMobCheckVideoLoadingEnvironmentCommand([&] { answer = "yes"; }, [&] { answer = "no"; }));
        return answer;
    }
    void show() {
        mediator->processCommand(AdMobRequestShowVideoEnvCmd([this] { events.push_back("opened"); },
                                                             [this] { events.push_back("reward"); },
                                                             [this] { events.push_back("fail"); }));
    }
    // Each comparison yields 0 or 1, so the sum is the number of load requests in the service log,
    // repeats included.
    int loads() const {
        int n = 0;
        for (const std::string& c : ads.calls) n += c == "load unit";
        return n;
    }

    ScriptedRewardedAdService ads;
    Buttons buttons;
    Stage stage;
    Scheduler scheduler;
    std::vector<bool> sound, music;
    std::vector<std::string> events;
    std::unique_ptr<MobileAdMobEnvironmentMediator> mediator;
};

// The advert goes through three states here: no set-up, loading, and loaded. Only the last one
// answers "yes", and reaching it also brings the buttons back without a further command.
TEST(AdMobMediator, InitialisesOnceAndChecksInsideTheCommand) {
    Fixture f;
    EXPECT_EQ(f.check(), "no");
    f.init();
    // The second set-up must leave no trace; a repeated "create" or "load unit" in the log below
    // would mean a second advert.
    f.init();
    EXPECT_EQ(f.ads.calls, (std::vector<std::string>{"init admob app", "create", "load unit"}));
    EXPECT_EQ(f.check(), "no");
    f.ads.last->raiseLoaded();
    EXPECT_EQ(f.check(), "yes");
    EXPECT_EQ(f.buttons.seen, std::vector<std::string>{"show buttons"});

    Fixture unsupported;
    unsupported.ads.rewardedSupported = false;
    unsupported.init();
    // Support appears after the first set-up, yet the second one still creates nothing. The set-up
    // counts as done even when it ended without an advert.
    unsupported.ads.rewardedSupported = true;
    unsupported.init();
    EXPECT_EQ(unsupported.ads.calls, std::vector<std::string>{"init admob app"});
}

// Two kinds of "not available" behave differently. With no advert object the fail callback runs
// once; with one that is still loading no callback runs at all, so a caller can't count on an
// answer to every show request.
TEST(AdMobMediator, ShowWithoutAdvertFailsOnceAndBeforeLoadDoesNothing) {
    Fixture none;
    none.ads.rewardedSupported = false;
    none.init();
    none.show();
    EXPECT_EQ(none.events, std::vector<std::string>{"fail"});
    EXPECT_FALSE(none.mediator->hasCover());

    Fixture loading;
    loading.init();
    loading.show();
    EXPECT_TRUE(loading.events.empty());
    EXPECT_FALSE(loading.mediator->hasCover());
    EXPECT_EQ(loading.stage.numChildren(), 0);
}

// The order matters: show hides the buttons and puts up the cover, the opened event mutes, and the
// closed event restores the switches, removes the cover and starts the next load.
TEST(AdMobMediator, PlayMutesAndCloseGivesTheSavedSwitchesBackAndReloads) {
    Fixture f;
    f.init();
    f.ads.last->raiseLoaded();
    f.show();
    EXPECT_EQ(f.buttons.seen, (std::vector<std::string>{"show buttons", "hide buttons"}));
    EXPECT_TRUE(f.mediator->hasCover());
    f.ads.last->raiseOpened();
    EXPECT_EQ(f.sound, std::vector<bool>{true});
    EXPECT_EQ(f.music, std::vector<bool>{true});
    f.ads.last->raiseRewarded();
    f.ads.last->raiseClosed();
    EXPECT_EQ(f.events, (std::vector<std::string>{"opened", "reward"}));
    EXPECT_EQ(f.sound, (std::vector<bool>{true, false}));
    // The first true is the mute on opening, the second is the saved music switch handed back on
    // closing.
    EXPECT_EQ(f.music, (std::vector<bool>{true, true}));
    EXPECT_FALSE(f.mediator->hasCover());
    // One load comes from the set-up and one from the close, so the next advert is requested
    // without a new command.
    EXPECT_EQ(f.loads(), 2);
    f.ads.last->raiseLoaded();
    EXPECT_EQ(f.buttons.seen.back(), "show buttons");
}

TEST(AdMobMediator, AnErrorWhileShowingGivesSoundBack) {
    Fixture f;
    f.init();
    f.ads.last->raiseLoaded();
    f.show();
    f.ads.last->raiseOpened();
    // No closed event follows an error here, so the error path has to restore the switches and
    // remove the cover by itself.
    f.ads.last->raiseError(0);
    EXPECT_EQ(f.sound, (std::vector<bool>{true, false}));
    EXPECT_EQ(f.music, (std::vector<bool>{true, true}));
    EXPECT_FALSE(f.mediator->hasCover());
}

TEST(AdMobMediator, PassingErrorsRetryEveryFiveSecondsOthersNever) {
    struct Case {
        int code;
        int loadsAfterTwoRounds;
    };
    // For code 2 the count goes 1 at set-up, still 1 after 4.9 s, 2 after 5.1 s, then 3 once a
    // second error has waited its own five seconds. For code 4 it stays at 1 throughout.
    for (const Case c : {Case{2, 3}, Case{0, 3}, Case{3, 3}, Case{4, 1}, Case{-1, 1}}) {
        Fixture f;
        f.init();
        f.ads.last->raiseError(c.code);
        f.scheduler.advanceTime(4.9);
        EXPECT_EQ(f.loads(), 1) << c.code;
        f.scheduler.advanceTime(0.2);
        // A second error is raised only if a retry took place. A code that isn't retried has had
        // just its first load, and a further error would test something else.
        if (f.loads() > 1) f.ads.last->raiseError(c.code);
        f.scheduler.advanceTime(5.1);
        EXPECT_EQ(f.loads(), c.loadsAfterTwoRounds) << c.code;
    }
}

TEST(AdMobMediator, CoverFillsAnyStage) {
    for (auto [w, h] : {std::pair{1280.0, 800.0}, std::pair{800.0, 1280.0}, std::pair{2248.0, 1080.0}}) {
        Fixture f(w, h);
        f.init();
        f.ads.last->raiseLoaded();
        f.show();
        // This has to be an ASSERT, because the next line dereferences child 0.
        ASSERT_EQ(f.stage.numChildren(), 1);
        const DisplayObject& cover = *f.stage.getChildAt(0);
        EXPECT_EQ(cover.name(), "black_square");
        EXPECT_DOUBLE_EQ(cover.width(), w);
        EXPECT_DOUBLE_EQ(cover.height(), h);
        // The advert was never opened here, so the cover is tied to the show request and must also
        // go when an error comes before opening.
        f.ads.last->raiseError(1);
        EXPECT_EQ(f.stage.numChildren(), 0);
    }
}

} // namespace
} // namespace wsp
