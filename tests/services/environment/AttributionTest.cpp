// The attribution mediator with a scripted client: one record per change of the attribution or
// the advertising id, compared with the saved profile, on "android" only once both are known, and
// never on "desktop"; the report waits while the application is in the background.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/IStatisticsPreprocessor.h"
#include "data/UserStatisticData.h"
#include "platform/native/ScriptedAttributionClient.h"
#include "services/environment/EnvironmentController.h"
#include "services/environment/MobileAdjustEnvironmentMediator.h"
#include "services/environment/commands/AdjustCustomPurchaseEventEnvironmentCommand.h"
#include "services/environment/commands/AdjustForgetMeEnvironmentCommand.h"
#include "services/environment/commands/AdjustStartSessionEnvironmentCommand.h"

namespace wsp {
namespace {

// Keeps each attribution record as JSON text in the order it was sent. The other two members are
// there to satisfy the interface.
class AttributionRecords : public IStatisticsPreprocessor {
public:
    void loading(const std::string&) override {}
    std::string getUID() override { return "1"; }
    void attribution(Value record) override { records.push_back(record.toJson()); }
    std::vector<std::string> records;
};

// The mediator inside the bridge works on the client, statistics and profile by pointer. The
// bridge is declared last, so it goes first on destruction.
struct Fixture {
    ScriptedAttributionClient client;
    AttributionRecords statistics;
    UserStatisticData profile;
    int saves = 0;
    bool active = true;
    std::vector<std::function<void()>> deferred;
    std::unique_ptr<EnvironmentController> bridge;

