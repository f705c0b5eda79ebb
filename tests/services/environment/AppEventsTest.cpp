// The app events controller over the crash-report and social mediators with scripted services:
// which commands each event sends, the user property, the error's user number, the social side's
// support test, the initiated checkout, and the test crash in a child process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/native/AppEventsJournal.h"
#include "platform/native/LocalCrashReporter.h"
#include "platform/native/ScriptedCrashReporter.h"
#include "platform/native/ScriptedSocialAppEvents.h"
#include "services/environment/AppEventsController.h"
#include "services/environment/EnvironmentController.h"
#include "services/environment/FirebaseEnvironmentMediator.h"
#include "services/environment/GoViralEnvironmentMediator.h"
#include "services/environment/commands/FirebaseSendCustomEventEnvCmd.h"
#include "services/environment/commands/GoViralSendAppEventEnvCmd.h"

namespace wsp {
namespace {

namespace fs = std::filesystem;

// Declaration order is the lifetime rule: the scripted services come first, then the bridge whose
// mediators point at them, then the controller that points at the bridge. Destruction runs the
// other way round, so nothing is left pointing at a dead object.
struct Fixture {
    ScriptedCrashReporter reporter;
    ScriptedSocialAppEvents social;
    std::unique_ptr<EnvironmentController> bridge;
    std::unique_ptr<AppEventsController> events;

