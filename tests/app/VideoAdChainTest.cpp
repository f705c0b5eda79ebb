// The video-ad controller over the real advert mediator and the scripted advert service: a video
// watched to the end pays through the take-reward window and the next one loads; a service
// without adverts ends a request in the error window at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/BaseController.h"
#include "core/IEnvironmentController.h"
#include "data/UserVideoAdCollectionData.h"
#include "platform/ads/ScriptedRewardedAdService.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Stage.h"
#include "service_windows/VideoAdController.h"
#include "services/environment/MobileAdMobEnvironmentMediator.h"
#include "services/environment/commands/AdMobInitEnvironmentCommand.h"

namespace wsp {
namespace {

// Hands every command to the one advert mediator.
class Router : public BaseController, public IEnvironmentController {
public:
    Router() : BaseController(nullptr) {}
    bool hasMediator(std::string_view name) const override { return mediator != nullptr && name == mediator->name(); }
    // A command that arrives while mediator is still null is dropped silently, so the pointer has
    // to be set before the first command that matters.
    void sendCommand(const BaseEnvironmentCommand& command) override {
        if (mediator != nullptr) mediator->processCommand(command);
    }
    BaseEnvironmentMediator* mediator = nullptr;
};

// Members are destroyed in reverse order of declaration, so the mediator goes first, then the
// controller, and only then the stage, scheduler and advert service that both were given as raw
// pointers.
struct Chain {
    explicit Chain(bool rewarded = true) {
        // Set before the init command goes out at the end, so the mediator meets the service
        // already in the state the test asked for.
        ads.rewardedSupported = rewarded;
        config->readExternal(Value::parseJson(R"({"responseTimeout": 10, "videoAdSettings": [{"typeVideo": "map",
            "inWork": true, "coolDown": 1000, "rewardsByAttempts": [{"rewardType": "cash", "value": 20}]}]})"));
        records.readExternal(Value::parseJson(R"({"videoAdSettings": [{"typeVideo": "map"}]})"));
        VideoAdController::Services v;
        v.proto = config;
        v.records = &records;
        v.environment = [this]() -> IEnvironmentController* { return &router; };
        v.scheduler = &scheduler;
        // Stands in for the window layer: the name is only noted as open, and a take-reward window
        // also leaves its first reward value in paid, which is 20 with the config above.
        v.show = [this](const std::string& name, Value params) {
            open.push_back(name);
            if (name == "component_take_reward") paid.push_back(params["rewards"][0]["value"].asInt());
        };
        // Erases every entry of that name, so one hide closes a window even if it was shown twice.
        v.hide = [this](const std::string& name) { std::erase(open, name); };
        v.isOpened = [this](const std::string& name) { return isOpen(name); };
        controller = std::make_unique<VideoAdController>(nullptr, std::move(v));

        MobileAdMobEnvironmentMediator::Services m;
        m.ads = &ads;
        m.googleApiAvailability = true;
        m.unitKey = "unit";
        // Asks for the controller at call time through the owning pointer, which ties the two
        // halves together without either owning the other.
        m.videoAdController = [this]() -> IVideoAdController* { return controller.get(); };
        m.stage = &stage;
        m.scheduler = &scheduler;
        m.muteMusic = [this](bool on) { music = on; };
        m.savedMusicMuted = [] { return false; };
        mediator = std::make_unique<MobileAdMobEnvironmentMediator>(nullptr, std::move(m));
        router.mediator = mediator.get();
        // Has to be the last step: the router would drop the command if its mediator were not yet
        // set.
        router.sendCommand(AdMobInitEnvironmentCommand());
    }
    bool isOpen(const std::string& name) const { return std::find(open.begin(), open.end(), name) != open.end(); }

    ScriptedRewardedAdService ads;
    std::shared_ptr<VideoAdData> config = std::make_shared<VideoAdData>();
    UserVideoAdCollectionData records;
    Router router;
    Stage stage;
    Scheduler scheduler;
    std::vector<std::string> open;
    std::vector<int> paid;
    bool music = false;
    std::unique_ptr<VideoAdController> controller;
    std::unique_ptr<MobileAdMobEnvironmentMediator> mediator;
};

TEST(VideoAdChain, AWatchedVideoPaysAndTheNextOneLoads) {
    Chain c;
    EXPECT_FALSE(c.controller->checkShowVideoAdButton("map"));
    // The init command in the constructor has already asked for an advert, so last points to one
    // here.
    c.ads.last->raiseLoaded();
    ASSERT_TRUE(c.controller->checkShowVideoAdButton("map"));
    c.controller->requestShowVideo("map");
    EXPECT_TRUE(c.isOpen("component_bank_preloader"));
    EXPECT_TRUE(c.mediator->hasCover());
    c.ads.last->raiseOpened();
    EXPECT_FALSE(c.isOpen("component_bank_preloader"));
    EXPECT_TRUE(c.music);
    c.ads.last->raiseRewarded();
    c.ads.last->raiseClosed();
    EXPECT_EQ(c.paid, std::vector<int>{20});
    EXPECT_FALSE(c.music);
    EXPECT_FALSE(c.mediator->hasCover());
    // One load belongs to start-up and the second to the advert that follows the watched one; a
    // count of 1 would mean nothing is ready for the next request.
    EXPECT_EQ(std::count(c.ads.calls.begin(), c.ads.calls.end(), "load unit"), 2);
    // Runs the clock far on, so that a response timeout left pending by the finished request would
    // show itself as the error window.
    c.scheduler.advanceTime(30);
    EXPECT_FALSE(c.isOpen("component_video_ad_error_message"));
}

TEST(VideoAdChain, AServiceWithoutAdvertsEndsTheRequestInTheErrorWindowAtOnce) {
    Chain c(false);
    c.controller->requestShowVideo("map");
    // The scheduler has not been advanced, so the error window cannot come from the response
    // timeout; the request itself has to end there.
    EXPECT_FALSE(c.isOpen("component_bank_preloader"));
    EXPECT_TRUE(c.isOpen("component_video_ad_error_message"));
    EXPECT_FALSE(c.controller->currentVideoType());
}

} // namespace
} // namespace wsp
