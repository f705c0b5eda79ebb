// The video-ad controller over a scripted advert mediator: the permission checks, the reward
// cycle with its cool-down, the busy overlay and its time-out, failures inside the show request,
// missing records and rewards, and the map's button after the organizer closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/BaseController.h"
#include "core/IEnvironmentController.h"
#include "core/events/ComponentManagerEvent.h"
#include "data/UserVideoAdCollectionData.h"
#include "platform/anim/Scheduler.h"
#include "platform/core/Value.h"
#include "platform/events/EventDispatcher.h"
#include "service_windows/VideoAdController.h"
#include "services/environment/commands/AdMobCheckVideoLoadingEnvironmentCommand.h"
#include "services/environment/commands/AdMobRequestShowVideoEnvCmd.h"

namespace wsp {
namespace {

// Three placements serve the tests. "map" has a three-step reward cycle, "organizer" has a single
// reward and closed bounds on level and payment, and "lives" has an empty reward list and no
// targeting. A maximum of -1 means no upper bound: level 100000 still passes for "map". The
// cool-downs are milliseconds on the same clock as nowMs, while responseTimeout is in the
// scheduler's seconds.
constexpr char kConfig[] = R"({
  "responseTimeout": 10,
  "videoAdSettings": [
    {"typeVideo": "map", "coolDown": 60000, "inWork": true,
     "rewardsByAttempts": [{"attempts": 0, "rewardType": "coin", "value": 5},
                           {"attempts": 1, "rewardType": "coin", "value": 10},
                           {"attempts": 2, "rewardType": "lives", "value": 1}],
     "targeting": {"levelMin": 3, "levelMax": -1, "paidMin": 0, "paidMax": -1}},
    {"typeVideo": "organizer", "coolDown": 1000, "inWork": true,
     "rewardsByAttempts": [{"attempts": 0, "rewardType": "cash", "value": 2}],
     "targeting": {"levelMin": 0, "levelMax": 10, "paidMin": 100, "paidMax": 500}},
    {"typeVideo": "lives", "coolDown": 1000, "inWork": true, "rewardsByAttempts": []}
  ]
})";

// "lives" is left out on purpose, so that a test can watch its record being made. The coolDown
// here is a moment on the clock and not a length: after a cycle it holds the time plus the
// configured length, and 0 lies in the past.
constexpr char kRecords[] = R"({"videoAdSettings": [
  {"typeVideo": "map", "attempts": 0, "coolDown": 0},
  {"typeVideo": "organizer", "attempts": 0, "coolDown": 0}
]})";

// The setters of a record take an access key that modelKey() hands to derived types. Deriving from
// ModelAccessLevel lets a test write attempts and cool-downs directly.
struct Writer : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

// The advert mediator as the controller sees it: a ready flag, and what a show request does.
class Environment : public BaseController, public IEnvironmentController {
public:
    Environment() : BaseController(nullptr) {}
    bool hasMediator(std::string_view name) const override { return registered && name == "adMobMediator"; }
    // The loading check is answered before sendCommand returns. A show request only has its
    // callbacks copied, so the test plays the advert later by calling opened, reward or fail
    // itself. The copies matter because the command is only borrowed for the length of the call.
    void sendCommand(const BaseEnvironmentCommand& command) override {
        if (command.commandId == AdMobCheckVideoLoadingEnvironmentCommand::ID) {
            if (loaded && command.success) command.success();
            // With no advert loaded the answer is an immediate fail, and the test for emptiness
            // matters because calling an empty std::function throws.
            if (!loaded && command.fail) command.fail();
        } else if (const auto* show = dynamic_cast<const AdMobRequestShowVideoEnvCmd*>(&command)) {
            opened = show->getInterstitialOpenedCallBack();
            reward = command.success;
            fail = command.fail;
            // Here the failure arrives while the controller is still inside its own request, so it
            // has to cope with being called back before sendCommand has returned.
            if (failAtOnce) fail();
        }
    }
    bool registered = true;
    bool loaded = true;
    bool failAtOnce = false;
    // These stay empty until a show request arrives, so calling one earlier throws
    // std::bad_function_call.
    std::function<void()> opened, reward, fail;
};