    // A false flag leaves that mediator out of the list altogether, which is how the tests get a
    // bridge with one half missing. A non-null crash service replaces the scripted reporter, stays
    // owned by the caller and must outlive the fixture.
    explicit Fixture(bool withSocial = true, bool withFirebase = true, CrashReportingService* crash = nullptr) {
        std::vector<EnvironmentMediatorClass> types;
        if (withSocial) {
            types.push_back({"wsp::GoViralEnvironmentMediator", [this](IBaseController* parent) {
                                 GoViralEnvironmentMediator::Services s;
                                 s.social = &social;
                                 s.facebookID = "1234567890123456";
                                 // This small bank knows one product. The currency and price of an
                                 // initiated checkout come from here, and any other ident gives an
                                 // empty optional.
                                 s.checkout = [](const std::string& ident) -> std::optional<GoViralEnvironmentMediator::Checkout> {
                                     if (ident != "pack_cash_1") return std::nullopt;
                                     return GoViralEnvironmentMediator::Checkout{"EUR", 4.99};
                                 };
                                 return std::unique_ptr<BaseEnvironmentMediator>(std::make_unique<GoViralEnvironmentMediator>(parent, s));
                             }});
        }
        if (withFirebase) {
            // The choice is made once and the pointer is captured by value, so the factory doesn't
            // depend on this local variable after the block ends.
            CrashReportingService* service = crash != nullptr ? crash : &reporter;
            types.push_back({"wsp::FirebaseEnvironmentMediator", [service](IBaseController* parent) {
                                 return std::unique_ptr<BaseEnvironmentMediator>(std::make_unique<FirebaseEnvironmentMediator>(
                                     parent, FirebaseEnvironmentMediator::Services{service, [] { return std::string("5526390041718427"); }}));
                             }});
        }
        bridge = std::make_unique<EnvironmentController>(nullptr, types, nullptr);
        events = std::make_unique<AppEventsController>(nullptr, bridge.get());
    }
    // A purchase record has no "name" field, so tests that send purchases compare whole JSON
    // records instead of using this list.
    std::vector<std::string> socialNames() const {
        std::vector<std::string> names;
        for (const Value& e : social.events) names.push_back(e["name"].asString());
        return names;
    }
};

TEST(AppEvents, EachEventReachesItsServicesAndAMissingMediatorDropsOnlyItsHalf) {
    {
        Fixture f;
        f.events->sendOpenBank();
        f.events->sendClickPackInBank();
        f.events->sendClickBuyBtnInRealPurchaseSale();
        f.events->sendPurchaseSuccessful();
        f.events->sendClickBtnOpenBank();
        // Five events were sent but four names arrive: the click on the button that opens the bank
        // goes to the crash reporter and not to the social service.
        EXPECT_EQ(f.socialNames(), (std::vector<std::string>{"OpenedBankCE", "ClickPackInBankCE", "ClickBuyBtnInRealPurchaseSaleCE",
                                                              "RealPurchaseSuccessfulCE"}));
        // Each event makes two reporter calls, the event itself and then the user property, so
        // five events give 5 x 2 = 10.
        EXPECT_EQ(f.reporter.calls.size(), 10u);
        // The fifth event starts at index 4 x 2 = 8, with its property call at index 9.
        EXPECT_EQ(f.reporter.calls[8], "event ClickBtnOpenBankCE");
        EXPECT_EQ(f.reporter.properties["firebase"], "send_event: ClickBtnOpenBankCE") << "the property holds the last event";
        EXPECT_EQ(f.social.initialisedWith, "1234567890123456");
    }
    {
        // Without the social mediator the same call still does its full work on the reporter: one
        // event and one property, in that order.
        Fixture f(false, true);
        f.events->sendOpenBank();
        EXPECT_EQ(f.reporter.calls, (std::vector<std::string>{"event OpenedBankCE", "property firebase=send_event: OpenedBankCE"}));
        EXPECT_TRUE(f.social.events.empty());
    }
    {
        // Both calls below are meant for the crash reporter alone. With its mediator missing they
        // vanish quietly and must not spill over to the social service.
        Fixture f(true, false);
        f.events->sendClickBtnOpenBank();
        f.events->sendErrorFirebase(Value::object({{"errorID", 1}}));
        EXPECT_TRUE(f.social.events.empty());
        EXPECT_TRUE(f.reporter.calls.empty());
    }
}

// Whole JSON strings are compared, so the order of fields and the type of each value are part of
// what is checked, for example "true" as text but the item count as a number.
TEST(AppEvents, LevelTutorialPurchaseAndCheckoutCarryTheirParameters) {
    Fixture f;
    // The level travels as text, so its leading zero survives into "fb_level":"018".
    f.events->sendLevelsAchieved("018");
    f.events->sendCompletedTutorial();
    f.events->sendPurchase(AppEventPurchaseData(4.99, "pack_cash_1", "EUR"));
    // Only the product ident is passed in. The "EUR" and 4.99 in the fourth record were looked up
    // through the fixture's checkout callback.
    f.events->sendInitiatedCheckout("pack_cash_1");
    ASSERT_EQ(f.social.events.size(), 4u);
    EXPECT_EQ(f.social.events[0].toJson(), R"({"name":"fb_mobile_level_achieved","parameters":{"fb_level":"018"}})");
    EXPECT_EQ(f.social.events[1].toJson(),
              R"({"name":"fb_mobile_tutorial_completion","parameters":{"fb_success":"true","fb_content_id":"tutorial"}})");
    // A purchase has its own shape: amount and currency stand at the top level in place of a name.
    EXPECT_EQ(f.social.events[2].toJson(), R"({"purchase":4.99,"currency":"EUR","parameters":{"fb_content_id":"pack_cash_1"}})");
    EXPECT_EQ(f.social.events[3].toJson(),
              R"({"name":"fb_mobile_initiated_checkout","parameters":{"fb_content_id":"pack_cash_1","fb_currency":"EUR","fb_num_items":1},"value":4.99})");
}

// Where the service does not support application events only the initiated checkout goes out,
// and a checkout of a product the bank does not know goes nowhere.
TEST(AppEvents, AnUnsupportedSocialServiceGetsOnlyTheCheckoutOfAKnownProduct) {
    Fixture f;
    // The flag is cleared after the fixture has been built and must still stop the events sent
    // from here on.
    f.social.isSupported = false;
    f.events->sendOpenBank();
    f.events->sendLevelsAchieved("018");
    f.events->sendCompletedTutorial();
    f.events->sendPurchase(AppEventPurchaseData(1, "x", "USD"));
    // The lookup gives an empty optional for this ident, so no record is made; the list below
    // would otherwise hold the checkout name twice.
    f.events->sendInitiatedCheckout("no_such_pack");
    f.events->sendInitiatedCheckout("pack_cash_1");
    EXPECT_EQ(f.socialNames(), std::vector<std::string>{"fb_mobile_initiated_checkout"});
}

TEST(AppEvents, AnErrorGoesUnderTheAnalyticsUserNumberAndACommandOfAnotherClassIsIgnored) {
    Fixture f;
    f.events->sendErrorFirebase(Value::object({{"errorID", 7}, {"text", "bad"}}));
    // The user number is set before the error is reported. The other order would file the error
    // without it.
    EXPECT_EQ(f.reporter.calls, (std::vector<std::string>{"user 5526390041718427", R"(error {"errorID":7,"text":"bad"})"}));
    // Without this the two calls from the error above would still be in the log and the emptiness
    // check below would fail.
    f.reporter.calls.clear();
    // These commands carry a real id but are plain base objects without an event name. A mediator
    // that trusted the id and cast without checking the class would read fields that aren't there.
    f.bridge->sendCommand(BaseEnvironmentCommand(FirebaseSendCustomEventEnvCmd::ID));
    f.bridge->sendCommand(BaseEnvironmentCommand(GoViralSendAppEventEnvCmd::ID));
    f.bridge->sendCommand(BaseEnvironmentCommand("NO_SUCH_EVENT_ENV_CMD"));
    EXPECT_TRUE(f.reporter.calls.empty());
    EXPECT_TRUE(f.social.events.empty());
    // The default names show what goes out if a caller forgets to set one.
    EXPECT_EQ(FirebaseSendCustomEventEnvCmd().eventName, "custom_event_name");
    EXPECT_EQ(GoViralSendAppEventEnvCmd().eventName, "unknownEventName");
}

// The desktop reporter's test crash aborts the process after its three log lines; it runs in a
// child so that only the child dies.
TEST(AppEvents, TheTestCrashAbortsAfterItsLogLines) {
    // The process id in the name keeps test runs at the same time apart, and the removal clears
    // what an aborted run with the same id may have left.
    const fs::path folder = fs::temp_directory_path() / ("wsp_crash_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The block runs in the child process, so nothing it changes in memory reaches this one; the
    // journal file on disk is the link between the two. If the crash call returned, _Exit(0) would
    // end the child normally and the check for SIGABRT would fail.
    EXPECT_EXIT(
        {
            AppEventsJournal journal(folder);
            LocalCrashReporter reporter(journal);
            Fixture f(false, true, &reporter);
            f.events->forceCrashFirebase();
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGABRT), "");
    // The parent reads the file after the child has died. Lines still held in a buffer at the
    // abort would be missing, so the journal has to have them written out before that.
    std::ifstream in(folder / AppEventsJournal::FILE_NAME);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{R"({"service":"crash_reporter","kind":"log","line":"force crash..."})",
                                               R"({"service":"crash_reporter","kind":"log","line":"force crash...1"})",
                                               R"({"service":"crash_reporter","kind":"log","line":"force crash...2"})"}));
    fs::remove_all(folder);
}

// A line such as {"n":0} takes 7 characters and a line break, 8 bytes in all. Six lines make 48
// bytes and fit into 50; a seventh would make 56, so older lines have to go before it is written.
TEST(AppEventsJournal, DropsTheOlderHalfBeforeALinePassesTheLimit) {
    const fs::path folder = fs::temp_directory_path() / ("wsp_journal_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    AppEventsJournal journal(folder, 50);
    // Every append must report success, including those that first have to make room.
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(journal.append(Value::object({{"n", i}})));
    std::ifstream in(journal.file());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_LE(fs::file_size(journal.file()), 50u);
    // front() and back() on an empty vector are undefined, so the test stops here if nothing was
    // read.
    ASSERT_FALSE(lines.empty());
    // The newest line has to survive the trimming, while the check below shows that the oldest one
    // is gone.
    EXPECT_EQ(lines.back(), R"({"n":9})");
    EXPECT_NE(lines.front(), R"({"n":0})");
    fs::remove_all(folder);
}

} // namespace
} // namespace wsp