    explicit Fixture(const std::string& platform, bool debug = false) {
        MobileAdjustEnvironmentMediator::Services s;
        s.client = &client;
        s.platform = platform;
        s.appToken = "abcdef123456";
        s.debug = debug;
        s.statistics = &statistics;
        // The mediator gets the fixture's own profile and not a copy, so tests can read back what
        // was stored, and later reports are compared with that same object.
        s.userStatistic = [this] { return &profile; };
        s.saveUser = [this] { ++saves; };
        // Imitates waiting for the foreground. Setting active back to true doesn't run the queue;
        // a test has to call the deferred functions itself.
        s.whenActive = [this](std::function<void()> call) {
            if (active) {
                call();
            } else {
                deferred.push_back(std::move(call));
            }
        };
        // The factory captures the services by value, because s is a local of this constructor.
        bridge = std::make_unique<EnvironmentController>(
            nullptr,
            std::vector<EnvironmentMediatorClass>{{"wsp::MobileAdjustEnvironmentMediator",
                                                   [s](IBaseController* parent) {
                                                       return std::unique_ptr<BaseEnvironmentMediator>(
                                                           std::make_unique<MobileAdjustEnvironmentMediator>(parent, s));
                                                   }}},
            nullptr);
    }
};

// An attribution without campaign, ad group or creative. The empty strings still appear as fields
// in the record that is sent.
const AttributionRecord kOrganic{"", "", "", "Organic", "adid-1"};

TEST(Attribution, AFreshAndroidProfileSendsOneRecordOnceTheAdvertisingIdIsKnown) {
    Fixture f("android");
    // The client is configured while the fixture is built, before any command has been sent.
    EXPECT_EQ(f.client.calls, std::vector<std::string>{"configure abcdef123456 production suppress"})
        << "quiet outside debug builds";
    f.bridge->sendCommand(AdjustStartSessionEnvironmentCommand());
    EXPECT_EQ(f.client.calls.back(), "advertisingId?");
    f.client.reportAttribution(kOrganic);
    EXPECT_TRUE(f.statistics.records.empty()) << "no advertising id yet";
    // The second of the two needed facts arrives and releases the record. Neither would have been
    // enough alone on this platform.
    f.client.reportAdvertisingId("gaid-9");
    EXPECT_EQ(f.statistics.records, std::vector<std::string>{
                                        R"({"campaign":"","adgroup":"","creative":"","network":"Organic","adid":"adid-1","ad_id":"gaid-9","sent_count":0})"});
    // The record carries the count as it stood before sending, 0, and the profile then moves to 1.
    // That is why the next record further down says "sent_count":1.
    EXPECT_EQ(f.profile.m_attributionSentCount(), 1);
    // The stored id is what a repeated report is measured against; without it the same data would
    // be sent again.
    EXPECT_EQ(f.profile.getAttribution().getAd_id(), std::optional<std::string>("gaid-9"));
    EXPECT_EQ(f.saves, 1);

    // The same again sends nothing; a change of only the network sends the next record.
    f.client.reportAttribution(kOrganic);
    f.client.reportAdvertisingId("gaid-9");
    EXPECT_EQ(f.statistics.records.size(), 1u);
    AttributionRecord paid = kOrganic;
    paid.network = "Paid";
    f.client.reportAttribution(paid);
    ASSERT_EQ(f.statistics.records.size(), 2u);
    EXPECT_NE(f.statistics.records[1].find(R"("network":"Paid")"), std::string::npos);
    EXPECT_NE(f.statistics.records[1].find(R"("sent_count":1)"), std::string::npos);
    EXPECT_EQ(f.saves, 2);
}

// Debug changes the log level from "suppress" to "verbose", while the environment stays
// "production".
TEST(Attribution, AnEmptyAdvertisingIdCountsAsGoogleIdAndTheReportWaitsForTheForeground) {
    Fixture f("android", true);
    EXPECT_EQ(f.client.calls.front(), "configure abcdef123456 production verbose");
    f.active = false;
    // An empty id still counts as an answer. It is replaced by "googleID", so a device that gives
    // no id doesn't hold back its record for good.
    f.client.reportAdvertisingId("");
    f.client.reportAttribution(kOrganic);
    EXPECT_TRUE(f.statistics.records.empty());
    // This has to come before the loop. With active still false, a call that asked to wait again
    // would append to the vector being iterated and could invalidate the loop's iterators.
    f.active = true;
    for (auto& call : f.deferred) call();
    // The first call sends the record and updates the profile; the second then compares equal. The
    // comparison therefore has to happen when the call runs, not when it is queued.
    ASSERT_EQ(f.statistics.records.size(), 1u) << "the second deferred report finds nothing changed";
    EXPECT_NE(f.statistics.records[0].find(R"("ad_id":"googleID")"), std::string::npos);
}

TEST(Attribution, ADesktopSendsNoRecordAndTheOtherCommandsReachTheClient) {
    Fixture f("desktop");
    f.bridge->sendCommand(AdjustStartSessionEnvironmentCommand());
    f.client.reportAttribution(kOrganic);
    f.client.reportAdvertisingId("gaid-9");
    EXPECT_TRUE(f.statistics.records.empty());
    EXPECT_EQ(f.saves, 0);
    f.bridge->sendCommand(AdjustCustomPurchaseEventEnvironmentCommand("tok123", 4.99, "USD"));
    f.bridge->sendCommand(AdjustForgetMeEnvironmentCommand());
    // After "start" there is no "advertisingId?" as on android. The price is written with six
    // decimals, so 4.99 appears as 4.990000.
    EXPECT_EQ(f.client.calls, (std::vector<std::string>{"configure abcdef123456 production suppress", "start",
                                                        "track tok123 4.990000 USD", "forgetMe"}));
}

// No advertising id is reported here: the mediator takes it from the client when the attribution
// arrives, so one report is enough for a record.
TEST(Attribution, AnIosDeviceReadsItsIdentifierOnceAnAttributionIsKnown) {
    Fixture f("ios");
    f.client.iosId = "idfa-1";
    f.client.reportAttribution(kOrganic);
    ASSERT_EQ(f.statistics.records.size(), 1u);
    EXPECT_NE(f.statistics.records[0].find(R"("ad_id":"idfa-1")"), std::string::npos);
}

} // namespace
} // namespace wsp