struct Fixture {
    // The configuration and the records are read before make(), so the controller finds both
    // filled when it is built.
    Fixture() {
        config->readExternal(Value::parseJson(kConfig));
        records.readExternal(Value::parseJson(kRecords));
        make();
    }
    // The lambdas read the fixture's fields when they are called, so a test can change the level,
    // the payment or the clock after the controller exists. They also hold this, which means a
    // Fixture must not be copied or moved.
    void make() {
        VideoAdController::Services s;
        s.proto = config;
        s.records = &records;
        s.videoAdEnabled = [this] { return enabled; };
        s.environment = [this]() -> IEnvironmentController* { return &environment; };
        s.completedLevels = [this] { return levels; };
        s.paidCents = [this] { return paid; };
        s.nowMs = [this] { return now; };
        s.scheduler = &scheduler;
        s.show = [this](const std::string& name, Value params) {
            shown.push_back(name);
            // shown keeps the whole history for counting, while open follows what is on screen now
            // and loses the name again in hide.
            open.push_back(name);
            // The reward window is the only one whose parameters are looked at. Its first reward
            // is kept as text such as "coin 5", and its callback is put aside so that watch() can
            // close the window later.
            if (name == "component_take_reward") {
                const Value& reward = params["rewards"][0];
                paid_out.push_back(reward["type"].asString() + " " + std::to_string(reward["value"].asInt()));
                takeRewardCallback = params["callback"];
            }
        };
        s.hide = [this](const std::string& name) {
            // A hide is recorded even when the window is not open, so counts over hidden are
            // counts of calls.
            hidden.push_back(name);
            std::erase(open, name);
        };
        s.isOpened = [this](const std::string& name) { return std::find(open.begin(), open.end(), name) != open.end(); };
        s.sendExtraEvent = [this](Value record) { statistics.push_back(record); };
        s.saveUser = [this] { ++saves; };
        controller = std::make_unique<VideoAdController>(nullptr, std::move(s));
    }
    // A request whose video plays to the end, and the reward window closing.
    void watch(const std::string& placement) {
        // The order is that of a real video: the request stores the callbacks in the environment,
        // the video opens, then the reward is granted. The request must get as far as the
        // mediator, otherwise opened is still empty and the call throws.
        controller->requestShowVideo(placement);
        environment.opened();
        environment.reward();
        // A view without a configured reward opens no reward window, and then there is no callback
        // to run.
        if (takeRewardCallback.isCallable()) takeRewardCallback.call({});
        // Clearing it keeps a later view without a reward from running the callback of an earlier
        // one.
        takeRewardCallback = Value();
    }
    bool isOpen(const std::string& name) const { return std::find(open.begin(), open.end(), name) != open.end(); }

    std::shared_ptr<VideoAdData> config = std::make_shared<VideoAdData>();
    UserVideoAdCollectionData records;
    Environment environment;
    Scheduler scheduler;
    bool enabled = true;
    // Level 5 suits both targeted placements, but a payment of 0 is below the organizer's minimum
    // of 100, so tests that want it allowed raise paid first.
    double levels = 5, paid = 0, now = 1000;
    std::vector<std::string> shown, hidden, open, paid_out;
    std::vector<Value> statistics;
    Value takeRewardCallback;
    int saves = 0;
    // Declared last and therefore destroyed first, while the records, the environment and the
    // scheduler it points to are still alive.
    std::unique_ptr<VideoAdController> controller;
};

