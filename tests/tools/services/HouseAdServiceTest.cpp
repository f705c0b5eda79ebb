// The desktop's house adverts against the services program in-process, with the real decoder
// and a stepped clock: an advert loads, opens, pays at its end and closes; an early close pays
// nothing; broken answers fail the load with the code the mediator retries by; and with the
// program away the mediator loads again five seconds later.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "ServicesServer.h"
#include "core/BaseController.h"
#include "core/IVideoAdController.h"
#include "platform/ads/HouseAd.h"
#include "platform/ads/HouseAdLayer.h"
#include "platform/ads/HouseAdService.h"
#include "platform/anim/Scheduler.h"
#include "platform/async/MainThreadQueue.h"
#include "platform/display/Stage.h"
#include "platform/geom/Matrix.h"
#include "platform/input/TouchEvent.h"
#include "platform/input/TouchProcessor.h"
#include "platform/net/HttpClient.h"
#include "platform/render/RenderBackendFactory.h"
#include "platform/testsupport/Drain.h"
#include "platform/ui/Button.h"
#include "platform/video/TestVideo.h"
#include "services/environment/MobileAdMobEnvironmentMediator.h"
#include "services/environment/commands/AdMobInitEnvironmentCommand.h"

namespace wsp {
namespace {

using services::ServicesServer;

// A folder of adverts served by the program, and a house advert service over it.
struct Rig {
    // The server is started before the configuration is filled in, because the adverts' URL
    // depends on the port it was given. Tests pass a smaller maxBytes to make an ordinary video
    // too large.
    explicit Rig(std::size_t maxBytes = HouseAdService::MAX_BYTES) {
        std::filesystem::create_directories(adverts());
        server.setAdvertFolder(adverts());
        std::string error;
        EXPECT_TRUE(server.start(tmp.path() / "state", 0, &error)) << error;
        HouseAdService::Config c;
        c.url = server.adsURL();
        c.http = &http;
        c.queue = &queue;
        c.backend = backend.get();
        c.stage = &stage;
        c.storage = tmp.path() / "storage";
        // Playback time comes from clockMs, which moves only when a test adds to it, so the end of
        // an advert does not depend on how fast the machine runs.
        c.clock = [this] { return clockMs; };
        c.maxBytes = maxBytes;
        service = std::make_unique<HouseAdService>(std::move(c));
        ad = service->createRewardedAd();
        // Each callback appends its name to events, so a test can compare the whole sequence and
        // catch a repeated or misplaced call, not just a missing one.
        RewardedAd::Listener l;
        l.loaded = [this] { events.push_back("loaded"); };
        l.error = [this](int code) { events.push_back("error " + std::to_string(code)); };
        l.opened = [this] { events.push_back("opened"); };
        l.rewarded = [this] { events.push_back("rewarded"); };
        l.closed = [this] { events.push_back("closed"); };
        ad->setListener(std::move(l));
    }
    std::filesystem::path adverts() const { return tmp.path() / "ads"; }
    // A failed ASSERT leaves only this helper, not the calling test, so after a failed write the
    // test goes on and fails later at its load.
    void video(const std::string& name) {
        ASSERT_EQ(test::writeTestVideo(adverts() / name, {"mp4", "mpeg4", 64, 36, 10, 0},
                                       {{230, 30, 30}, {30, 200, 30}, {30, 30, 230}}),
                  "");
    }
    bool seen(const std::string& event) {
        return std::find(events.begin(), events.end(), event) != events.end();
    }
    // events accumulates, so a name recorded earlier satisfies the wait at once. Clear the list
    // before waiting for the same event a second time.
    bool waitFor(const std::string& event) {
        return testing::drainUntil(queue, [&] { return seen(event); }, std::chrono::milliseconds(8000));
    }
    // The cast is unchecked; it holds because the advert comes from HouseAdService, which makes a
    // HouseAd.
    HouseAd& house() { return static_cast<HouseAd&>(*ad); }

