/*
 * Runs SQL statements against SQLite files in a temporary folder and checks their rows, their
 * errors and the order in which they report. Opening and executing return at once, so tests issue
 * statements right after openAsync without waiting for it. Answers arrive while the queue is
 * drained: settle does that until no statement is executing, and the listeners attached by run
 * write each outcome to the log.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/sql/SqlConnection.h"
#include "platform/sql/SqlStatement.h"
#include "platform/testsupport/Drain.h"

namespace wsp {
namespace {

using testing::drainUntil;
using testing::TempFolder;

class SqlTest : public ::testing::Test {
protected:
    TempFolder tmp;
    MainThreadQueue queue;
    SqlConnection db{queue};
    // Every result and error of every statement, in arrival order, as "tag:event".
    std::vector<std::string> log;
    // Held by pointer so that the references run returns stay valid while the vector grows.
    // Declared after db, so the statements are destroyed before the connection they use.
    std::vector<std::unique_ptr<SqlStatement>> statements;

    // Listeners are attached before execute and copy the tag, since they are called long after
    // this function has returned.
    SqlStatement& run(const std::string& tag, const std::string& text, std::map<std::string, Value> params = {}) {
        auto s = std::make_unique<SqlStatement>(db);
        s->text = text;
        s->parameters = std::move(params);
        s->addEventListener(SqlStatement::RESULT, [this, tag](const Event&) { log.push_back(tag + ":result"); });
        s->addEventListener(SqlStatement::ERROR, [this, tag](const Event& e) {
            log.push_back(tag + ":error");
            lastError = e.data();
        });
        s->execute();
        statements.push_back(std::move(s));
        return *statements.back();
    }
    bool settle() {
        return drainUntil(queue, [this] {
            for (const auto& s : statements) {
                if (s->executing()) return false;
            }
            return true;
        });
    }
    Value lastError;
};

TEST_F(SqlTest, StatementsRunAndReportInExecutionOrder) {
    db.openAsync(tmp / "statistics.db");
    run("create", "CREATE TABLE IF NOT EXISTS queue (id INTEGER PRIMARY KEY AUTOINCREMENT, type TEXT, json TEXT)");
    for (int i = 0; i < 20; ++i) {
        run("insert" + std::to_string(i), "INSERT INTO queue (type, json) VALUES (:type, :json)",
            {{":type", "level"}, {":json", std::to_string(i)}});
    }
    SqlStatement& select = run("select", "SELECT * FROM queue ORDER BY id LIMIT 1");
    run("delete", "DELETE FROM queue WHERE id = :id", {{":id", 1}});
    SqlStatement& count = run("count", "SELECT COUNT(*) AS n FROM queue");
    ASSERT_TRUE(settle());
    // One create, 20 inserts, then select, delete and count.
    ASSERT_EQ(log.size(), 24u);
    EXPECT_EQ(log[0], "create:result");
    for (int i = 0; i < 20; ++i) EXPECT_EQ(log[static_cast<std::size_t>(i + 1)], "insert" + std::to_string(i) + ":result");
    EXPECT_EQ(log[21], "select:result");
    EXPECT_EQ(log[23], "count:result");
    const Value& row = select.getResult()["data"][0];
    EXPECT_EQ(row["id"].asInt(), 1);
    EXPECT_EQ(row["type"].asString(), "level");
    EXPECT_EQ(row["json"].asString(), "0");
    // 20 rows less the deleted one: the count ran after the delete, though all were issued without
    // waiting.
    EXPECT_EQ(count.getResult()["data"][0]["n"].asInt(), 19);
    // Index 0 is the create, so index 20 is the last insert, whose row id is 20.
    EXPECT_EQ(statements[20]->getResult()["lastInsertRowID"].asInt(), 20);
}

TEST_F(SqlTest, BoundParametersKeepQuotesAndEveryKindOfValue) {
    db.openAsync(tmp / "db");
    run("create", "CREATE TABLE t (a, b, c, d)");
    // Pasted into the SQL, its quote would end the literal and the DROP would run; bound as a
    // parameter it has to come back unchanged.
    const std::string hostile = "x'); DROP TABLE t; --\"\\\"";
    // Keys carry the same prefix as in the text, and the three SQLite styles ?1, @b and :c are
    // mixed on purpose to cover each.
    run("insert", "INSERT INTO t VALUES (?1, @b, :c, :d)",
        {{"?1", hostile}, {"@b", 2.5}, {":c", true}, {":d", nullptr}});
    SqlStatement& back = run("select", "SELECT * FROM t WHERE a = :a", {{":a", hostile}});
    ASSERT_TRUE(settle());
    ASSERT_EQ(log, (std::vector<std::string>{"create:result", "insert:result", "select:result"}));
    const Value& row = back.getResult()["data"][0];
    EXPECT_EQ(row["a"].asString(), hostile);
    EXPECT_EQ(row["b"].asNumber(), 2.5);
    // SQLite has no boolean type, so true comes back as 1.
    EXPECT_EQ(row["c"].asInt(), 1);
    EXPECT_TRUE(row["d"].isNull());
}

TEST_F(SqlTest, ErrorsArriveInOrderAndLaterStatementsStillRun) {
    db.openAsync(tmp / "db");
    struct Case {
        std::string text;
        std::map<std::string, Value> params;
        int code;
    } cases[] = {
        {"SELEC nothing", {}, SQLITE_ERROR},
        {"SELECT * FROM missing_table", {}, SQLITE_ERROR},
        {"SELECT :a", {{":b", 1}}, SQLITE_RANGE},
        {"SELECT :a", {{":a", Value::array({1})}}, SQLITE_MISMATCH},
        {"", {}, SQLITE_MISUSE},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        run("bad" + std::to_string(i), cases[i].text, cases[i].params);
        // A valid statement after each bad one shows that an error does not stop what follows it.
        run("good" + std::to_string(i), "SELECT 1");
    }
    std::vector<int> codes;
    for (auto& s : statements) {
        // Attaching after execute is in time because events are delivered only when settle drains
        // the queue. The mask reduces SQLite's extended codes to the primary one. Good statements
        // add nothing, so codes[i] belongs to cases[i].
        s->addEventListener(SqlStatement::ERROR, [&](const Event& e) { codes.push_back(e.data()["errorID"].asInt() & 0xff); });
    }
    ASSERT_TRUE(settle());
    ASSERT_EQ(log.size(), 2 * std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(log[2 * i], "bad" + std::to_string(i) + ":error") << cases[i].text;
        EXPECT_EQ(log[2 * i + 1], "good" + std::to_string(i) + ":result");
        EXPECT_EQ(codes[i], cases[i].code) << cases[i].text;
    }
    EXPECT_FALSE(lastError["message"].asString().empty());
}

TEST_F(SqlTest, FailedOpenIsAnErrorAndStatementsFailToo) {
    Value error;
    db.addEventListener(SqlConnection::ERROR, [&](const Event& e) { error = e.data(); });
    // SQLite creates a missing file but not a missing folder, so this open fails.
    db.openAsync(tmp / "no_such_folder/statistics.db");
    run("select", "SELECT 1");
    ASSERT_TRUE(settle());
    EXPECT_FALSE(error.isNull());
    EXPECT_FALSE(db.connected());
    EXPECT_EQ(log, std::vector<std::string>{"select:error"});
}

TEST_F(SqlTest, RowsSurviveReopening) {
    db.openAsync(tmp / "statistics.db");
    run("create", "CREATE TABLE q (v TEXT)");
    run("insert", "INSERT INTO q VALUES (:v)", {{":v", "kept"}});
    ASSERT_TRUE(settle());
    bool closed = false;
    db.addEventListener(SqlConnection::CLOSE, [&](const Event&) { closed = true; });
    db.close();
    // Closing is answered by an event too; waiting for it makes sure the reopening below reads the
    // row back from the file.
    ASSERT_TRUE(drainUntil(queue, [&] { return closed; }));
    db.openAsync(tmp / "statistics.db");
    SqlStatement& s = run("select", "SELECT v FROM q");
    ASSERT_TRUE(settle());
    EXPECT_EQ(s.getResult()["data"][0]["v"].asString(), "kept");
}

TEST_F(SqlTest, StatementIsReusableAfterItsResult) {
    db.openAsync(tmp / "db");
    SqlStatement& s = run("first", "SELECT :x AS x", {{":x", 1}});
    ASSERT_TRUE(settle());
    // Without this, :x would stay among the parameters, and a name the new text does not contain
    // is an SQLITE_RANGE error.
    s.clearParameters();
    s.text = "SELECT :y AS y";
    s.parameters[":y"] = "two";
    s.execute();
    EXPECT_TRUE(s.executing());
    ASSERT_TRUE(settle());
    EXPECT_EQ(s.getResult()["data"][0]["y"].asString(), "two");
}

} // namespace
} // namespace wsp