TEST(VideoAdController, ChecksRunInOrderAndTargetingBoundsAreInclusive) {
    struct Case {
        const char* what;
        std::function<void(Fixture&)> change;
        const char* placement;
        bool expected;
    };
    // Apart from the two cases that aim at a bound of "organizer" from a payment of 100, a case
    // departs from the allowed state in one thing only. At 501 paid the level is still 5, so the
    // payment alone refuses it.
    const std::vector<Case> cases = {
        {"allowed", [](Fixture&) {}, "map", true},
        {"segment off", [](Fixture& f) { f.enabled = false; }, "map", false},
        {"no advert", [](Fixture& f) { f.environment.loaded = false; }, "map", false},
        {"no mediator", [](Fixture& f) { f.environment.registered = false; }, "map", false},
        {"placement not configured", [](Fixture&) {}, "elsewhere", false},
        {"below levelMin", [](Fixture& f) { f.levels = 2; }, "map", false},
        {"exactly levelMin", [](Fixture& f) { f.levels = 3; }, "map", true},
        {"no upper level bound", [](Fixture& f) { f.levels = 100000; }, "map", true},
        {"exactly paidMin and levelMax", [](Fixture& f) { f.paid = 100, f.levels = 10; }, "organizer", true},
        {"above levelMax", [](Fixture& f) { f.paid = 100, f.levels = 11; }, "organizer", false},
        {"above paidMax", [](Fixture& f) { f.paid = 501; }, "organizer", false},
        {"cool-down equal to the clock", [](Fixture& f) { f.records.at(0)->m_coolDown(Writer::key(), 1000); }, "map", true},
    };
    for (const Case& c : cases) {
        // A new fixture for every case keeps one change from leaking into the next.
        Fixture f;
        c.change(f);
        EXPECT_EQ(f.controller->checkShowVideoAdButton(c.placement), c.expected) << c.what;
    }
}

TEST(VideoAdController, MapPaysItsThreeRewardsInOrderThenWaitsForItsCoolDown) {
    Fixture f;
    // The button stays allowed between the views because the cool-down starts only once the third
    // reward has been paid.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(f.controller->checkShowVideoAdButton("map")) << i;
        f.watch("map");
    }
    EXPECT_EQ(f.paid_out, (std::vector<std::string>{"coin 5", "coin 10", "lives 1"}));
    EXPECT_FALSE(f.controller->checkShowVideoAdButton("map"));
    // The cycle ended at 1000, so the cool-down lasts until 61000. At 60999 the button is still
    // refused, and one millisecond later it is allowed, as the bound itself counts as over.
    f.now += 60000 - 1;
    EXPECT_FALSE(f.controller->checkShowVideoAdButton("map"));
    f.now += 1;
    EXPECT_TRUE(f.controller->checkShowVideoAdButton("map"));
    f.watch("map");
    // The fourth view starts the cycle again at its first reward.
    EXPECT_EQ(f.paid_out.back(), "coin 5");
    EXPECT_FALSE(f.controller->currentVideoType());
    // The button went before the video and again after the reward; the error window never.
    EXPECT_EQ(std::count(f.hidden.begin(), f.hidden.end(), "component_video_ad_btn"), 4);
    EXPECT_EQ(std::count(f.shown.begin(), f.shown.end(), "component_video_ad_error_message"), 0);
    // An ASSERT is needed here since the lines below index into the list. Four views leave eight
    // records.
    ASSERT_EQ(f.statistics.size(), 8u);
    EXPECT_EQ(f.statistics[1]["str2"].asString(), "Reward amount 5 won for type map");
    EXPECT_EQ(f.statistics[1]["int1"].asInt(), 1);
}

TEST(VideoAdController, OneRewardCycleStartsTheCoolDownEveryTime) {
    Fixture f;
    // 200 lies within the organizer's range of 100 to 500.
    f.paid = 200;
    f.watch("organizer");
    EXPECT_EQ(f.paid_out, std::vector<std::string>{"cash 2"});
    // The clock stands at 1000 and the configured length is 1000, which gives 2000. With a single
    // reward the step goes back to 0 after the same view.
    EXPECT_EQ(f.records.getCoolDownByType("organizer"), 2000);
    EXPECT_EQ(f.records.getUserVideoAdDataByType("organizer")->m_attempts(), 0u);
    EXPECT_EQ(std::count(f.hidden.begin(), f.hidden.end(), "component_video_ad_btn"), 0);
}