    testing::TempFolder tmp;
    // Before the client: the client's kept-alive connection goes first, so the server stops at once.
    ServicesServer server;
    // Members are destroyed in reverse order, so the queue, client, backend and stage must stay
    // above the service and the advert that hold pointers to them. The client also needs the queue
    // to exist when it is built.
    MainThreadQueue queue;
    HttpClient http{queue};
    std::unique_ptr<IRenderBackend> backend = createRenderBackend(RenderBackendKind::Software, 64, 40, "ads");
    Stage stage{1280, 720};
    std::uint64_t clockMs = 5000;
    std::unique_ptr<HouseAdService> service;
    std::unique_ptr<RewardedAd> ad;
    std::vector<std::string> events;
};

TEST(HouseAd, LoadsOpensPaysAtTheEndAndClosesWhileAnEarlyCloseLeavesTheRewardOut) {
    Rig r;
    ASSERT_TRUE(r.backend);
    r.video("a.mp4");
    EXPECT_TRUE(r.service->isSupported());
    r.ad->load("unit", {});
    ASSERT_TRUE(r.waitFor("loaded")) << r.house().lastError();
    EXPECT_TRUE(r.ad->isLoaded());
    // The downloaded advert is kept as a file in the storage folder by the time loaded is
    // reported.
    EXPECT_TRUE(std::filesystem::exists(r.tmp.path() / "storage" / HouseAdService::CACHE_NAME));

    r.ad->show();
    // Showing uses up the load at once, so another show needs another load.
    EXPECT_FALSE(r.ad->isLoaded());
    ASSERT_TRUE(r.waitFor("opened"));
    const auto& layer = r.house().layer();
    ASSERT_TRUE(layer);
    EXPECT_EQ(r.stage.getChildAt(r.stage.numChildren() - 1), layer.get()) << "above everything";
    EXPECT_EQ(layer->secondsLeft(), 1);
    // The clock has not moved, so draining the queue alone must not bring the reward.
    r.queue.drain();
    EXPECT_FALSE(r.seen("rewarded")) << "not before the last picture";
    // One second matches secondsLeft above: the clock goes from 5000 to 6000 and the advert
    // reaches its end.
    r.clockMs += 1000;
    ASSERT_TRUE(r.waitFor("rewarded"));
    EXPECT_EQ(layer->secondsLeft(), 0);
    EXPECT_EQ(layer->parent(), &r.stage) << "the last picture stays until the close";
    // A player's tap on the close button closes it, and no listener of the stage sees the tap.
    int stageTouches = 0;
    r.stage.addEventListener(TouchEvent::TOUCH, [&](const Event&) { ++stageTouches; });
    TouchProcessor touches(r.stage);
    const Rectangle close = layer->closeButton()->getBounds(&r.stage);
    // The button's bounds are in stage coordinates while the processor takes pixels, so the
    // button's centre is converted first.
    const Point at = r.stage.stageToPixels().transform({close.x + close.width / 2, close.y + close.height / 2});
    touches.pointer(0, TouchPhase::Began, at.x, at.y, 1);
    touches.pointer(0, TouchPhase::Ended, at.x, at.y, 1.1);
    EXPECT_EQ(stageTouches, 0);
    // Nothing is drained between the tap and this check, so closed has to be reported during the
    // tap itself.
    EXPECT_EQ(r.events, (std::vector<std::string>{"loaded", "opened", "rewarded", "closed"}));
    EXPECT_EQ(layer->parent(), nullptr);

    // The next advert closed before its end pays nothing, then or later.
    r.events.clear();
    // The list was emptied just before; otherwise the wait below would find the first round's
    // loaded and return before this load had finished.
    r.ad->load("unit", {});
    ASSERT_TRUE(r.waitFor("loaded")) << r.house().lastError();
    r.ad->show();
    ASSERT_TRUE(r.waitFor("opened"));
    r.house().layer()->closeButton()->dispatchEventWith(Button::TRIGGERED);
    // Five seconds is far beyond the advert's length, and the repeated drains give a late reward
    // every chance to show itself.
    r.clockMs += 5000;
    for (int i = 0; i < 20; ++i) r.queue.drain();
    EXPECT_EQ(r.events, (std::vector<std::string>{"loaded", "opened", "closed"}));
}

TEST(HouseAd, BrokenAnswersFailTheLoadWithTheirCodes) {
    struct Case {
        const char* what;
        std::size_t maxBytes;
        std::string file;    // written into the advert folder
        const char* content; // none: a real video
        bool stopped;        // the program is gone
        const char* error;
    };
    // The codes separate the causes: 3 when there is no advert to serve, 1 when the advert is
    // unusable or too large, 2 when nothing answers.
    const Case cases[] = {
        {"an empty folder", HouseAdService::MAX_BYTES, "", nullptr, false, "error 3"},
        {"a file that is no video", HouseAdService::MAX_BYTES, "b.mp4", "plain text, no video", false, "error 1"},
        {"an advert over the size limit", 256, "c.mp4", nullptr, false, "error 1"},
        {"the program away", HouseAdService::MAX_BYTES, "d.mp4", nullptr, true, "error 2"},
    };
    for (const Case& c : cases) {
        Rig r(c.maxBytes);
        // A file name without content asks for a real video; the empty-folder case has neither and
        // writes nothing.
        if (!c.file.empty() && c.content == nullptr) r.video(c.file);
        if (c.content != nullptr) std::ofstream(r.adverts() / c.file) << c.content;
        // The stop comes after the Rig is built, so the service holds a URL that was valid and now
        // has nobody behind it.
        if (c.stopped) r.server.stop();
        r.ad->load("unit", {});
        // Waits for any event and not for the expected one, so a wrong outcome fails in the
        // comparison straight away instead of after eight seconds.
        ASSERT_TRUE(testing::drainUntil(r.queue, [&] { return !r.events.empty(); }, std::chrono::milliseconds(8000))) << c.what;
        EXPECT_EQ(r.events, std::vector<std::string>{c.error}) << c.what << ": " << r.house().lastError();
        EXPECT_FALSE(r.ad->isLoaded()) << c.what;
        r.ad->show();
        EXPECT_EQ(r.stage.numChildren(), 0) << c.what << ": nothing to show";
    }
}

// Stands in for the game's controller and counts how often the mediator asks for the video buttons
// to be shown.
class Buttons : public BaseController, public IVideoAdController {
public:
    Buttons() : BaseController(nullptr) {}
    bool checkShowVideoAdButton(const std::string&) override { return true; }
    void requestShowVideo(const std::string&) override {}
    void tryToShowVideoAdButtons() override { ++shown; }
    void tryToHideVideoAdButtons() override {}
    int shown = 0;
};

// The service with the advert the mediator made of it in view.
class WatchedService : public HouseAdService {
public:
    using HouseAdService::HouseAdService;
    // Ownership passes to the caller; last is only a borrowed pointer and is valid as long as the
    // caller keeps the advert.
    std::unique_ptr<RewardedAd> createRewardedAd() override {
        auto ad = HouseAdService::createRewardedAd();
        last = static_cast<HouseAd*>(ad.get());
        return ad;
    }
    HouseAd* last = nullptr;
};

TEST(HouseAd, TheMediatorLoadsAgainFiveSecondsAfterTheProgramWasAway) {
    Rig r;
    r.video("a.mp4");
    // The port is noted before the stop so that the second server can take the same one, which
    // keeps the URL given to the service correct.
    const int port = r.server.port();
    r.server.stop();
    ServicesServer again;
    again.setAdvertFolder(r.adverts());
    MainThreadQueue queue;
    HttpClient http{queue};
    HouseAdService::Config c;
    c.url = r.server.adsURL();
    c.http = &http;
    c.queue = &queue;
    c.stage = &r.stage;
    c.storage = r.tmp.path() / "storage";
    WatchedService service(std::move(c));
    Buttons buttons;
    Scheduler scheduler;
    MobileAdMobEnvironmentMediator::Services s;
    s.ads = &service;
    s.googleApiAvailability = true;
    s.videoAdController = [&]() -> IVideoAdController* { return &buttons; };
    s.stage = &r.stage;
    s.scheduler = &scheduler;
    MobileAdMobEnvironmentMediator mediator(nullptr, std::move(s));
    mediator.processCommand(AdMobInitEnvironmentCommand());
    // Processing the command creates the advert and begins its first load straight away, without
    // the scheduler being advanced.
    ASSERT_NE(service.last, nullptr);
    HouseAd& ad = *service.last;
    EXPECT_TRUE(ad.loading());
    ASSERT_TRUE(testing::drainUntil(queue, [&] { return !ad.loading(); }, std::chrono::milliseconds(8000)));
    EXPECT_FALSE(mediator.isLoaded());
    EXPECT_NE(ad.lastError().find("did not answer"), std::string::npos) << ad.lastError();

    std::string error;
    ASSERT_TRUE(again.start(r.tmp.path() / "state2", port, &error)) << error;
    // The scheduler moves only by these calls: 4.9 seconds falls short of the five-second delay,
    // and 0.2 more makes 5.1 and passes it.
    scheduler.advanceTime(4.9);
    EXPECT_FALSE(ad.loading()) << "no load before five seconds";
    scheduler.advanceTime(0.2);
    EXPECT_TRUE(ad.loading());
    ASSERT_TRUE(testing::drainUntil(queue, [&] { return mediator.isLoaded(); }, std::chrono::milliseconds(8000)))
        << ad.lastError();
    // Exactly one call means the failed first load did not offer the buttons; only the successful
    // one did.
    EXPECT_EQ(buttons.shown, 1);
}

} // namespace
} // namespace wsp
