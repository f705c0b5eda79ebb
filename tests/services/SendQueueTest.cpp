#include <gtest/gtest.h>

#include <fstream>

#include "SendQueueFixture.h"
#include "platform/testsupport/LocalHttpServer.h"

namespace wsp {
namespace {

using test::QueueWorld;
using Server = testing::LocalHttpServer;
using Sender = SQLLitePreprocessorStatisticsSender;

Value numbered(int n, std::string text = "") {
    return Value::object({{"n", n}, {"text", std::move(text)}, {"flag", n % 2 == 0}, {"real", 0.5}});
}

std::vector<int> postedNumbers(Server& server) {
    std::vector<int> out;
    for (const auto& r : server.requests()) out.push_back(std::stoi(test::decodeForm(r.body)["n"]));
    return out;
}

TEST(SendQueue, RecordsGoInOrderOnePerRequestAndRoundTripExactly) {
    Server server;
    server.answer("/c/extra/", {200, "ok"});
    server.answer("/c/level/", {200, "ok"});
    QueueWorld q;
    q.make(server.url("/c/"), false);
    // Handed over before the database is open: they wait in memory, in order.
    const std::string tricky = "it's a \"quote\", a back\\slash \\\" and an end\\";
    q.sender->send("extra", numbered(1, tricky));
    q.sender->send("level", numbered(2));
    q.sender->send("extra", numbered(3));
    EXPECT_EQ(q.sender->heldCount(), 3u);
    ASSERT_TRUE(q.idle());
    ASSERT_TRUE(q.until([&] { return q.stored.size() == 3; }));
    EXPECT_TRUE(server.requests().empty()) << "nothing is posted before consent";
    const auto rows = test::storedRows(q.db());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].first, "level");

