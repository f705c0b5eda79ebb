/*
 * Drives the statistics sender through a real SQLite file and a local HTTP server, checking that
 * records are kept until the collector has dealt with them and go out in order. A test hands
 * records to the sender, drains the main-thread queue until a condition holds, then compares three
 * views: the sender's own counts, the rows in the file and the requests the server received.
 * Restarts are played by building a new sender over the same folder. Retry waits are skipped by
 * advancing the scheduler, while storing and posting take real time.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "SendQueueFixture.h"
#include "platform/testsupport/LocalHttpServer.h"

namespace wsp {
namespace {

using test::QueueWorld;
using Server = testing::LocalHttpServer;
using Sender = SQLLitePreprocessorStatisticsSender;

// The number identifies a record in the order checks, and the text can carry characters that are
// hard to escape. The flag is true for even numbers, so record 1 posts "false".
Value numbered(int n, std::string text = "") {
    return Value::object({{"n", n}, {"text", std::move(text)}, {"flag", n % 2 == 0}, {"real", 0.5}});
}

// Refused attempts are listed too, in order of arrival, so a record sent twice appears twice. A
// body without "n" makes std::stoi throw.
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
    // Without consent the records are stored but not posted, which gives the test time to look at
    // the table.
    q.make(server.url("/c/"), false);
    // Handed over before the database is open: they go to its worker behind the open, in order.
    const std::string tricky = "it's a \"quote\", a back\\slash \\\" and an end\\";
    q.sender->send("extra", numbered(1, tricky));
    q.sender->send("level", numbered(2));
    q.sender->send("extra", numbered(3));
    EXPECT_EQ(q.sender->heldCount(), 0u);
    EXPECT_EQ(q.sender->inFlightCount(), 3u);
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
    // rfind with position 0 can match only at the start, so this tests for the prefix.
    EXPECT_EQ(form["record_key"].rfind("key-", 0), 0u);
    EXPECT_NE(test::decodeForm(requests[1].body)["record_key"], form["record_key"]);
    EXPECT_TRUE(test::storedRows(q.db()).empty()) << "each row deleted after its post";
    // The opening's statements and the first inserts are in flight together; later ones reuse them.
    const std::size_t pool = q.sender->poolSize();
    for (int n = 4; n <= 20; ++n) {
        // Waiting until the sender is idle after each record means that one set of statements is
        // enough, and the pool has no cause to grow.
        q.sender->send("extra", numbered(n));
        ASSERT_TRUE(q.until([&] { return q.posted.size() == static_cast<std::size_t>(n) && !q.sender->isBusy(); }));
    }
    EXPECT_EQ(q.sender->poolSize(), pool) << "statements are reused";
}

TEST(SendQueue, RecordsHandedOverWhileTheFileOpensSurviveARunThatEndsAtOnce) {
    QueueWorld q;
    q.make("", false);
    for (int i = 1; i <= 3; ++i) q.sender->send("extra", numbered(i));
    // The file is read right after the reset, so the destructor itself must finish the opening and
    // write all three records before it returns.
    q.sender.reset(); // before a single drain: the table is not even made yet
    const auto rows = test::storedRows(q.db());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(Value::parseJson(Sender::unescapeJson(rows[0].second))["n"].asInt(), 1);
    q.make("", false);
    // The second sender has been given no record, so its count of 3 comes from the file alone.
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
    // One second past the retry delay sets off another attempt, now that the server accepts the
    // records.
    q.scheduler.advanceTime(Sender::RETRY_DELAY + 1);
    ASSERT_TRUE(q.until([&] { return q.posted.size() == 2 && !q.sender->isBusy(); }));
    ASSERT_TRUE(q.until([&] { return q.sender->unsentCount() == 0; }));
}

TEST(SendQueue, TheCollectorsAnswerDecidesWhetherARowStays) {
    struct Case {
        Server::Answer answer;
        bool kept;
    };
    // An answer that accepts the record or refuses its content (400, 413) removes the row, since
    // sending the same record again would change nothing. Answers that speak of the address, the
    // access or the server's state keep it for a later try.
    const Case cases[] = {
        {{200, "ok"}, false}, {{204, ""}, false}, {{400, "bad"}, false}, {{413, "too large"}, false},
        // A wrong address or a redirect elsewhere: the records wait for the right collector.
        {{404, "no"}, true}, {{401, "who"}, true}, {{405, "no"}, true}, {{410, "gone"}, true},
        {{307, "", 0, false, -1, false, 0, "http://203.0.113.9/c/extra/"}, true},
        {{408, "slow"}, true}, {{429, "later"}, true}, {{500, "oops"}, true}, {{503, "down"}, true},
        {{200, "", 0, true}, true}, // silence: the post times out
    };
    for (const Case& c : cases) {
        Server server;
        server.answer("/c/extra/", c.answer);
        QueueWorld q;
        // The post time-out is cut to half a second so that the silent case ends well within the
        // four seconds allowed below.
        q.make(server.url("/c/"), true, Sender::MAX_ROWS, 0.5);
        q.sender->send("extra", numbered(1));
        // The request is awaited first, because a sender that has not begun its post could look
        // idle as well.
        ASSERT_TRUE(q.until([&] { return !server.requests().empty(); })) << c.answer.status;
        ASSERT_TRUE(q.until([&] { return !q.sender->isBusy(); }, 4000)) << c.answer.status;
        EXPECT_EQ(q.sender->rowCount(), c.kept ? 1 : 0) << c.answer.status << (c.answer.neverAnswer ? " silent" : "");
        EXPECT_EQ(test::storedRows(q.db()).size(), c.kept ? 1u : 0u) << c.answer.status;
        if (c.answer.neverAnswer) continue;
        // A refused record does not block the next one; a kept one goes first on the next try.
        server.answer("/c/extra/", {200, "ok"});
        q.sender->send("extra", numbered(2));
        // A kept record 1 is posted, refused, then posted again ahead of record 2, which gives 1,
        // 1, 2. Handing over a new record is enough to start that second try, without waiting for
        // the retry delay.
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
        // Letting every post fail before the next record is sent shows that a growing backlog
        // survives repeated failures.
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
    // Nothing is sent in this second run, so only the rows found in the file can start the post.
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
    // A condition that is never true turns the wait into a pause of 100 ms, long enough for a
    // premature post to show up at the server.
    q.until([] { return false; }, 100);
    EXPECT_EQ(server.requests().size(), 1u);
    // The total is now 2000.5 seconds, just past the delay.
    q.scheduler.advanceTime(1.5);
    ASSERT_TRUE(q.until([&] { return q.sender->rowCount() == 0 && !q.sender->isBusy(); }));
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST(SendQueue, ABrokenDatabaseIsMovedAsideAndRecordsGoOn) {
    Server server;
    server.answer("/c/extra/", {200, "ok"});
    QueueWorld q;
    {
        // The junk has to be in place before make(), so that the sender meets it on its first
        // opening.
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

TEST(SendQueue, AFolderThatCannotHoldADatabaseKeepsTheRecordsAndTriesAgain) {
    QueueWorld q;
    // SQLite cannot open a folder as a database, which is a different failure from a file with
    // wrong content: here nothing is moved aside and the sender goes on retrying.
    std::filesystem::create_directories(q.db()); // a folder where the file should be
    q.make("");
    q.sender->send("extra", numbered(1));
    ASSERT_TRUE(q.until([&] { return q.sender->state() == Sender::State::Retrying; }));
    q.sender->send("extra", numbered(2));
    // The first insert may still be on the failed connection's worker: held or in flight, both are kept.
    EXPECT_EQ(q.sender->heldCount() + q.sender->inFlightCount(), 2u);
    EXPECT_FALSE(std::filesystem::exists(q.db().string() + ".broken")) << "a file that cannot open is no corrupt file";
    // The folder goes (the player cleared it): the next try stores both.
    std::filesystem::remove(q.db());
    // Advancing by the longest back-off covers whatever wait is currently set. The drain in
    // between gives the worker time to try, and its result may in turn set the next wait, so a few
    // rounds are allowed.
    for (int i = 0; i < 4 && q.stored.size() < 2; ++i) {
        q.scheduler.advanceTime(Sender::MAX_BACKOFF);
        q.until([&] { return q.stored.size() == 2; }, 1000);
    }
    ASSERT_EQ(q.stored.size(), 2u);
    EXPECT_EQ(test::storedRows(q.db()).size(), 2u);
}

// Makes every insert into the queue of `file` fail while `on`, as a full disk would.
void failInserts(const std::filesystem::path& file, bool on) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The sender has the same file open, so this connection waits up to two seconds for a lock
    // instead of failing at once.
    sqlite3_busy_timeout(db, 2000);
    const std::string sql =
        "CREATE TABLE IF NOT EXISTS failing (active INTEGER);"
        "CREATE TRIGGER IF NOT EXISTS fail_insert BEFORE INSERT ON queue WHEN (SELECT max(active) FROM failing) "
        "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;"
        "DELETE FROM failing; INSERT INTO failing VALUES (" + std::string(on ? "1" : "0") + ");";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Stored rows, inserts failing in flight, then the file working again (in the same run, or after
// a restart): every record reaches the collector once, in order, and nothing is set aside.
TEST(SendQueue, FailedInsertsAreTriedAgainOnTheSameFileAndNoneIsLost) {
    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "restart while failing" : "same run");
        Server server;
        server.answer("/c/extra/", {200, "ok"});
        QueueWorld q;
        q.make(server.url("/c/"), false);
        q.sender->send("extra", numbered(1));
        q.sender->send("extra", numbered(2));
        // Records 1 and 2 must be in the table before the trigger is set, otherwise they would
        // fail along with the rest.
        ASSERT_TRUE(q.until([&] { return q.stored.size() == 2 && q.sender->lookingGood(); }));
        failInserts(q.db(), true);
        for (int n = 3; n <= 5; ++n) q.sender->send("extra", numbered(n)); // three in flight at once
        // All three failed inserts have to come back to the held list, with none left on the
        // worker, before the state can be judged.
        ASSERT_TRUE(q.until([&] { return q.sender->heldCount() == 3 && q.sender->inFlightCount() == 0; }));
        EXPECT_EQ(q.sender->state(), Sender::State::Retrying);
        q.sender->send("extra", numbered(6)); // while waiting
        EXPECT_EQ(q.sender->heldCount(), 4u);
        // Two stored rows and four held records make six.
        EXPECT_EQ(q.sender->unsentCount(), 6);
        EXPECT_FALSE(std::filesystem::exists(q.db().string() + ".broken"));
        EXPECT_EQ(test::storedRows(q.db()).size(), 2u) << "the stored rows stay in their file";
        failInserts(q.db(), false);
        if (restart) {
            // The old sender still holds four records when it is replaced, and the new one shares
            // only the file with it. They must therefore be written while the old one shuts down,
            // which can work because the trigger is already off.
            q.make(server.url("/c/"), true);
        } else {
            // The back-off has to run out before the held records are tried again. Posting is
            // allowed only now, so until this point none of the six could have left.
            q.scheduler.advanceTime(Sender::FIRST_BACKOFF + 0.1);
            q.sender->allowPosting();
        }
        ASSERT_TRUE(q.until([&] { return server.requests().size() == 6 && q.sender->rowCount() == 0 && !q.sender->isBusy(); }));
        EXPECT_EQ(postedNumbers(server), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    }
}

// A file SQLite reports corrupt (here its key index) is set aside; the rows that still read go
// into the fresh file first, before the records of this run.
TEST(SendQueue, ACorruptFileIsSetAsideAndItsReadableRowsAreKept) {
    Server server;
    server.answer("/c/extra/", {200, "ok"});
    QueueWorld q;
    q.make("", false);
    for (int n = 1; n <= 3; ++n) q.sender->send("extra", numbered(n));
    ASSERT_TRUE(q.until([&] { return q.stored.size() == 3; }));
    // The sender must have let go of the file before its bytes are changed underneath it.
    q.sender.reset();
    int page = 0, pageSize = 0;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(q.db().c_str(), &db), SQLITE_OK);
        // Leaving write-ahead mode folds a log back into the main file, so the page overwritten
        // below is the one that will be read.
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = 'queue_record_key'", -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW) page = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW) pageSize = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    // Zero would mean that the index was not found. Page 1 holds the file header and the schema,
    // and damage there would test an unreadable file instead of a partly readable one.
    ASSERT_GT(page, 1);
    {
        std::fstream file(q.db(), std::ios::in | std::ios::out | std::ios::binary);
        // SQLite counts pages from 1, so with a page size of 4096 page 3 starts at byte 8192. Only
        // the root page of the index is overwritten and the table's own pages stay whole, which is
        // why its rows can still be rescued.
        file.seekp(static_cast<std::streamoff>(page - 1) * pageSize);
        const std::string junk(static_cast<std::size_t>(pageSize), '\x5a');
        file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    q.make(server.url("/c/"));
    q.sender->send("extra", numbered(4));
    ASSERT_TRUE(q.until([&] { return server.requests().size() == 4 && q.sender->rowCount() == 0; }));
    // The rescued rows keep their order and go ahead of record 4, although that one was handed
    // over while the file was being opened.
    EXPECT_EQ(postedNumbers(server), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(std::filesystem::exists(q.db().string() + ".broken"));
}

// A data removal empties the queue, waiting for the post on its way; nothing is posted until it
// is over, and after a failed removal the new records go again.
TEST(SendQueue, ADiscardEmptiesTheQueueAndHoldsThePostsUntilResumed) {
    Server server;
    server.answer("/c/extra/", {200, "ok", 300});
    QueueWorld q;
    q.make(server.url("/c/"));
    for (int n = 1; n <= 3; ++n) q.sender->send("extra", numbered(n));
    // The server must already have seen record 1, or the discard could remove it before its post
    // began.
    ASSERT_TRUE(q.until([&] { return !server.requests().empty(); })); // the first is on its way
    bool done = false;
    q.sender->discardAll([&] { done = true; });
    EXPECT_FALSE(done) << "the post on its way is waited for";
    ASSERT_TRUE(q.until([&] { return done; }));
    EXPECT_EQ(q.sender->rowCount(), 0);
    EXPECT_TRUE(test::storedRows(q.db()).empty());
    q.sender->send("extra", numbered(4));
    // The fourth stored report is that of the new record, as the first three were reported
    // earlier. Storing therefore goes on while posting is held.
    ASSERT_TRUE(q.until([&] { return q.stored.size() == 4; }));
    q.until([] { return false; }, 200);
    EXPECT_EQ(server.requests().size(), 1u) << "nothing is posted while the removal runs";
    q.sender->resumePosting();
    ASSERT_TRUE(q.until([&] { return server.requests().size() == 2 && q.sender->rowCount() == 0; }));
    // Records 2 and 3 were dropped without a post. Record 1 had already left when the discard
    // came, so it still appears.
    EXPECT_EQ(postedNumbers(server), (std::vector<int>{1, 4}));
}

TEST(SendQueue, AStoppedQueueStoresAndPostsNothingMore) {
    Server server;
    server.answer("/c/extra/", {200, "ok"});
    QueueWorld q;
    q.make(server.url("/c/"), false);
    q.sender->send("extra", numbered(1));
    ASSERT_TRUE(q.until([&] { return q.stored.size() == 1; }));
    // The stop must come before the folder goes, since a sender that is still working could write
    // its file there again.
    q.sender->stop();
    std::filesystem::remove_all(q.folder.path()); // what the developer panel's state drop does next
    q.sender->send("extra", numbered(2));
    // Consent given after the stop must not start a post, even though record 1 was stored and
    // waiting.
    q.sender->allowPosting();
    q.until([] { return false; }, 200);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(std::filesystem::exists(q.folder.path())) << "no file is made again in the emptied folder";
}

TEST(SendQueue, TheTableKeepsTheNewestRowsUpToItsBound) {
    QueueWorld q;
    // With a bound of 5, sending 1 to 8 pushes out 1, 2 and 3 and leaves 4 to 8. All eight are
    // still reported as stored, so the wait looks at both counts.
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
        // The replacement text is cut short and does not parse as JSON, while the row itself and
        // its type stay valid.
        ASSERT_EQ(sqlite3_exec(db, "UPDATE queue SET json = '{\"n\": 1, broken'", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    q.make(server.url("/c/"));
    q.sender->send("extra", numbered(2));
    // One posted report and an empty table show that the damaged row was deleted without a request
    // and did not hold up record 2.
    ASSERT_TRUE(q.until([&] { return q.posted.size() == 1 && q.sender->rowCount() == 0; }));
    EXPECT_EQ(postedNumbers(server), std::vector<int>{2});
}

TEST(SendQueue, TheStoredFormIsReversedExactly) {
    // The cases put backslashes directly before quotes and at the end of a string, where undoing
    // the escapes in the wrong order would change the text. The apostrophe matters because it ends
    // a string in SQL.
    const std::string cases[] = {R"({"a":"x\"y"})", R"({"a":"end\\"})", R"({"a":"\\\"\\"})", "{}", R"({"a":"it's"})"};
    for (const std::string& json : cases) {
        EXPECT_EQ(Sender::unescapeJson(Sender::escapeJson(json)), json);
        EXPECT_EQ(Value::parseJson(Sender::unescapeJson(Sender::escapeJson(json))), Value::parseJson(json));
        // The one-pass writer gives the same text as writing the JSON and escaping it.
        const Value record = Value::parseJson(json);
        EXPECT_EQ(Sender::storedJson(record), Sender::escapeJson(record.toJson())) << json;
    }
    // One record brings together control characters, multi-byte text, large, fractional and
    // negative numbers, null and a nested list, so that the direct writer is compared with
    // toJson() on all of them.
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
    // The byte FF cannot occur in UTF-8, and C3 announces a second byte that is missing here. Both
    // are replaced separately, which makes two replacement characters after "ok".
    const Value broken = Value::object({{"s", std::string("ok\xFF\xC3")}});
    EXPECT_EQ(Value::parseJson(Sender::unescapeJson(Sender::storedJson(broken)))["s"].asString(), "ok\xEF\xBF\xBD\xEF\xBF\xBD")
        << "bad UTF-8 bytes become U+FFFD, so the row reads back";
}

} // namespace
} // namespace wsp