TEST(VideoAdController, ErrorWindowOnlyAfterTheResponseTimeout) {
    Fixture f;
    f.environment.loaded = false;
    f.controller->requestShowVideo("map");
    EXPECT_TRUE(f.isOpen("component_bank_preloader"));
    // 9.9 seconds is just short of the configured 10, and the next 0.2 brings the total to 10.1. A
    // missing advert is thus covered by the preloader until the time-out, although the loading
    // check failed at once.
    f.scheduler.advanceTime(9.9);
    EXPECT_FALSE(f.isOpen("component_video_ad_error_message"));
    f.scheduler.advanceTime(0.2);
    EXPECT_FALSE(f.isOpen("component_bank_preloader"));
    EXPECT_TRUE(f.isOpen("component_video_ad_error_message"));
    EXPECT_FALSE(f.controller->currentVideoType());

    // An opened video that is closed early: no reward, no record change, no error window.
    Fixture early;
    early.controller->requestShowVideo("map");
    early.environment.opened();
    // Thirty seconds is well past the time-out, so this shows that the opened callback ended the
    // wait for an answer.
    early.scheduler.advanceTime(30);
    EXPECT_FALSE(early.isOpen("component_bank_preloader"));
    EXPECT_FALSE(early.isOpen("component_video_ad_error_message"));
    EXPECT_TRUE(early.paid_out.empty());
    EXPECT_EQ(early.records.at(0)->m_attempts(), 0u);
    EXPECT_EQ(early.records.at(0)->m_coolDown(), 0);
}

TEST(VideoAdController, AFailInsideTheRequestShowsTheErrorWindowAtOnce) {
    Fixture f;
    f.environment.failAtOnce = true;
    f.controller->requestShowVideo("map");
    EXPECT_FALSE(f.isOpen("component_bank_preloader"));
    EXPECT_TRUE(f.isOpen("component_video_ad_error_message"));
    ASSERT_EQ(f.statistics.size(), 1u);
    EXPECT_EQ(f.statistics[0]["str1"].asString(), "map");
    // The time-out must be off after a failure, otherwise a second error window would appear once
    // 10 seconds had passed.
    f.scheduler.advanceTime(30);
    EXPECT_EQ(std::count(f.shown.begin(), f.shown.end(), "component_video_ad_error_message"), 1);
}

TEST(VideoAdController, WithoutMediatorNothingHappens) {
    Fixture f;
    f.environment.registered = false;
    // The environment itself is there but reports no mediator, and the request ends before a
    // window is shown or a record sent.
    f.controller->requestShowVideo("map");
    EXPECT_TRUE(f.shown.empty());
    EXPECT_TRUE(f.statistics.empty());
    EXPECT_FALSE(f.controller->currentVideoType());
}

TEST(VideoAdController, MissingRecordIsMadeAndMissingRewardResetsTheCycle) {
    // "lives" has no saved record and an empty reward list.
    Fixture f;
    // With nothing to pay, the reward callback must still close the preloader and clear the
    // current placement, or the next request would meet a stale state.
    f.watch("lives");
    const auto lives = f.records.getUserVideoAdDataByType("lives");
    ASSERT_NE(lives, nullptr);
    EXPECT_EQ(lives->m_attempts(), 0u);
    EXPECT_GE(f.saves, 1);
    EXPECT_TRUE(f.paid_out.empty());
    EXPECT_FALSE(f.isOpen("component_bank_preloader"));
    EXPECT_FALSE(f.controller->currentVideoType());

    // A step past a list shortened by a later configuration.
    Fixture shortened;
    // The map's list ends at step 2, so step 7 finds no reward. That view pays nothing and sets
    // the step to 0, and the one after it pays the first reward again.
    shortened.records.at(0)->m_attempts(Writer::key(), 7);
    shortened.watch("map");
    EXPECT_TRUE(shortened.paid_out.empty());
    EXPECT_EQ(shortened.records.at(0)->m_attempts(), 0u);
    shortened.watch("map");
    EXPECT_EQ(shortened.paid_out, std::vector<std::string>{"coin 5"});
}

} // namespace
} // namespace wsp
