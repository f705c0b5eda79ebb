/*
 * Checks how DesktopStatisticPreprocessor finds or makes the player's identity, runs sessions,
 * applies consent and data removal, and fills the common fields of a record. Each test prepares
 * the store of a PreprocessorWorld, calls make() and mostly init(), then moves the world's clock
 * or touches its stage and compares what the recording sender received. The order counts: a value
 * meant to be there at the start must be in the store before make(). Since init() sends records
 * itself, many tests clear the sender before the step they look at. One test posts to a local HTTP
 * server instead, past the sender.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "StatisticsFixture.h"
#include "platform/async/MainThreadQueue.h"
#include "platform/net/HttpClient.h"
#include "platform/testsupport/Drain.h"
#include "platform/testsupport/LocalHttpServer.h"

namespace wsp {
namespace {

using test::PreprocessorWorld;
using Strings = std::vector<std::string>;

// The stream closes when the function returns, so the text is on disk before the start under test
// reads it. Binary mode keeps the bytes as given.
void writeFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

// The first start of an install, and the starts that find an identity of an earlier one.
TEST(StatisticsPreprocessor, TheFirstStartAndTheIdentitiesItFinds) {
    // One state of the storage folder before a start, and the identity, records and session number
    // expected from it.
    struct Case {
        const char* name;
        // Sets the store and files up before the start.
        std::function<void(PreprocessorWorld&)> setup;
        std::string uid;    // "" : a new one, from the digits
        Strings first;      // the records of the start
        // One more than the count found: 4 becomes 5, the 7 of the legacy file becomes 8, and with
        // no count stored the first session is 1.
        std::int32_t sessionCounter;
    };
    // The text uid 9007199254740993 is 2^53 + 1, which a double cannot hold, so it survives only
    // if it is never turned into a number. The numeric uid 5526390041718422 lies below 2^53 and
    // converts to text exactly. Broken or mistyped identities must count as a clean install.
    const Case cases[] = {
        {"clean install", [](PreprocessorWorld&) {}, "", {"install", "extra:capabilities", "online"}, 1},
        {"a text uid", [](PreprocessorWorld& w) { w.store->set("uid", "9007199254740993"); w.store->set("sessionCount", 4); },
         "9007199254740993", {"enter", "extra:capabilities", "online"}, 5},
        {"an older numeric uid, by its decimal text",
         [](PreprocessorWorld& w) { w.store->set("uid", 5526390041718422.0); }, "5526390041718422",
         {"enter", "extra:capabilities", "online"}, 1},
        {"the key earlier desktop builds wrote",
         [](PreprocessorWorld& w) { w.store->set("statistics_uid", "1234567890123456"); }, "1234567890123456",
         {"enter", "extra:capabilities", "online"}, 1},
        {"the legacy file",
         [](PreprocessorWorld& w) { writeFile(w.folder / "diu.yek", R"({"uid":4411223344556677,"sessionCount":7})"); },
         "4411223344556677", {"enter", "extra:capabilities", "online"}, 8},
        {"an unreadable legacy file", [](PreprocessorWorld& w) { writeFile(w.folder / "diu.yek", "{\"uid\":"); }, "",
         {"install", "extra:capabilities", "online"}, 1},
        {"a uid of the wrong type", [](PreprocessorWorld& w) { w.store->set("uid", Value::object()); }, "",
         {"install", "extra:capabilities", "online"}, 1},
    };
    for (const Case& c : cases) {
        // The same name serves for all cases, since the world empties its folder when it is built
        // and again when it goes.
        PreprocessorWorld w("identity");
        // Has to come before make() and init(), which look for what it leaves in the store and the
        // folder.
        c.setup(w);
        DesktopStatisticPreprocessor& p = w.make();
        p.init();
        EXPECT_EQ(w.sender.kinds(), c.first) << c.name;
        const std::string uid = p.getUID();
        // A failed ASSERT leaves the whole test, so the cases after it are not run.
        ASSERT_EQ(uid.size(), 16u) << c.name << ": " << uid;
        if (!c.uid.empty()) {
            EXPECT_EQ(uid, c.uid) << c.name;
        }
        // Holds for the numeric uid as well: the start rewrites it as a string.
        EXPECT_EQ(w.store->get("uid").asString(), uid) << c.name << ": kept as text";
        // The file must be gone even when it could not be parsed.
        EXPECT_FALSE(std::filesystem::exists(w.folder / "diu.yek")) << c.name << ": read at most once";
        EXPECT_TRUE(w.store->get("installTime").isNumber()) << c.name;
        const Value& online = w.sender.sent.back().record;
        EXPECT_EQ(online["session_length"].asInt(), 0) << c.name;
        EXPECT_EQ(online["session_counter"].asInt(), c.sessionCounter) << c.name;
        EXPECT_EQ(online["generated_id"].asString(), uid) << c.name;
        // Index 1 is the capabilities record in every case. It is made before the session opens,
        // so its key is still empty.
        EXPECT_EQ(w.sender.sent[1].record["session_key"].asString(), "") << c.name << ": capabilities before the session";
        if (c.first[0] == "install") {
            EXPECT_EQ(w.sender.sent[0].record["device_locale"].asString(), "en_US") << c.name;
        }
    }
}

// Feeds makeUID a fixed series of draws and compares which digits come out, not where they stand.
TEST(StatisticsPreprocessor, AFreshUidIsSixteenDigitsOfTheDrawnOnesInAnotherOrder) {
    std::vector<int> drawn;
    int n = 0;
    // The draws run 0, 7, 4, 1, 8, 5, 2, 9, 6, 3 and then repeat, so the first sixteen hold some
    // digits once and others twice.
    const std::string uid = DesktopStatisticPreprocessor::makeUID([&] { return (n++ * 7) % 10; });
    ASSERT_EQ(uid.size(), 16u);
    std::string sorted = uid, expected;
    // Rebuilds the same sixteen draws. Sorting both strings drops the order, so the test does not
    // depend on how the digits are shuffled, but a digit lost or drawn anew would show.
    for (int i = 0; i < 16; ++i) expected += static_cast<char>('0' + (i * 7) % 10);
    std::sort(sorted.begin(), sorted.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted, expected);
    // The literal itself is already rounded to the nearest double, which ends in 2 and not 3.
    EXPECT_EQ(DesktopStatisticPreprocessor::uidText(Value(9007199254740993.0)), "9007199254740992")
        << "a real number cannot hold every 16-digit uid: why the store keeps text";
}

TEST(StatisticsPreprocessor, LifeTimeCountsDaysAfterTheFirstTwelveHours) {
    // Each limit is tested on the minute and one minute later: 720 minutes is still day 0 and 721
    // is day 1; 2160 is day 1 and 2161 is day 2. After the first half day, each started stretch of
    // 24 hours adds one.
    const std::pair<double, int> cases[] = {{12 * 60, 0}, {12 * 60 + 1, 1}, {36 * 60, 1}, {36 * 60 + 1, 2}, {60 * 60 + 1, 3}};
    for (const auto& [minutes, day] : cases) {
        PreprocessorWorld w("life_time");
        // With a uid in the store this counts as an existing install, so the install time given
        // below is used.
        w.store->set("uid", "1111111111111111");
        // The world's device clock reads kDeviceStart at second 0, so subtracting the minutes
        // gives an install of exactly that age.
        w.store->set("installTime", PreprocessorWorld::kDeviceStart - minutes * 60000);
        DesktopStatisticPreprocessor& p = w.make();
        p.init();
        EXPECT_EQ(p.getLifeTimeInDay(), day) << minutes << " minutes";
        EXPECT_EQ(w.sender.sent[0].record["life_time"].asInt(), day) << minutes << " minutes";
    }
    PreprocessorWorld w("life_time_missing");
    w.store->set("uid", "1111111111111111");
    w.make().init();
    EXPECT_DOUBLE_EQ(w.store->get("installTime").asNumber(), PreprocessorWorld::kDeviceStart)
        << "an existing store without an install time counts from this start";
}

TEST(StatisticsPreprocessor, SessionsReturnsAndTheOnlineCycle) {
    PreprocessorWorld w("sessions");
    DesktopStatisticPreprocessor& p = w.make();
    p.init();
    const std::string firstKey = p.sessionKey();
    w.sender.sent.clear();
    // One "online" record falls due after 15 seconds and reports the seconds since the session
    // began.
    w.pass(15);
    ASSERT_EQ(w.sender.kinds(), Strings{"online"});
    EXPECT_EQ(w.sender.sent[0].record["session_length"].asInt(), 15);

    // Back after 30 s away: the session goes on, nothing is sent.
    w.sender.sent.clear();
    w.touch();
    // Moves the clock without running the scheduler, as when the game is in the background, so no
    // "online" record can fall due meanwhile.
    w.seconds += 30;
    p.enter();
    EXPECT_TRUE(w.sender.sent.empty());
    EXPECT_EQ(p.sessionKey(), firstKey);

    // Back 61 s after the last touch: "enter", then a new session with its "online" at once.
    w.seconds += 31;
    // The clock now reads 76 s and the last touch was at 15 s. The enter() at 45 s did not count
    // as activity: measured from there just 31 s have passed, and the session would have gone on.
    p.enter();
    EXPECT_EQ(w.sender.kinds(), (Strings{"enter", "online"}));
    EXPECT_NE(p.sessionKey(), firstKey);
    EXPECT_EQ(w.sender.sent[1].record["session_length"].asInt(), 0);
    EXPECT_EQ(w.sender.sent[1].record["session_counter"].asInt(), 2);

    // 60 s without a touch end the session: the cycle sends nothing; a touch starts the next.
    w.sender.sent.clear();
    w.pass(75);
    EXPECT_FALSE(p.sessionIsActive());
    // The cycle may have sent records before the session ran out, so the count is noted here and
    // only its growth is checked.
    const std::size_t quiet = w.sender.sent.size();
    // Long enough for two turns of the 15 second cycle.
    w.pass(30);
    EXPECT_EQ(w.sender.sent.size(), quiet) << "no online records without a session";
    w.sender.sent.clear();
    w.touch();
    ASSERT_EQ(w.sender.kinds(), Strings{"online"});
    EXPECT_EQ(w.sender.sent[0].record["session_counter"].asInt(), 3);
    // The counter is kept in the store, which lets the next start go on from it.
    EXPECT_EQ(w.store->get("sessionCount").asInt(), 3);
}

TEST(StatisticsPreprocessor, ConsentRecordsGoOncePerInstallAndPastTheBlock) {
    PreprocessorWorld w("consent");
    DesktopStatisticPreprocessor& p = w.make();
    // Sent before init(), hence the "pre_install" stage and the empty session key below.
    p.sendGDPREvent("gdpr_show");
    p.sendGDPREvent("gdpr_show");
    // The second call sends nothing, because the first left its mark in the store under the
    // event's own name.
    ASSERT_EQ(w.sender.kinds(), Strings{"extra:gdpr"});
    const Value& r = w.sender.sent[0].record;
    EXPECT_EQ(r["str1"].asString(), "gdpr_show");
    EXPECT_EQ(r["str2"].asString(), "pre_install");
    EXPECT_EQ(r["session_key"].asString(), "");
    EXPECT_EQ(r["str15"].asString(), "");
    EXPECT_EQ(w.store->get("gdpr_show").asString(), "gdpr_show");

    // An older build's mark counts as sent.
    w.store->set("gdpr_event_gdpr_terms", true);
    p.sendGDPREvent("gdpr_terms");
    EXPECT_EQ(w.sender.sent.size(), 1u);

    // From here the start has run, which changes the stage of a consent record from "pre_install"
    // to "pre_enter".
    p.init();
    p.blockSendStatistics(true);
    w.sender.sent.clear();
    // Tries each way a typed record can arise: a direct call of extra, loading and level, and the
    // timed "online" cycle, which would have fired twice in 30 seconds.
    p.extra(Value::object({{"event_type", "component"}}));
    p.loading("playButton");
    p.level(Value::object());
    w.pass(30);
    EXPECT_TRUE(w.sender.sent.empty()) << "nothing typed after the block";
    p.sendGDPREvent("gdpr_accept");
    ASSERT_EQ(w.sender.kinds(), Strings{"extra:gdpr"}) << "a consent record still goes";
    EXPECT_EQ(w.sender.sent[0].record["str2"].asString(), "pre_enter");
}

// A data removal empties the queue before its request goes and drops what is made meanwhile;
// a failed one lets records flow again, a completed one does not.
TEST(StatisticsPreprocessor, ADataRemovalKeepsThePlayersRecordsFromTheCollector) {
    // Both outcomes start the same way and part at dataRemovalEnded().
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "removed" : "failed");
        PreprocessorWorld w(removed ? "removal_done" : "removal_failed");
        DesktopStatisticPreprocessor& p = w.make();
        p.init();
        ASSERT_FALSE(w.sender.sent.empty());
        bool ready = false;
        // The recording sender finishes its discard at once, so the callback has run by the time
        // this call returns. With a sender that takes longer, `ready` would be set later.
        p.dataRemovalStarted([&] { ready = true; });
        EXPECT_TRUE(ready);
        EXPECT_EQ(w.sender.discards, 1);
        EXPECT_TRUE(w.sender.sent.empty());
        // The recording sender accepts records even while paused, so an empty list shows that the
        // preprocessor itself held this one back.
        p.extra(Value::object({{"event_type", "component"}}));
        EXPECT_TRUE(w.sender.sent.empty()) << "nothing is queued while the removal runs";
        p.dataRemovalEnded(removed);
        EXPECT_EQ(w.sender.paused, removed);
        p.extra(Value::object({{"event_type", "component"}}));
        // After a failed removal there is one record, not two: the one made during the removal was
        // dropped and is not sent later.
        EXPECT_EQ(w.sender.sent.size(), removed ? 0u : 1u);
    }
    PreprocessorWorld w("stopped");
    DesktopStatisticPreprocessor& p = w.make();
    p.init();
    // Must close both ends: the sender is told to stop, and the preprocessor hands on no more
    // records, which the sender here would still have taken.
    p.stopForGood();
    EXPECT_TRUE(w.sender.stopped);
    w.sender.sent.clear();
    p.extra(Value::object({{"event_type", "component"}}));
    EXPECT_TRUE(w.sender.sent.empty());
}

TEST(StatisticsPreprocessor, TheSenderPostsOnlyOnceConsentIsRecorded) {
    PreprocessorWorld w("consent_gate");
    DesktopStatisticPreprocessor& p = w.make();
    p.init();
    // Recording and posting are separate: without consent the sender already receives records but
    // has no leave to post them.
    EXPECT_FALSE(w.sender.allowed);
    EXPECT_FALSE(w.sender.sent.empty()) << "records are stored at once";
    // The call alone is not enough. consentGiven() looks for the mark in the store, so the mark
    // must be written first.
    p.consentGiven();
    EXPECT_FALSE(w.sender.allowed) << "not without the mark in the store";
    w.store->set(DesktopStatisticPreprocessor::CONSENT_KEY, true);
    p.consentGiven();
    EXPECT_TRUE(w.sender.allowed);

    PreprocessorWorld again("consent_gate_again");
    again.store->set(DesktopStatisticPreprocessor::CONSENT_KEY, true);
    // No init() follows: building the preprocessor is enough to find the mark and allow posting.
    again.make();
    EXPECT_TRUE(again.sender.allowed) << "consent of an earlier run";
}

TEST(StatisticsPreprocessor, ExtraSlotsAndCommonFields) {
    PreprocessorWorld w("extra");
    // Stored before make(), as a value from an earlier run would be.
    w.store->set("soft_update_version", 3);
    DesktopStatisticPreprocessor& p = w.make();
    p.init();
    w.sender.sent.clear();
    // Mixes the cases of the slot rules: false and 0 in text slots become empty, true stays, and
    // str16, beyond the fifteen filled slots, passes through untouched.
    p.extra(Value::object({{"event_type", "x"}, {"str3", false}, {"str2", 0}, {"str4", true}, {"int5", "7"}, {"str16", "kept"}}));
    ASSERT_EQ(w.sender.sent.size(), 1u);
    const Value& r = w.sender.sent[0].record;
    for (int i = 1; i <= 15; ++i) {
        // Slot 4 is skipped because the input gives it a real value; int5 is left out of the loop
        // below for the same reason.
        if (i != 4) {
            EXPECT_EQ(r["str" + std::to_string(i)], Value("")) << i;
        }
    }
    EXPECT_EQ(r["str4"], Value(true)) << "true reaches the collector as true";
    for (int i = 1; i <= 20; ++i) {
        if (i != 5) {
            EXPECT_EQ(r["int" + std::to_string(i)], Value(0)) << i;
        }
    }
    EXPECT_EQ(r["str16"].asString(), "kept");
    EXPECT_EQ(r["level_segment"].asString(), "");
    EXPECT_EQ(r["level_key"].asString(), "");
    EXPECT_EQ(r["session_key"].asString(), p.sessionKey());
    EXPECT_EQ(r["soft_update"].asInt(), 3);
    EXPECT_EQ(r["project_id"].asString(), "1234");
    EXPECT_EQ(r["version"].asString(), "1.2.3");
    const double date = r["date"].asNumber();
    // Record dates are whole seconds: 1798000000000 ms gives 1798000000.
    EXPECT_EQ(date, std::floor(PreprocessorWorld::kDeviceStart / 1000));
    EXPECT_EQ(r["utc_time"].asNumber(), date - 25200);
    // The world's offset is -180 minutes, and its sign is turned round: 180 * 60 = 10800 seconds
    // are added, giving 1798010800.
    EXPECT_EQ(r["local_time"].asNumber(), date + 180 * 60);

    PreprocessorWorld t("extra_test_build");
    // The argument makes this a test build, whose records must leave out the local time
    // altogether.
    DesktopStatisticPreprocessor& test = t.make(true);
    test.init();
    for (const auto& s : t.sender.sent) EXPECT_FALSE(s.record.contains("local_time")) << s.type;
}

TEST(StatisticsPreprocessor, TheDeviceClockMovingDoesNotMoveTheRecords) {
    PreprocessorWorld w("clock");
    DesktopStatisticPreprocessor& p = w.make();
    p.init();
    w.deviceShift = -86400000; // the player sets the clock back a day
    w.sender.sent.clear();
    w.pass(15);
    ASSERT_FALSE(w.sender.sent.empty());
    // The date advances with the monotonic clock from the time read at the start: 1798000000 + 15.
    // Reading the device clock again would give a date 86400 seconds lower.
    EXPECT_EQ(w.sender.sent[0].record["date"].asNumber(), std::floor(PreprocessorWorld::kDeviceStart / 1000) + 15);
}

// The last record of a removed player goes straight to the collector with his identity emptied
// and, as every posted record, a key of its own, without which the collector keeps nothing.
TEST(StatisticsPreprocessor, TheCompleteDeleteRecordGoesOutAtOnceWithAKeyAndNoIdentity) {
    testing::LocalHttpServer server;
    server.answer("/statistics/extra/", {200, "stored"});
    // The server, the queue and the client are declared before the world, so they outlive the
    // preprocessor that posts through them.
    MainThreadQueue queue;
    HttpClient http(queue);
    PreprocessorWorld w("complete_delete");
    DesktopStatisticPreprocessor& p = w.make(false, server.url("/statistics/"), &http);
    // No init() here, so the sender has no start records and the last check can expect an empty
    // list.
    p.sendCompleteDeleteEvent();
    // The request travels in the background, so the queue is drained until the server has seen it;
    // its body can be read only after that.
    ASSERT_TRUE(testing::drainUntil(queue, [&] { return !server.requests().empty(); }));
    const std::string body = server.requests()[0].body;
    EXPECT_NE(body.find("str2=completeDelete"), std::string::npos) << body;
    EXPECT_NE(body.find("generated_id=0"), std::string::npos) << body;
    // The ampersand is part of the check: it proves that the value is empty, where "device_id="
    // alone would match any value.
    EXPECT_NE(body.find("device_id=&"), std::string::npos) << body;
    // "session-" is the prefix of the world's guid source, which shows that the record's key was
    // drawn from there.
    EXPECT_NE(body.find("record_key=session-"), std::string::npos) << body;
    EXPECT_TRUE(w.sender.sent.empty()) << "not through the queue";
}

} // namespace
} // namespace wsp
