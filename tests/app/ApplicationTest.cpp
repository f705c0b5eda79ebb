/*
 * Runs the desktop application through start-up, consent, error reporting, focus changes and the
 * back key, with the outside world replaced by fakes. `Harness` owns the fixture, the store, the
 * statistics chain and the scripted dialogs, and builds a `TestApplication` over them. Time moves
 * only by hand: `h.seconds` feeds the clocks and `h.f.tick()` runs the scheduler, so a test calls
 * `start()` and then ticks before it expects the consent dialog or the runner. Records pass
 * through the statistics into `FakeSender` and reach `h.sent` once posting is allowed; most checks
 * read them there. Tests not about consent call `consentGivenBefore()` first, because otherwise
 * the dialog holds the game back and records stay queued.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "StartupFixture.h"
#include "core/CheatKeySystem.h"
#include "core/ISystemController.h"
#include "app/BackKey.h"
#include "app/DesktopApplication.h"
#include "app/EmbedResources.h"
#include "core/assets/DesktopAssetLoader.h"
#include "core/sound/ISoundBackend.h"
#include "core/sound/ISoundChannel.h"
#include "core/sound/ISoundSource.h"
#include "core/sound/SoundManager.h"
#include "platform/native/ScriptedCrashReporter.h"
#include "platform/app/Runtime.h"
#include "platform/display/Image.h"
#include "core/progress/LaunchArt.h"
#include "platform/native/Alert.h"
#include "platform/native/DialogService.h"
#include "platform/native/UncaughtErrors.h"
#include "platform/storage/KeyValueStore.h"
#include "services/statistics/DesktopStatisticPreprocessor.h"
#include "services/statistics/IStatisticsSender.h"

namespace wsp {
namespace {

using Strings = std::vector<std::string>;
// Handed to the application as its policy link; the consent tests compare the opened page and the
// no-browser message with it.
constexpr const char* kLink = "https://example.test/wpd_pp_tou";

// The start-up fixture under the real application chain; the runner is made over the fixture's
// pack, and a test may put its own sound manager in place of the runner's.
class TestApplication : public DesktopApplication {
public:
    // Keeps a reference to the fixture, which therefore has to outlive the application.
    TestApplication(test::StartupFixture& f, Services s, MobileServices m, NativeServices native = NativeServices())
        : DesktopApplication(std::move(s), std::move(m), true, std::move(native)), _f(f) {}
    SoundManager* sounds = nullptr;

protected:
    // The fixture builds the runner into its own `runner` member and ownership moves on from
    // there, so `_f.runner` is null afterwards and tests reach the runner through `app.runner()`.
    std::unique_ptr<StartupRunner> createRunner(StartupRunner::Config c) override {
        _f.make(std::move(c));
        return std::move(_f.runner);
    }
    // While `sounds` is null the application keeps its usual manager; a test may set the pointer
    // after the start, since it is read at each call.
    SoundManager* soundManager() override { return sounds != nullptr ? sounds : MobileApplication::soundManager(); }

private:
    test::StartupFixture& _f;
};

// A send queue that posts nothing before the consent: what it was handed waits, in order, and
// goes out once posting is allowed. Each record carries its type as "_type" here.
class FakeSender : public IStatisticsSender {
public:
    // The list belongs to the harness, so records that went out survive when `reopenStore`
    // replaces the sender.
    explicit FakeSender(std::vector<Value>& sent) : _sent(sent) {}
    // Queues first and flushes afterwards even when posting is allowed, so a new record cannot
    // overtake one that was waiting.
    void send(const std::string& type, const Value& record) override {
        Value r = record;
        r.set("_type", type);
        _waiting.push_back(std::move(r));
        if (_allowed) flush();
    }
    // Stays on for the life of this sender: whatever waited goes out now, and later records go out
    // as they are sent.
    void allowPosting() override {
        _allowed = true;
        flush();
    }
    std::size_t heldCount() const { return _waiting.size(); }

private:
    void flush() {
        // The records are moved out, so the queue has to be cleared before another flush could
        // post their empty shells.
        for (Value& r : _waiting) _sent.push_back(std::move(r));
        _waiting.clear();
    }
    std::vector<Value>& _sent;
    std::vector<Value> _waiting;
    bool _allowed = false;
};

// One installation of the game on disk with everything the application is given. The fixture is
// the first member and so is destroyed last, after the store, statistics and application that use
// its folders, scheduler and stage.
struct Harness {
    explicit Harness(const char* name, bool savedState = true) : f(savedState, name) {
        // The candidates for the launch image; they have to be on disk before `start()`, and a
        // test may delete one to see what happens without it.
        test::writePng(f.app() / "600.png", 200, 0, 0, 6, 10);
        test::writePng(f.app() / "800.png", 0, 200, 0, 8, 12);
        test::writePng(f.app() / "1920.png", 0, 0, 200, 9, 16);
        test::writePng(f.app() / "1080.png", 200, 200, 0, 9, 18);
        reopenStore();
    }
    // The application holds plain pointers to the dialogs, store and statistics, so it goes while
    // they still live.
    ~Harness() { app.reset(); }

    // Acts as the end of one run and the beginning of the next over the same storage folder. Users
    // go before what they use (application, statistics, sender, store), and the new ones are made
    // in the opposite order. Records still waiting in the old sender are lost; `sent`, `urls` and
    // the dialogs' count carry on.
    void reopenStore() {
        app.reset();
        statistics.reset();
        sender.reset();
        store.reset();
        store = std::make_unique<KeyValueStore>(f.storage(), "WPDConfig");
        sender = std::make_unique<FakeSender>(sent);
        DesktopStatisticPreprocessor::Services s;
        s.config = store.get();
        s.storage = f.storage();
        s.scheduler = &f.scheduler;
        s.stage = f.stage.get();
        // Both clocks follow `seconds`, one from zero and one from a fixed date, so advancing that
        // one field moves them together.
        s.monotonicMs = [this] { return seconds * 1000; };
        s.deviceMs = [this] { return 1798000000000.0 + seconds * 1000; };
        // Identifiers and digits come from counters kept inside the lambdas: "guid-1", "guid-2"
        // and so on, digits 0 to 9 in turn. Results repeat from run to run, and the counting
        // restarts with each `reopenStore`.
        s.guid = [n = 0]() mutable { return "guid-" + std::to_string(++n); };
        s.digit = [n = 0]() mutable { return n++ % 10; };
        statistics = std::make_unique<DesktopStatisticPreprocessor>("", "", false, "1.0.0", sender.get(), std::move(s));
    }

    // May be called again on one harness: the new application takes the old one's place, and
    // references returned earlier are then no longer valid. Nothing is started here; the test
    // calls `start()` itself.
    TestApplication& make(int w = 1024, int h = 650, Strings languages = {"en-US"}, std::string version = "1.0.0") {
        Application::Services s;
        s.runner = f.config();
        s.statistics = statistics.get();
        s.clock = [this] { return seconds; };
        // Fixed, so that whatever start-up draws at random comes out the same each time.
        s.random = [] { return 0.123456789; };
        s.epochMilliseconds = [] { return 1798000000000.0; };
        s.screenWidth = w;
        s.screenHeight = h;
        MobileApplication::MobileServices m;
        m.dialogs = &dialogs;
        m.config = store.get();
        m.openUrl = [this](const std::string& url) {
            // A throw is how the application learns that no page could be opened; the address is
            // noted only when opening succeeds.
            if (!browser) throw std::runtime_error("no browser");
            urls.push_back(url);
        };
        m.keepScreenAwake = [this](bool on) { awake = on; };
        m.privacyPolicyAndTermsOfUseLink = kLink;
        m.loadingStrings = EmbedResources::loadingStrings();
        m.loadingPhrases = EmbedResources::loadingPhrases();
        m.languages = std::move(languages);
        m.version = std::move(version);
        app = std::make_unique<TestApplication>(f, std::move(s), std::move(m), native);
        return *app;
    }
    // Copied into the application by `make`, so a test has to fill it in before that call.
    DesktopApplication::NativeServices native;
    // As a run before this one would have left it: the mark in the store, the queue posting.
    void consentGivenBefore() {
        // Both halves are needed: the stored mark keeps the application from asking, and the call
        // lets this run's statistics post.
        store->set(DesktopStatisticPreprocessor::CONSENT_KEY, true);
        statistics->consentGiven();
    }
    // "event_type" and "str1" of every extra record that went out, the type and "mode" of others.
    Strings sentEvents() const {
        // Gives strings such as "gdpr:gdpr_show" for an extra record and "install:" for a record
        // whose "mode" is empty, in the order they went out.
        Strings out;
        for (const Value& r : sent) {
            const std::string type = r["_type"].asString();
            if (type == "extra") {
                out.push_back(r["event_type"].asString() + ":" + r["str1"].asString());
            } else {
                out.push_back(type + ":" + r["mode"].asString());
            }
        }
        return out;
    }
    // Wants the whole text, colon included, so a record without a mode is looked for as "enter:".
    bool wasSent(const std::string& event) const {
        const Strings all = sentEvents();
        return std::find(all.begin(), all.end(), event) != all.end();
    }

    test::StartupFixture f;
    ScriptedDialogService dialogs;
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<FakeSender> sender;
    std::unique_ptr<DesktopStatisticPreprocessor> statistics;
    std::vector<Value> sent;
    Strings urls;
    bool browser = true;
    bool awake = false;
    double seconds = 0;
    std::unique_ptr<TestApplication> app;
};

// Each screen size gets a fresh harness and a full start, because the image is chosen and placed
// there. In the two tied cases the expected file is the one named first in the case's note.
TEST(LaunchImage, TheNearestImageWinsAndTiesKeepTheEarlierOne) {
    struct Case {
        int w, h;
        const char* file;
    };
    const Case cases[] = {
        {1080, 1920, "1920.png"}, // distance 0
        {720, 1280, "800.png"},   // 80
        {1080, 2340, "1080.png"}, // 110
        {700, 1152, "600.png"},   // 253 from 600.png and from 800.png
        {1080, 2084, "1920.png"}, // 196 from 1920.png and from 1080.png
        {1920, 1080, "800.png"},  // compared as held: landscape
    };
    for (const Case& c : cases) {
        Harness h("launch_image");
        TestApplication& app = h.make(c.w, c.h);
        app.start();
        EXPECT_EQ(app.launchImageFile(), c.file) << c.w << "x" << c.h;
        // Shown behind everything, covering the stage, centred.
        ASSERT_NE(app.launchImage(), nullptr);
        // Child 0 is drawn first, so everything added to the stage later covers the image.
        EXPECT_EQ(h.f.stage->getChildIndex(app.launchImage()), 0);
        // Measured in stage coordinates: the edges must reach or pass all four stage borders, with
        // a small tolerance for rounding in the scaling.
        const Rectangle b = app.launchImage()->getBounds(h.f.stage.get());
        EXPECT_LE(b.x, 0.001);
        EXPECT_LE(b.y, 0.001);
        EXPECT_GE(b.x + b.width, h.f.stage->stageWidth() - 0.001);
        EXPECT_GE(b.y + b.height, h.f.stage->stageHeight() - 0.001);
        EXPECT_NEAR(b.x + b.width / 2, h.f.stage->stageWidth() / 2, 0.001);
    }
}

// The portrait art keeps its top (gems) and bottom (meadow) on a landscape stage: it is shown at
// full height with stretched edge bands beside it; a portrait stage is covered, cutting the sides.
TEST(LaunchImage, TheArtStaysWholeInEitherOrientation) {
    struct Case {
        double w, h;
        bool bands;
    };
    // At full height the 600x1024 art is h * 600 / 1024 wide. For 650x1024 that is 600, less than
    // the stage, so bands fill the remaining 50. For 650x1156 it is about 677, and for 500x1024 it
    // is 600; both are wider than the stage, so the sides are cut and no bands are needed.
    const Case cases[] = {{1024, 650, true}, {1156, 650, true}, {650, 1024, true}, {650, 1156, false}, {500, 1024, false}};
    for (const Case& c : cases) {
        LaunchArt art(Texture::withSize(600, 1024));
        art.fit(c.w, c.h);
        // The picture is the third child and lies over the bands; child 0, checked below, is one
        // of the bands.
        const DisplayObject* picture = art.getChildAt(2);
        const Rectangle p = picture->getBounds(&art);
        // The bounds of picture and bands together, since with bands the picture alone does not
        // cover the stage.
        const Rectangle all = art.getBounds(&art);
        EXPECT_LE(all.x, 0.001) << c.w << "x" << c.h;
        EXPECT_GE(all.x + all.width, c.w - 0.001) << "the stage is covered";
        EXPECT_LE(all.y, 0.001);
        EXPECT_GE(all.y + all.height, c.h - 0.001);
        if (c.bands) {
            EXPECT_NEAR(p.y, 0, 0.001) << "the top is in view";
            EXPECT_NEAR(p.height, c.h, 0.001) << "and the bottom";
            // Space to the left of the picture shows that its sides were not cut.
            EXPECT_GT(p.x, 0);
            EXPECT_TRUE(art.getChildAt(0)->visible());
        } else {
            EXPECT_LE(p.y, 0.001);
            EXPECT_GE(p.y + p.height, c.h - 0.001);
            EXPECT_FALSE(art.getChildAt(0)->visible()) << "no bands when the sides are cut";
        }
    }
}

TEST(LaunchImage, AMissingImageLeavesTheStartUpGoing) {
    Harness h("launch_missing");
    // A 720x1280 screen picks 800.png, as in the table of the first test, so this is the file
    // whose absence matters.
    std::filesystem::remove(h.f.app() / "800.png");
    TestApplication& app = h.make(720, 1280);
    app.start();
    EXPECT_EQ(app.launchImage(), nullptr);
    h.f.tick();
    // The consent dialog is the next step of the start-up, so seeing it proves that the missing
    // image did not stop the chain.
    EXPECT_NE(h.dialogs.current(), nullptr);
}

TEST(StageScaling, TheLogicalStageHasTheDesignSizeInOneDirection) {
    struct Case {
        int w, h;
        double stageW, stageH;
    };
    // The expected sizes fit a scale that is the smaller of long side / 1024 and short side / 650.
    // For 1920x1080 that is 1080 / 650, about 1.66, and 1920 / 1.66 gives 1156 after rounding. For
    // 2048x1536 it is 2048 / 1024 = 2, which gives 1024x768.
    const Case cases[] = {
        {1920, 1080, 1156, 650}, {1080, 1920, 650, 1156}, {2048, 1536, 1024, 768},
        {1536, 2048, 768, 1024}, {1024, 1024, 1024, 1024},
    };
    for (const Case& c : cases) {
        Harness h("stage_scaling");
        h.consentGivenBefore();
        TestApplication& app = h.make(c.w, c.h);
        app.start();
        h.f.tick();
        ASSERT_NE(app.runner(), nullptr) << "consent given on an earlier run: the display comes at once";
        EXPECT_EQ(h.dialogs.shownCount(), 0u);
        EXPECT_EQ(h.f.stage->stageWidth(), c.stageW) << c.w << "x" << c.h;
        EXPECT_EQ(h.f.stage->stageHeight(), c.stageH) << c.w << "x" << c.h;
        // The viewport keeps the real pixels; only the logical stage is scaled.
        EXPECT_EQ(h.f.stage->viewportWidth(), c.w);
        EXPECT_EQ(h.f.stage->viewportHeight(), c.h);
    }
}

// The language part decides and the region is ignored: "fr-CA" gives the one French locale, and
// both Spanish tags give "es_LA". A language without a locale of its own, such as "pt", and an
// empty tag fall back to "en_US".
TEST(Locale, TheFirstLanguageTagPicksTheLocale) {
    const std::pair<const char*, const char*> cases[] = {
        {"fr-FR", "fr_FR"}, {"fr-CA", "fr_FR"}, {"es-ES", "es_LA"}, {"es-MX", "es_LA"}, {"ru-RU", "ru_RU"},
        {"de-AT", "de_DE"}, {"en-GB", "en_US"}, {"pt-BR", "en_US"}, {"uk-UA", "en_US"}, {"", "en_US"},
    };
    for (const auto& [tag, locale] : cases) EXPECT_EQ(MobileApplication::localeFromLanguageTag(tag), locale) << tag;

    Harness h("locale");
    // The locale is settled when the application is built, so it can be read without `start()`.
    EXPECT_EQ(h.make(1024, 650, {"de-CH", "fr-FR"}).locale(), "de_DE") << "only the first tag counts";
    EXPECT_EQ(h.make(1024, 650, {}).locale(), "en_US") << "no language at all";
}

TEST(HardUpdatePrize, OnlyAHigherVersionEarnsThePrize) {
    struct Case {
        const char* stored; // null: first installation
        const char* version;
        bool prize;
    };
    // Versions compare part by part as numbers: 1.9 to 1.10 is an update because 10 is above 9,
    // although as text "1.10" sorts before "1.9". A first installation has nothing to compare with
    // and earns nothing.
    const Case cases[] = {
        {nullptr, "1.2.0", false}, {"1.2.0", "1.3.0", true}, {"1.3.0", "1.3.0", false},
        {"1.9", "1.10", true},     {"1.10.0", "1.9.0", false}, {"2.0", "1.9.9", false},
    };
    for (const Case& c : cases) {
        Harness h("hard_update");
        if (c.stored != nullptr) h.store->set("rewarded_client_version", c.stored);
        // Building the application is enough to compare the versions and write the marks;
        // `start()` is not needed.
        h.make(1024, 650, {"en-US"}, c.version);
        EXPECT_EQ(h.store->contains("need_to_give_prize_for_hard_update"), c.prize)
            << (c.stored ? c.stored : "(none)") << " -> " << c.version;
        // The running version is stored in every case, even after a step back: 2.0 followed by
        // 1.9.9 leaves 1.9.9.
        EXPECT_EQ(h.store->get("rewarded_client_version").asString(), c.version);
    }
}

TEST(ErrorReports, OneRecordPerStackEvery300Seconds) {
    struct Step {
        double at;
        const char* stack;
        bool sent;
    };
    // The expected results fit a clock read in whole seconds: a report at 0.5 counts as second 0,
    // so 299.9 is 299 seconds later and held back, while 300 is 300 seconds later and sent. A
    // report that is held back does not restart the window: the empty stack is refused at 400 and
    // goes out at 611, 300 seconds after 311.
    const Step steps[] = {
        {0.5, "A", true},    // the first report opens the window, even in the first second
        {10, "B", true},     // another stack has its own window
        {299.9, "A", false}, // 299 + ... : still inside A's window
        {300, "A", true},    // 300 s after its last report
        {301, "B", false},   // B's window runs from 10 to 310
        {310, "B", true},
        {311, "", true},     // errors without a stack text share one window
        {400, "", false},
        {611, "", true},
    };
    Harness h("error_reports");
    // Without consent the sender would hold every record and `sent` would not grow, whatever the
    // window decided.
    h.consentGivenBefore();
    TestApplication& app = h.make();
    for (const Step& s : steps) {
        h.seconds = s.at;
        // Only the difference counts, because the list keeps growing over the steps.
        const std::size_t before = h.sent.size();
        app.sendUncaughtErrorStatistics("7", s.stack, "what happened");
        EXPECT_EQ(h.sent.size() - before, s.sent ? 1u : 0u) << s.stack << " at " << s.at;
    }
}

TEST(ErrorReports, AnUncaughtErrorSendsTheErrorRecordOnlyAndOnlyWithConsent) {
    Harness h("error_consent");
    TestApplication& app = h.make(1280, 720);
    UncaughtErrors errors;
    // The test connects the error source to the application itself; the handler receives the
    // event's data, not the event.
    errors.addEventListener(UncaughtErrors::UNCAUGHT_ERROR, [&](const Event& e) { app.handler_uncaughtError(e.data()); });
    errors.report(std::make_exception_ptr(std::runtime_error("board index out of range")));
    EXPECT_TRUE(h.sent.empty()) << "nothing goes out before consent";

    h.store->set(DesktopStatisticPreprocessor::CONSENT_KEY, true);
    // The error was reported before this point, so the single record checked below is the earlier
    // one, kept until consent and then let out.
    h.statistics->consentGiven();
    ASSERT_EQ(h.sent.size(), 1u);
    const Value& r = h.sent[0];
    std::set<std::string> keys;
    // Keys are gathered into a set to compare the exact field list: a field too many fails the
    // test just as a missing one does.
    for (const auto& [k, v] : r.asObject()) keys.insert(k);
    std::set<std::string> expected = {"_type", "event_type", "completed_levels_count", "level_key", "cash", "ltv",
                                      "time_of_poor", "sale_status", "level_segment", "session_key", "local_time",
                                      "utc_time", "date", "device_id", "generated_id", "project_id", "user_locale",
                                      "version", "soft_update", "life_time"};
    // The numbered slots, int1 to int20 and str1 to str15, are expected in the record even where
    // this error has no use for them.
    for (int i = 1; i <= 20; ++i) expected.insert("int" + std::to_string(i));
    for (int i = 1; i <= 15; ++i) expected.insert("str" + std::to_string(i));
    EXPECT_EQ(keys, expected) << "the error record and nothing of the profile or the store: " << r.toJson();
    EXPECT_EQ(r["event_type"].asString(), "error");
    EXPECT_EQ(r["str14"].asString(), "board index out of range");
    EXPECT_EQ(r["int20"].asString(), "0");
    EXPECT_LE(r["str1"].asString().size(), 8u);
    EXPECT_FALSE(r["str1"].asString().empty());
    // The width given to `make` above, so the record describes the screen even though the
    // application was not started.
    EXPECT_EQ(r["str9"].asString(), "1280");
    // The overlay text exists only where the debug tools do: debug builds asked for a test build.
    if (app.debugEnabled()) {
        EXPECT_NE(app.debugText().find("board index out of range"), std::string::npos) << "shown in test builds";
    } else {
        EXPECT_TRUE(app.debugText().empty()) << "a release build shows no error text";
    }
}

// Once the statistic controller exists, an error record carries the player's state through it
// (the saved profile's cash here) instead of zeros.
TEST(ErrorReports, WithAStatisticControllerTheRecordGoesThroughIt) {
    Harness h("error_controller");
    h.consentGivenBefore();
    h.store->set("uid", "5526390041718422"); // last digit 2: the pack's group "a"
    TestApplication& app = h.make();
    app.start();
    h.f.tick();
    ASSERT_NE(app.runner(), nullptr);
    StartupRunner& runner = *app.runner();
    ASSERT_NE(runner.loadingScreen(), nullptr);
    // A first tick brings up the loading screen; loading goes on to the game after the play button
    // is pressed.
    runner.loadingScreen()->pressPlay();
    // A failure ends the waiting too, so a broken start is reported with its reason and does not
    // use up the whole wait.
    ASSERT_TRUE(h.f.tickUntil([&] { return runner.loadingScreen() == nullptr || runner.failed(); })) << runner.failure();
    ASSERT_FALSE(runner.failed()) << runner.failure();
    ASSERT_NE(runner.systemController()->statisticController(), nullptr);
    // The start-up has sent records of its own; clearing them makes the error record the first and
    // only one.
    h.sent.clear();
    app.sendUncaughtErrorStatistics("7", "a stack", "what happened");
    ASSERT_EQ(h.sent.size(), 1u);
    const Value& r = h.sent[0];
    EXPECT_EQ(r["event_type"].asString(), "error");
    EXPECT_EQ(r["str15"].asString(), "a stack");
    EXPECT_EQ(r["cash"].asInt(), 100) << "the profile's cash, from the controller: " << r.toJson();
}

// The build's mediators start in their order, and an uncaught error reaches the crash reporter
// after its analytics record, under the analytics user number.
TEST(ErrorReports, AfterTheRecordTheCrashReporterHearsOfTheErrorUnderTheUserNumber) {
    Harness h("error_crash_reporter");
    h.consentGivenBefore();
    h.store->set("uid", "5526390041718422");
    ScriptedCrashReporter reporter;
    // Has to be set before `make`, which copies the native services into the application.
    h.native.crashReporter = &reporter;
    TestApplication& app = h.make();
    app.start();
    h.f.tick();
    ASSERT_NE(app.runner(), nullptr);
    StartupRunner& runner = *app.runner();
    runner.loadingScreen()->pressPlay();
    ASSERT_TRUE(h.f.tickUntil([&] { return runner.loadingScreen() == nullptr || runner.failed(); })) << runner.failure();
    Strings mediators;
    // Keeps just the start and success records of the mediators, so the order can be compared
    // without the other loading records in between.
    for (const std::string& e : h.sentEvents()) {
        if (e.find("_init_mediator_") != std::string::npos) mediators.push_back(e);
    }
    EXPECT_EQ(mediators, (Strings{"loading:start_init_mediator_wsp::CoreMobileEnvironmentMediator",
                                  "loading:success_init_mediator_coreMobileMediator",
                                  "loading:start_init_mediator_wsp::MobileGDPREnvironmentMediator",
                                  "loading:success_init_mediator_gdprMediator",
                                  "loading:start_init_mediator_wsp::MobileAdMobEnvironmentMediator",
                                  "loading:success_init_mediator_adMobMediator",
                                  "loading:start_init_mediator_wsp::GoViralEnvironmentMediator",
                                  "loading:success_init_mediator_goViralMediator",
                                  "loading:start_init_mediator_wsp::FirebaseEnvironmentMediator",
                                  "loading:success_init_mediator_firebaseMediator",
                                  "loading:start_init_mediator_wsp::MobileAdjustEnvironmentMediator",
                                  "loading:success_init_mediator_adjustMediator"}));
    h.sent.clear();
    UncaughtErrors errors;
    // The clock stands still, so the second report falls inside the first one's window and the
    // count is still 1 when this check runs again.
    errors.addEventListener(UncaughtErrors::UNCAUGHT_ERROR, [&](const Event& e) {
        app.handler_uncaughtError(e.data());
        EXPECT_EQ(h.sent.size(), 1u) << "the analytics record went first";
    });
    errors.report(std::make_exception_ptr(std::runtime_error("board index out of range")));
    errors.report(std::make_exception_ptr(std::runtime_error("board index out of range")));
    // The user number is set again ahead of each error, so the reporter sees two pairs of calls
    // for two reports.
    EXPECT_EQ(reporter.calls, (Strings{"user 5526390041718422", R"(error {"errorID":0,"text":"board index out of range"})",
                                       "user 5526390041718422", R"(error {"errorID":0,"text":"board index out of range"})"}))
        << "every time, also inside the record's 300 s window";
}

TEST(Consent, AcceptingStartsTheGameAndIsNotAskedAgain) {
    // The second argument starts the harness without a saved state, which is what makes this a
    // first run with a play button.
    Harness h("consent_accept", false);
    {
        TestApplication& app = h.make();
        app.start();
        EXPECT_EQ(h.dialogs.current(), nullptr) << "the check runs 1 ms after the launch image";
        h.f.tick();
        std::shared_ptr<Alert> dialog = h.dialogs.current();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->title, "We respect your personal data");
        EXPECT_EQ(dialog->options, (Strings{"Learn more", "Accept and play"}));
        EXPECT_FALSE(dialog->cancelable);
        EXPECT_EQ(app.runner(), nullptr) << "no display before consent";
        EXPECT_TRUE(h.sent.empty()) << "nothing is sent before consent is recorded";

        // Answers are indexes into the options: 0 is "Learn more", 1 is "Accept and play".
        h.dialogs.answer(1);
        EXPECT_TRUE(h.store->get(DesktopStatisticPreprocessor::CONSENT_KEY).asBool());
        ASSERT_NE(app.runner(), nullptr);
        EXPECT_NE(app.runner()->loadingScreen(), nullptr);
        EXPECT_TRUE(app.runner()->loadingScreen()->playButtonShown()) << "a first run offers the play button";
        EXPECT_EQ(app.launchImage(), nullptr) << "the loading screen took over the launch image";
        // "gdpr_show" was recorded while the dialog was open and waited in the queue; it still
        // comes first, because the queue keeps its order when consent releases it.
        EXPECT_EQ(h.sentEvents(), (Strings{"gdpr:gdpr_show", "gdpr:gdpr_accept", "install:", "capabilities:", "online:",
                                           "device_info:", "loading:playButton"}));
        // Index 5 is the "device_info" record in the list above; its last two text slots hold the
        // screen's width and height.
        EXPECT_EQ(h.sent[5]["str15"].asString(), "1024") << "the screen width";
        EXPECT_EQ(h.sent[5]["str14"].asString(), "650");
    }
    // The next start: no dialog, no second "gdpr_show".
    h.store->waitForWrites();
    // The new store reads what the old one left on disk, which is why its pending writes are
    // waited for first.
    h.reopenStore();
    h.sent.clear();
    TestApplication& again = h.make();
    again.start();
    h.f.tick();
    // The dialog service lives through both runs, so the one dialog counted here is the first
    // run's.
    EXPECT_EQ(h.dialogs.shownCount(), 1u);
    EXPECT_NE(again.runner(), nullptr);
    EXPECT_FALSE(h.wasSent("gdpr:gdpr_show"));
}

TEST(Consent, LearnMoreOpensTheLinkAndAsksAgainRightAway) {
    Harness h("consent_learn");
    TestApplication& app = h.make();
    app.start();
    h.f.tick();
    // Kept as plain text, because the dialog is gone after the answer and the next one has to be
    // compared with it.
    const std::string question = h.dialogs.current()->message;
    ASSERT_TRUE(h.dialogs.answer(0));
    EXPECT_EQ(h.urls, Strings{kLink});
    EXPECT_EQ(h.dialogs.current(), nullptr);
    // The new question comes from the scheduler, not from inside the answer, so it takes a tick to
    // appear.
    h.f.tick();
    ASSERT_NE(h.dialogs.current(), nullptr) << "asked again without waiting for a focus change";
    EXPECT_EQ(h.dialogs.current()->message, question) << "the browser opened: nothing to add";
    EXPECT_EQ(h.dialogs.shownCount(), 2u);
    EXPECT_EQ(app.runner(), nullptr);
    // Closing without a choice asks again too.
    h.dialogs.answer(-1);
    h.f.tick();
    EXPECT_EQ(h.dialogs.shownCount(), 3u);
    h.dialogs.answer(1);
    EXPECT_NE(app.runner(), nullptr);
    EXPECT_EQ(h.sentEvents().front(), "gdpr:gdpr_show");
    EXPECT_TRUE(h.wasSent("gdpr:gdpr_terms"));
    // Three dialogs were shown by now, yet the showing is recorded once.
    const Strings events = h.sentEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "gdpr:gdpr_show"), 1) << "once per installation";
}

TEST(Consent, WithoutDialogsTheGameStartsButSendsNothing) {
    Harness h("consent_no_dialogs");
    // Set before `start()`, so the consent check already finds that it has no way to ask.
    h.dialogs.setSupported(false);
    TestApplication& app = h.make();
    app.start();
    h.f.tick();
    ASSERT_NE(app.runner(), nullptr);
    EXPECT_EQ(h.dialogs.shownCount(), 0u);
    app.runner()->loadingScreen()->pressPlay();
    h.f.tick(5);
    EXPECT_TRUE(h.sent.empty());
    // The queue is not empty, so the silence above comes from the missing consent and not from a
    // game that recorded nothing.
    EXPECT_GT(h.sender->heldCount(), 0u);
    // Starting without an answer must not be stored as consent.
    EXPECT_FALSE(h.store->contains(DesktopStatisticPreprocessor::CONSENT_KEY));
}

// A dialog that never reached the screen is no "closed": asking again would spin for ever.
TEST(Consent, ADialogThatCannotBeShownStartsTheGameAndIsNotAskedAgain) {
    Harness h("consent_not_shown");
    TestApplication& app = h.make();
    app.start();
    h.f.tick();
    // Reports that the open dialog could not be put on the screen, which is a different outcome
    // from the -1 of a dialog closed without a choice.
    ASSERT_TRUE(h.dialogs.fail());
    ASSERT_NE(app.runner(), nullptr) << "the no-dialog path";
    // Several ticks give a mistaken second question the chance to show itself.
    h.f.tick(10);
    EXPECT_EQ(h.dialogs.shownCount(), 1u);
    EXPECT_TRUE(h.sent.empty()) << "no consent, so nothing goes out";
    EXPECT_FALSE(h.store->contains(DesktopStatisticPreprocessor::CONSENT_KEY));
}

TEST(Consent, LearnMoreWithoutABrowserAsksOnceMoreOnly) {
    Harness h("consent_no_browser");
    // Makes the `openUrl` callback throw from now on.
    h.browser = false;
    TestApplication& app = h.make();
    app.start();
    h.f.tick();
    const std::string question = h.dialogs.current()->message;
    ASSERT_TRUE(h.dialogs.answer(0));
    h.f.tick(10);
    EXPECT_EQ(h.dialogs.shownCount(), 2u) << "one new question per press, no loop";
    ASSERT_NE(h.dialogs.current(), nullptr);
    const std::string again = h.dialogs.current()->message;
    // `rfind` from position 0 returns 0 only when the text begins with the question, so the
    // explanation is added after it.
    EXPECT_EQ(again.rfind(question, 0), 0u) << "the same question: " << again;
    EXPECT_NE(again.find("No web browser"), std::string::npos) << "it says why nothing opened: " << again;
    EXPECT_NE(again.find(kLink), std::string::npos) << "and where the page is: " << again;
    EXPECT_EQ(app.runner(), nullptr);
    h.dialogs.answer(1);
    EXPECT_NE(app.runner(), nullptr);
}

TEST(Consent, LeavingWhileAskedDropsTheDialogAndReturningAsksAgain) {
    Harness h("consent_focus");
    TestApplication& app = h.make();
    app.start();
    h.f.tick();
    ASSERT_NE(h.dialogs.current(), nullptr);
    app.application_stateDeactivateHandler();
    EXPECT_EQ(h.dialogs.current(), nullptr);
    EXPECT_FALSE(h.awake);
    // While the application is away no new question may come up, however often the scheduler runs.
    h.f.tick(3);
    EXPECT_EQ(h.dialogs.shownCount(), 1u);
    // Coming back starts the check again through its timer, so the dialog appears after the next
    // tick.
    app.application_stateActivateHandler();
    EXPECT_TRUE(h.awake);
    h.f.tick();
    EXPECT_NE(h.dialogs.current(), nullptr);
    EXPECT_EQ(h.dialogs.shownCount(), 2u);
}

// A dialog up over the game (a profile notice, the no-browser note) takes the back key: one that
// may be closed without a choice closes, one that may not stays, and nothing under it is acted
// on (here the loading screen, where the key would ask about quitting).
TEST(BackKey, ADialogOverTheGameTakesTheKey) {
    for (const bool cancelable : {true, false}) {
        SCOPED_TRACE(cancelable ? "closable" : "needs its button");
        Harness h("back_key_dialog");
        h.consentGivenBefore();
        TestApplication& app = h.make();
        app.start();
        h.f.tick();
        ASSERT_NE(app.runner(), nullptr);
        bool quit = false;
        // The callback stands in for leaving the game, so a wrong decision shows up as a flag and
        // does not end the test run.
        BackKey key(app, h.dialogs, h.f.app() / "data" / "strings.json", [&] { quit = true; });
        const std::shared_ptr<Alert> notice = h.dialogs.showAlert("Your profile", "It was started over.", {"OK"}, cancelable);
        key.press();
        // The closable notice is closed by the key and the other stays open; the checks below are
        // the same for both.
        EXPECT_EQ(notice->isOpen(), !cancelable);
        EXPECT_EQ(h.dialogs.shownCount(), 1u) << "the key acted under the dialog";
        EXPECT_FALSE(key.asking());
        EXPECT_FALSE(quit);
    }
}

TEST(Consent, AReplacedTimerIsCancelledSoNothingIsAskedInTheBackground) {
    Harness h("consent_timer");
    TestApplication& app = h.make();
    app.start();                              // the check's timer
    app.application_stateActivateHandler();   // a focus event replaces it
    app.application_stateDeactivateHandler(); // leaving cancels the pending one
    // If the replaced timer were merely forgotten, leaving could cancel only the newer one, and
    // the first would fire during these ticks.
    h.f.tick(3);
    EXPECT_EQ(h.dialogs.shownCount(), 0u) << "the earlier timer must not fire while the game is away";
}

// Sounds for the focus tests: channels that remember where they started and whether they stopped.
class FakeChannel : public ISoundChannel {
public:
    explicit FakeChannel(double start) : start(start) {}
    void stop() override { stopped = true; }
    void setVolume(double) override {}
    // The test sets `played` to pretend that time has passed; the position is measured from the
    // start of the sound, as resuming needs it.
    double position() const override { return start + played; }
    double start;
    double played = 0;
    bool stopped = false;
};
class FakeSource : public ISoundSource {
public:
    // Every call makes a new channel and keeps it, so the number of channels tells how often the
    // sound was really played.
    std::shared_ptr<ISoundChannel> play(double start, int, double) override {
        channels.push_back(std::make_shared<FakeChannel>(start));
        return channels.back();
    }
    std::vector<std::shared_ptr<FakeChannel>> channels;
};
class FakeBackend : public ISoundBackend {
public:
    // Sources are kept under the file name without folder and extension, so "sounds/theme.ogg" is
    // found as "theme". The file itself is never opened.
    std::shared_ptr<ISoundSource> load(const std::filesystem::path& file) override {
        auto s = std::make_shared<FakeSource>();
        sources[file.stem().string()] = s;
        return s;
    }
    std::map<std::string, std::shared_ptr<FakeSource>> sources;
};

TEST(SuspendResume, FocusLossSilencesTheGameAndFocusReturnResumesTheMusic) {
    Harness h("suspend_resume");
    h.consentGivenBefore();
    TestApplication& app = h.make();
    app.start();
    h.f.tick();
    ASSERT_NE(app.runner(), nullptr);

    FakeBackend backend;
    // The folders do not exist on purpose: the sounds come from the fake backend, so nothing has
    // to be read from disk.
    DesktopAssetLoader loader(h.f.scheduler, nullptr, Folders("/nonexistent/app", "/nonexistent/storage"), "", nullptr,
                              &backend);
    SoundManager sound(h.f.scheduler, loader, [] { return 0.0; });
    bool ready = false;
    sound.init(Value::parseJson(R"({"sounds":["sounds/theme.ogg","sounds/tap.ogg"],"music":["theme"]})"),
               [&] { ready = true; });
    // A fake source does not finish loading by itself, so each round reports completion for those
    // created so far and then ticks to let the loading go on. Ten rounds are the limit, so a stuck
    // load fails the test and does not hang it.
    for (int i = 0; i < 10 && !ready; ++i) {
        for (auto& [id, s] : backend.sources) s->dispatchEventWith(ISoundSource::COMPLETE);
        h.f.tick();
    }
    ASSERT_TRUE(ready);
    app.sounds = &sound;
    sound.playSound("theme", 1, 0);
    sound.playSound("tap", 1, 0);
    // These references stay valid when more channels are added: the vector may move its shared
    // pointers, but not the channels they own.
    FakeChannel& music = *backend.sources["theme"]->channels.back();
    FakeChannel& effect = *backend.sources["tap"]->channels.back();
    // The theme started at 0, so its position is now 12.5, the value expected as the starting
    // point after the return.
    music.played = 12.5;
    h.sent.clear();

    app.application_stateDeactivateHandler();
    EXPECT_TRUE(music.stopped);
    EXPECT_TRUE(effect.stopped);
    EXPECT_FALSE(app.runner()->displayRoot().visible());
    EXPECT_FALSE(h.awake);
    sound.playSound("tap");
    // Still the one channel from before the focus was lost.
    EXPECT_EQ(backend.sources["tap"]->channels.size(), 1u) << "nothing plays in the background";

    // Away for over a minute: the return is a new analytics session.
    h.seconds += 61;
    app.application_stateActivateHandler();
    EXPECT_TRUE(app.runner()->displayRoot().visible());
    EXPECT_TRUE(h.awake);
    // The second channel is the resumed music; the first was stopped for good.
    ASSERT_EQ(backend.sources["theme"]->channels.size(), 2u);
    EXPECT_DOUBLE_EQ(backend.sources["theme"]->channels.back()->start, 12.5) << "the music goes on where it stopped";
    EXPECT_EQ(backend.sources["tap"]->channels.size(), 1u) << "effects do not come back";
    h.f.tick();
    // The new session's record has no mode, hence nothing after the colon.
    EXPECT_TRUE(h.wasSent("enter:"));
    // A new effect plays again, so the silence ended with the return and only the interrupted
    // effect stayed away.
    sound.playSound("tap");
    EXPECT_EQ(backend.sources["tap"]->channels.size(), 2u);
}

TEST(CheatKeySystem, ATypedWordRunsItsCallbackOnce) {
#ifdef NDEBUG
    GTEST_SKIP() << "debug tools exist only in debug builds";
#endif
    Stage stage;
    // A system that is switched off neither keeps the binding nor listens for keys.
    CheatKeySystem off(stage, false);
    off.registerCheat("FAST", [] {});
    EXPECT_EQ(off.count(), 0u);
    EXPECT_FALSE(off.listening());

    CheatKeySystem cheats(stage, true);
    int fast = 0, booster = 0;
    cheats.registerCheat("FAST", [&] { ++fast; });
    cheats.registerCheat("newstartbooster", [&] { booster += 1; });
    // Words are compared without regard to case, so this replaces the binding above. The amounts 1
    // and 10 differ to show later which callback ran.
    cheats.registerCheat("NewStartBooster", [&] { booster += 10; });
    EXPECT_EQ(cheats.count(), 2u) << "the same word replaces its binding";
    // The leading "xx" shows that a word is recognised at the end of what was typed, whatever came
    // before it.
    for (char c : std::string("xxfas")) stage.dispatchEventWith(Runtime::KEY_UP, false, Value::object({{"keyCode", c}}));
    EXPECT_EQ(fast, 0);
    stage.dispatchEventWith(Runtime::KEY_UP, false, Value::object({{"keyCode", 't'}}));
    EXPECT_EQ(fast, 1);
    // A match empties the buffer, so the same letters cannot trigger the word a second time.
    EXPECT_EQ(cheats.buffer(), "");
    cheats.typed('y');
    EXPECT_EQ(cheats.buffer(), "Y");
    // Typed after the leftover "Y"; the result of 10 means that the later binding ran once and the
    // replaced one not at all.
    for (char c : std::string("newstartbooster")) cheats.typed(c);
    EXPECT_EQ(booster, 10);
    // Forty letters are more than the buffer keeps, so its size stops at the limit.
    for (int i = 0; i < 40; ++i) cheats.typed('q');
    EXPECT_EQ(cheats.buffer().size(), CheatKeySystem::kBufferSize);
}

} // namespace
} // namespace wsp
