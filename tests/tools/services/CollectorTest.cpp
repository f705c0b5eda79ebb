/*
 * Runs the services program's server in-process and talks to it over real HTTP, checking what its
 * collector stores, refuses and answers. Each test gives a fresh temporary folder to a
 * ServicesServer, starts it with port 0 and asks it for the port to connect to. Posted forms go
 * into stored records, reports and removals, and the tests read them back through the JSON
 * listings or the server's own count. One test puts the game's statistics sender in front, so its
 * records pass through the sender's rows, the HTTP client and the main-thread queue before they
 * reach the server. Settings such as the published version or a refusing mode are made before
 * start.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "ServicesServer.h"
#include "platform/anim/Scheduler.h"
#include "platform/async/MainThreadQueue.h"
#include "platform/net/HttpClient.h"
#include "platform/testsupport/Drain.h"
#include "services/statistics/SQLLitePreprocessorStatisticsSender.h"

namespace wsp {
namespace {

using services::ServicesServer;

// A missing answer or a status other than 200 becomes an empty array, so a caller's size check
// fails instead of the parse throwing.
nlohmann::json records(ServicesServer& server) {
    httplib::Client client("127.0.0.1", server.port());
    const auto res = client.Get("/records");
    if (!res || res->status != 200) return nlohmann::json::array();
    return nlohmann::json::parse(res->body)["records"];
}

TEST(Collector, StoresEachRecordKeyOnceAndRefusesWhatTheGameNeverSends) {
    testing::TempFolder state;
    ServicesServer server;
    std::string error;
    ASSERT_TRUE(server.start(state.path(), 0, &error)) << error;
    httplib::Client client("127.0.0.1", server.port());
    struct Case {
        const char* path;
        const char* body;
        int status;
        std::size_t stored; // records stored after it
    };
    // The rows run in order against one server, so stored is a running total: k1 makes it 1, its
    // repeat leaves it at 1, k2 makes it 2, and the three refused rows leave it there.
    const Case cases[] = {
        {"/statistics/extra/", "event_type=x&n=1&record_key=k1", 200, 1},
        {"/statistics/extra/", "event_type=x&n=1&record_key=k1", 200, 1}, // the same key again: answered, not stored
        {"/statistics/level/", "n=2&record_key=k2", 200, 2},
        {"/statistics/extra/", "n=3", 400, 2},                  // no record key
        {"/statistics/extra/", "n=3&record_key=", 400, 2},      // an empty one
        {"/statistics/nonsense/", "n=4&record_key=k4", 400, 2}, // a type the game never sends
    };
    for (const Case& c : cases) {
        const auto res = client.Post(c.path, c.body, "application/x-www-form-urlencoded");
        // Stops the test when no answer came at all, since the next line reads through res.
        ASSERT_TRUE(res) << c.body;
        EXPECT_EQ(res->status, c.status) << c.path << " " << c.body;
        EXPECT_EQ(server.records().count(), c.stored) << c.body;
    }
    const nlohmann::json list = records(server);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["type"], "extra");
    EXPECT_EQ(list[0]["record_key"], "k1");
    // Form values are kept as text, so n=1 comes back as the string "1" and not as a number.
    EXPECT_EQ(list[0]["fields"]["n"], "1");
    // The key is lifted out of the form into its own member and is not repeated among the fields.
    EXPECT_FALSE(list[0]["fields"].contains("record_key"));
    EXPECT_EQ(list[1]["type"], "level");

    // A restart of the services keeps the records.
    server.stop();
    // A second server object over the same folder has nothing in memory, so its count of 2 can
    // only come from what the first one wrote there.
    ServicesServer again;
    ASSERT_TRUE(again.start(state.path(), 0, &error)) << error;
    EXPECT_EQ(again.records().count(), 2u);
}

TEST(Collector, TheGamesQueueDeliversInOrderAndTextsRoundTripExactly) {
    testing::TempFolder state, storage;
    ServicesServer server;
    std::string error;
    ASSERT_TRUE(server.start(state.path(), 0, &error)) << error;
    MainThreadQueue queue;
    HttpClient http(queue);
    Scheduler scheduler;
    SQLLitePreprocessorStatisticsSender::Services s;
    s.queue = &queue;
    s.scheduler = &scheduler;
    s.http = &http;
    s.storage = storage.path();
    int keys = 0;
    // Gives key-1, key-2 and so on. The keys must differ, because the collector answers a repeated
    // key without storing it and the count would never reach the number of texts.
    s.guid = [&] { return "key-" + std::to_string(++keys); };
    // Quotes and backslashes test the escaping on the way, the & = % + characters test the form
    // encoding, and the last text tests characters outside ASCII.
    const std::string texts[] = {"plain", "it's", "say \"hi\"", "back\\slash", "end\\", "\\\"", "a&b=c%d+e", "Ünïcödé ✓"};
    {
        SQLLitePreprocessorStatisticsSender sender(server.statisticsURL(), s, true);
        int n = 0;
        for (const std::string& t : texts) {
            ++n;
            sender.send(n % 2 ? "extra" : "level", Value::object({{"n", n}, {"text", t}}));
        }
        // Both conditions are needed: the server can have stored the eighth record before the
        // sender has handled the answer and dropped its own row. The queue has to be drained
        // meanwhile, as the HTTP client was built on it.
        ASSERT_TRUE(testing::drainUntil(queue, [&] { return server.records().count() == std::size(texts) && sender.rowCount() == 0; },
                                        std::chrono::milliseconds(10000)));
    }
    const nlohmann::json list = records(server);
    ASSERT_EQ(list.size(), std::size(texts));
    for (std::size_t i = 0; i < list.size(); ++i) {
        // n was sent as an integer starting at 1 and returns as text, so the record at index 0
        // must hold "1". This also proves the order of delivery.
        EXPECT_EQ(list[i]["fields"]["n"], std::to_string(i + 1));
        EXPECT_EQ(list[i]["fields"]["text"], texts[i]) << i;
        // The index starts at 0 while n started at 1, so the parity is swapped: index 0 is n = 1,
        // which was sent as extra.
        EXPECT_EQ(list[i]["type"], i % 2 ? "level" : "extra");
    }
}

// The version file of the game's new-version check answers the version the services publish.
TEST(Collector, TheVersionFileAnswersThePublishedVersion) {
    testing::TempFolder state;
    ServicesServer server;
    server.setPublishedVersion("1.3.0");
    std::string error;
    ASSERT_TRUE(server.start(state.path(), 0, &error)) << error;
    httplib::Client client("127.0.0.1", server.port());
    const auto res = client.Get("/versions/version");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // The answer is the version followed by a line break, so a reader has to expect that last
    // character.
    EXPECT_EQ(res->body, "1.3.0\n");
    EXPECT_EQ(server.versionsURL(), "http://127.0.0.1:" + std::to_string(server.port()) + "/versions/");
}

} // namespace
} // namespace wsp

namespace wsp {
namespace {

using services::ServicesServer;

// Like records(), but for a chosen path and member. A page without that member gives a null value,
// whose size is 0.
nlohmann::json listed(ServicesServer& server, const char* path, const char* key) {
    httplib::Client client("127.0.0.1", server.port());
    const auto res = client.Get(path);
    if (!res || res->status != 200) return nlohmann::json::array();
    return nlohmann::json::parse(res->body)[key];
}

// The report collector keeps each form; the removal keeps the user number and deletes that
// user's analytics records, no one else's; the legal page answers.
TEST(Collector, ReportsAreKeptAndARemovalDeletesOnlyThatUsersRecords) {
    testing::TempFolder state;
    ServicesServer server;
    std::string error;
    ASSERT_TRUE(server.start(state.path(), 0, &error)) << error;
    httplib::Client client("127.0.0.1", server.port());
    const char* form = "application/x-www-form-urlencoded";
    // User 222's record lies between the two of user 111, so the removal has to delete on both
    // sides of it and leave the middle one.
    for (const char* body : {"generated_id=111&record_key=a", "generated_id=222&record_key=b", "generated_id=111&record_key=c"}) {
        ASSERT_EQ(client.Post("/statistics/extra/", body, form)->status, 200);
    }
    // The message is percent-encoded: %20 must come back as a space and %0A as a line break.
    auto bug = client.Post("/bug/", "user_id=111&user_message=it%20froze%0Aagain&user_email=FEEDBACK_", form);
    ASSERT_TRUE(bug);
    EXPECT_EQ(bug->status, 200);
    const nlohmann::json reports = listed(server, "/reports", "reports");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["user_message"], "it froze\nagain");
    EXPECT_EQ(reports[0]["user_email"], "FEEDBACK_");

    EXPECT_EQ(client.Post("/request/", "platform=desktop&data=", form)->status, 400) << "no user number";
    EXPECT_EQ(client.Post("/request/", "user_id=111&platform=desktop&data=", form)->status, 200);
    // The single entry also shows that the request refused for its missing user number left
    // nothing in the list.
    EXPECT_EQ(listed(server, "/removals", "removals"), nlohmann::json::array({"111"}));
    const nlohmann::json left = records(server);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]["record_key"], "b");

    const auto page = client.Get("/wpd_pp_tou");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("Privacy"), std::string::npos);
}

TEST(Collector, TestSwitchesMakeAServiceRefuseOrStall) {
    testing::TempFolder state;
    ServicesServer server;
    // An unknown service name is reported by the return value, so a misspelt switch does not pass
    // unnoticed.
    EXPECT_FALSE(server.setMode("nothing", ServicesServer::Mode::Refuse));
    ASSERT_TRUE(server.setMode("bug", ServicesServer::Mode::Refuse));
    ASSERT_TRUE(server.setMode("page", ServicesServer::Mode::Silent));
    std::string error;
    ASSERT_TRUE(server.start(state.path(), 0, &error)) << error;
    httplib::Client client("127.0.0.1", server.port());
    EXPECT_EQ(client.Post("/bug/", "user_id=1", "application/x-www-form-urlencoded")->status, 500);
    // A refused report must not be kept either, whatever the client was told.
    EXPECT_TRUE(listed(server, "/reports", "reports").empty());
    // The arguments are seconds and microseconds, so the client gives up after 0.3 seconds. A read
    // that times out yields a result that tests as false.
    client.set_read_timeout(0, 300'000);
    EXPECT_FALSE(client.Get("/wpd_pp_tou")) << "no answer";
    server.stop(); // ends the held answer too
}

} // namespace
} // namespace wsp