    q.sender->allowPosting();
    ASSERT_TRUE(q.until([&] { return q.posted.size() == 3 && q.sender->rowCount() == 0; }));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(postedNumbers(server), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(requests[0].path, "/c/extra/");
    EXPECT_EQ(requests[1].path, "/c/level/");
    auto form = test::decodeForm(requests[0].body);
    EXPECT_EQ(form["text"], tricky);
    EXPECT_EQ(form["flag"], "false");
    EXPECT_EQ(form["real"], "0.5");
    EXPECT_EQ(form["record_key"].rfind("key-", 0), 0u);
    EXPECT_NE(test::decodeForm(requests[1].body)["record_key"], form["record_key"]);
    EXPECT_TRUE(test::storedRows(q.db()).empty()) << "each row deleted after its post";
    EXPECT_LE(q.sender->poolSize(), 4u) << "statements are reused";
}

TEST(SendQueue, RecordsHandedOverWhileTheFileOpensSurviveARunThatEndsAtOnce) {
    QueueWorld q;
    q.make("", false);
    for (int i = 1; i <= 3; ++i) q.sender->send("extra", numbered(i));
    q.sender.reset(); // before a single drain: the table is not even made yet
    const auto rows = test::storedRows(q.db());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(Value::parseJson(Sender::unescapeJson(rows[0].second))["n"].asInt(), 1);
    q.make("", false);
    ASSERT_TRUE(q.ready());
    EXPECT_EQ(q.sender->rowCount(), 3);
}

// A journey waits on this count before it reads the collector: a record on its way into the table
// counts as much as one held or one kept.
TEST(SendQueue, EveryRecordCountsAsUnsentUntilTheCollectorTookIt) {
    Server server;
    server.answer("/c/extra/", {500, "down"});
    QueueWorld q;
    q.make(server.url("/c/"), false);
    q.sender->send("extra", numbered(1));
    EXPECT_EQ(q.sender->unsentCount(), 1) << "held while the file opens";
    ASSERT_TRUE(q.ready());
    q.sender->send("extra", numbered(2));
    EXPECT_EQ(q.sender->unsentCount(), 2) << "the second on its way into the table";
    ASSERT_TRUE(q.until([&] { return q.stored.size() == 2; }));
    EXPECT_EQ(q.sender->unsentCount(), 2);
    q.sender->allowPosting();
    ASSERT_TRUE(q.until([&] { return !server.requests().empty() && !q.sender->isBusy(); }));
    EXPECT_EQ(q.sender->unsentCount(), 2) << "a refused post keeps its row";
    server.answer("/c/extra/", {200, "ok"});
    q.scheduler.advanceTime(Sender::RETRY_DELAY + 1);
    ASSERT_TRUE(q.until([&] { return q.posted.size() == 2 && !q.sender->isBusy(); }));
    ASSERT_TRUE(q.until([&] { return q.sender->unsentCount() == 0; }));
}

TEST(SendQueue, TheCollectorsAnswerDecidesWhetherARowStays) {
    struct Case {
        Server::Answer answer;
        bool kept;
    };
    const Case cases[] = {
        {{200, "ok"}, false}, {{204, ""}, false}, {{400, "bad"}, false}, {{404, "no"}, false},
        {{408, "slow"}, true}, {{429, "later"}, true}, {{500, "oops"}, true}, {{503, "down"}, true},
        {{200, "", 0, true}, true}, // silence: the post times out
    };
    for (const Case& c : cases) {
        Server server;
        server.answer("/c/extra/", c.answer);
        QueueWorld q;
        q.make(server.url("/c/"), true, Sender::MAX_ROWS, 0.5);
        q.sender->send("extra", numbered(1));
        ASSERT_TRUE(q.until([&] { return !server.requests().empty(); })) << c.answer.status;
        ASSERT_TRUE(q.until([&] { return !q.sender->isBusy(); }, 4000)) << c.answer.status;
        EXPECT_EQ(q.sender->rowCount(), c.kept ? 1 : 0) << c.answer.status << (c.answer.neverAnswer ? " silent" : "");
        EXPECT_EQ(test::storedRows(q.db()).size(), c.kept ? 1u : 0u) << c.answer.status;
        if (c.answer.neverAnswer) continue;
        // A refused record does not block the next one; a kept one goes first on the next try.
        server.answer("/c/extra/", {200, "ok"});
        q.sender->send("extra", numbered(2));
        const std::vector<int> expected = c.kept ? std::vector<int>{1, 1, 2} : std::vector<int>{1, 2};
        ASSERT_TRUE(q.until([&] {
            return server.requests().size() == expected.size() && q.sender->rowCount() == 0 && !q.sender->isBusy();
        })) << c.answer.status;
        EXPECT_EQ(postedNumbers(server), expected) << c.answer.status;
    }
}

TEST(SendQueue, OfflineTheTableGrowsAndALaterRunDrainsItOldestFirst) {
    Server server;
    server.answer("/c/extra/", {200, "ok"});
    const std::string dead = "http://127.0.0.1:9/c/"; // the discard port: nothing listens
    QueueWorld q;
    q.make(dead);
    for (int i = 1; i <= 5; ++i) {
        q.sender->send("extra", numbered(i));
        ASSERT_TRUE(q.until([&] { return q.stored.size() == static_cast<std::size_t>(i) && !q.sender->isBusy(); }));
    }
    EXPECT_EQ(q.sender->rowCount(), 5);
    EXPECT_EQ(test::storedRows(q.db()).size(), 5u);

    // The next run reaches the collector: the earlier run's rows go first, then the new one.
    q.make(server.url("/c/"));
    q.sender->send("extra", numbered(6));
    ASSERT_TRUE(q.until([&] { return q.sender->rowCount() == 0 && q.posted.size() == 6; }));
    EXPECT_EQ(postedNumbers(server), (std::vector<int>{1, 2, 3, 4, 5, 6}));

    // A run that finds rows left posts them once its table is ready, before any new record.
    QueueWorld r;
    r.make(dead);
    r.sender->send("extra", numbered(7));
    ASSERT_TRUE(r.until([&] { return r.stored.size() == 1 && !r.sender->isBusy(); }));
    r.make(server.url("/c/"));
    ASSERT_TRUE(r.until([&] { return r.posted.size() == 1; })) << "the table's rows go once the queue is ready";
}

TEST(SendQueue, TheRetryAfterAFailureWaits2000Seconds) {
    Server server;
    server.answer("/c/extra/", {500, "down"});
    QueueWorld q;
    q.make(server.url("/c/"));
    q.sender->send("extra", numbered(1));
    ASSERT_TRUE(q.until([&] { return server.requests().size() == 1 && !q.sender->isBusy(); }));
    server.answer("/c/extra/", {200, "ok"});
    q.scheduler.advanceTime(1999);
    q.until([] { return false; }, 100);
    EXPECT_EQ(server.requests().size(), 1u);
    q.scheduler.advanceTime(1.5);
    ASSERT_TRUE(q.until([&] { return q.sender->rowCount() == 0 && !q.sender->isBusy(); }));
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST(SendQueue, ABrokenDatabaseIsMovedAsideAndRecordsGoOn) {
    Server server;
    server.answer("/c/extra/", {200, "ok"});
    QueueWorld q;
    {
        std::ofstream out(q.db(), std::ios::binary);
        out << std::string(4096, 'x'); // no database at all
    }
    q.make(server.url("/c/"));
    q.sender->send("extra", numbered(1));
    ASSERT_TRUE(q.until([&] { return q.posted.size() == 1; }));
    EXPECT_TRUE(std::filesystem::exists(q.db().string() + ".broken"));
    EXPECT_EQ(q.sender->state(), Sender::State::Ready);
    q.sender->send("extra", numbered(2));
    ASSERT_TRUE(q.until([&] { return q.posted.size() == 2; }));
}

TEST(SendQueue, AFolderThatCannotHoldADatabaseStopsAfterOneReopen) {
    QueueWorld q;
    std::filesystem::create_directories(q.db()); // a folder where the file should be, after the move too
    std::filesystem::create_directories(q.db().string() + ".broken");
    std::ofstream(q.db().string() + ".broken/keep") << "x"; // and the move aside cannot replace it
    q.make("");
    q.sender->send("extra", numbered(1));
    ASSERT_TRUE(q.until([&] { return q.sender->state() == Sender::State::Stopped; }));
    q.sender->send("extra", numbered(2)); // dropped, without a fault
    EXPECT_EQ(q.sender->heldCount(), 0u);
}

TEST(SendQueue, TheTableKeepsTheNewestRowsUpToItsBound) {
    QueueWorld q;
    q.make("", true, 5);
    for (int i = 1; i <= 8; ++i) q.sender->send("extra", numbered(i));
    ASSERT_TRUE(q.until([&] { return q.stored.size() == 8 && q.sender->rowCount() == 5; }));
    const auto rows = test::storedRows(q.db());
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(Value::parseJson(Sender::unescapeJson(rows.front().second))["n"].asInt(), 4) << "the oldest went first";
}

TEST(SendQueue, ARowThatDoesNotReadBackIsDeletedAndTheNextGoes) {
    Server server;
    server.answer("/c/extra/", {200, "ok"});
    QueueWorld q;
    q.make("", false);
    q.sender->send("extra", numbered(1));
    ASSERT_TRUE(q.until([&] { return q.stored.size() == 1; }));
    q.sender.reset();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(q.db().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "UPDATE queue SET json = '{\"n\": 1, broken'", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    q.make(server.url("/c/"));
    q.sender->send("extra", numbered(2));
    ASSERT_TRUE(q.until([&] { return q.posted.size() == 1 && q.sender->rowCount() == 0; }));
    EXPECT_EQ(postedNumbers(server), std::vector<int>{2});
}

TEST(SendQueue, TheStoredFormIsReversedExactly) {
    const std::string cases[] = {R"({"a":"x\"y"})", R"({"a":"end\\"})", R"({"a":"\\\"\\"})", "{}", R"({"a":"it's"})"};
    for (const std::string& json : cases) {
        EXPECT_EQ(Sender::unescapeJson(Sender::escapeJson(json)), json);
        EXPECT_EQ(Value::parseJson(Sender::unescapeJson(Sender::escapeJson(json))), Value::parseJson(json));
        // The one-pass writer gives the same text as writing the JSON and escaping it.
        const Value record = Value::parseJson(json);
        EXPECT_EQ(Sender::storedJson(record), Sender::escapeJson(record.toJson())) << json;
    }
    const Value mixed = Value::object({{"s", "tab\tline\nquote\" back\\ \x01 caf\xC3\xA9 \xE2\x9C\x93"},
                                       {"n", 3},
                                       {"big", 5526390041718422.0},
                                       {"real", 0.1},
                                       {"neg", -2.5e-7},
                                       {"yes", true},
                                       {"none", nullptr},
                                       {"list", Value::array({1, "a", Value::object({{"k", "\""}})})}});
    EXPECT_EQ(Sender::storedJson(mixed), Sender::escapeJson(mixed.toJson()));
    EXPECT_EQ(Value::parseJson(Sender::unescapeJson(Sender::storedJson(mixed))), mixed);
    const Value broken = Value::object({{"s", std::string("ok\xFF\xC3")}});
    EXPECT_EQ(Value::parseJson(Sender::unescapeJson(Sender::storedJson(broken)))["s"].asString(), "ok\xEF\xBF\xBD\xEF\xBF\xBD")
        << "bad UTF-8 bytes become U+FFFD, so the row reads back";
}

} // namespace
} // namespace wsp
