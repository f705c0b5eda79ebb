#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/SchedulerId.h"
#include "services/statistics/IStatisticsSender.h"

namespace wsp {

class HttpClient;
class MainThreadQueue;
class Scheduler;
class SqlConnection;
class SqlStatement;
class UrlLoader;

// The persistent send queue of analytics records: every record is first written into the table
// "queue" of "statistics.db" in the storage folder, then posted to the collector one at a time,
// oldest first, as a form to the base address + type + "/"; a row goes only once its post has been
// answered. Each row carries a "record_key" made at the insert and posted with it, so a collector
// that has seen a key can tell a repeat after a crash from a new record.
//
// Decisions beyond the plain queue, each so that no record is lost to one fault:
// - every record is appended to a small journal ("statistics.journal") before send returns, and
//   the journal is emptied once every insert has committed: a run killed before its inserts
//   commit (the first records of a session come while the file opens) stores them at the next
//   start, skipping keys the table already has;
// - inserts go to the database worker at once, behind the open and the table's creation;
// - a failed statement is tried again on the same file, backing off from 1 s to 5 min; the
//   inserts it and the ones after it were carrying wait in memory (at most MAX_HELD, oldest
//   dropped first) and go in, in order, once the file works again;
// - only a file that SQLite reports corrupt is set aside ("statistics.db.broken", then ".broken-2"
//   ...): a fresh file is made and the broken one's readable rows are copied into it first;
// - a post that gets no answer within 30 s counts as failed; a 2xx answer deletes the row; 400
//   (the collector refuses the record itself) and 413 (too large ever to be taken) delete it,
//   logged; any other answer (a wrong address, a redirect not followed, an overloaded collector)
//   keeps it for a later try, with the next record or 2000 s on;
// - a row whose JSON does not read back is deleted and logged;
// - the table holds at most MAX_ROWS rows: beyond that the oldest are dropped, logged.
// Nothing is posted before allowPosting() (the player's consent) or without a base address; the
// records wait in the table. The database runs in WAL mode on its worker; statements are pooled
// and every value reaches SQLite as a bound parameter.
class SQLLitePreprocessorStatisticsSender : public IStatisticsSender {
public:
    static constexpr std::string_view LOG_NAME = "SQLLitePreprocessorStatisticsSender";
    static constexpr const char* FILE_NAME = "statistics.db";
    static constexpr const char* BROKEN_SUFFIX = ".broken";
    static constexpr const char* JOURNAL_NAME = "statistics.journal";
    static constexpr double RETRY_DELAY = 2000;
    static constexpr double FIRST_BACKOFF = 1;
    static constexpr double MAX_BACKOFF = 300;
    // The collector answers a few bytes; anything longer is no answer of it.
    static constexpr std::size_t MAX_ANSWER_BYTES = 64 * 1024;
    static constexpr double POST_TIMEOUT = 30;
    static constexpr std::int64_t MAX_ROWS = 100000;
    static constexpr std::size_t MAX_HELD = 10000;

    using RecordHook = std::function<void(const std::string& type, const Value& record)>;

    struct Services {
        MainThreadQueue* queue = nullptr;
        Scheduler* scheduler = nullptr;      // none: no 2000 s retry
        HttpClient* http = nullptr;          // none: nothing is posted
        std::filesystem::path storage;
        std::function<std::string()> guid;   // the record keys
        RecordHook queued;                   // each record as it is handed over (headless runs print it)
        RecordHook stored;                   // each record once its insert is committed
        RecordHook posted;                   // each record once the collector took it
        double postTimeout = POST_TIMEOUT;  // seconds without an answer that count as a failed post
        std::int64_t maxRows = MAX_ROWS;
        std::size_t maxHeld = MAX_HELD;
    };

    // Opening: the file opens, records go in behind it. Retrying: a statement failed; records
    // wait in memory for the next try. Reopening: a corrupt file was set aside and its rows are
    // being copied. Stopped: stop() was called; nothing is stored or posted any more.
    enum class State { Opening, Ready, Retrying, Reopening, Stopped };

    SQLLitePreprocessorStatisticsSender(std::string statisticsURL, Services services, bool postingAllowed = false);
    ~SQLLitePreprocessorStatisticsSender() override;
    SQLLitePreprocessorStatisticsSender(const SQLLitePreprocessorStatisticsSender&) = delete;
    SQLLitePreprocessorStatisticsSender& operator=(const SQLLitePreprocessorStatisticsSender&) = delete;

    void send(const std::string& type, const Value& record) override;
    void allowPosting() override;
    // Waits for a post in flight, then deletes every stored and waiting record; nothing is posted
    // until resumePosting(). `done` runs once the table is empty (or could not be emptied).
    void discardAll(std::function<void()> done) override;
    void resumePosting() override;
    // Stores and posts nothing more in this run and lets go of the file.
    void stop() override;

    // The posting step: posts the oldest row when nothing is in flight.
    void tryToSendNextToServer();

    State state() const { return _state; }
    bool lookingGood() const { return _state == State::Ready; }
    bool isBusy() const { return _isBusy; }
    std::size_t heldCount() const { return _tempSqlSendCache.size(); }
    std::size_t inFlightCount() const { return _inflight.size(); }
    std::size_t poolSize() const { return _sqlStatementsPool.size(); }
    std::int64_t rowCount() const { return _rowCount; }
    // Records handed over that the collector has not taken yet: held, being stored or in the table.
    std::int64_t unsentCount() const {
        return static_cast<std::int64_t>(_tempSqlSendCache.size() + _inflight.size()) + _rowCount;
    }
    std::string_view logName() const { return LOG_NAME; }

    // The stored JSON form: a backslash before every double quote, and back.
    static std::string escapeJson(const std::string& json);
    // A record's JSON text in the stored form, written in one pass.
    static std::string storedJson(const Value& record);
    static std::string unescapeJson(const std::string& stored);
    // A record's fields as form variables, every value as text.
    static std::vector<std::pair<std::string, std::string>> formOf(const Value& record);

private:
    struct Pending {
        std::string type;
        std::string json;
        std::string key;
        Value record;
        std::uint64_t seq = 0;
        bool replayed = false; // from the journal: skipped when the table has its key
    };
    struct Row {
        std::int64_t id;
        std::string type;
        std::string json;
        std::string key;
    };
    struct Pooled;
    using Done = std::function<void(const Value& result)>;
    using Failed = std::function<void(const Value& error)>;

    void open();
    void prepareTable();
    void tableReady();
    void salvageNext();
    void insert(Pending pending);
    void holdInFlight();
    void trimIfNeeded();
    void postNextOfBatch();
    void post(std::int64_t id, const std::string& type, const std::string& key, const Value& record);
    void postAnswered(bool ok, int status, bool network);
    void deleteRow(std::int64_t id);
    void scheduleRetry();
    void statementFailed(const std::string& what, const Value& error);
    void retry();
    void setAside();
    void resetPosting();
    void hold(Pending pending);
    void readJournal();
    void appendJournal(const Pending& pending);
    void settleJournal();
    void finishDiscard();
    void exec(const std::string& text, std::vector<std::pair<std::string, Value>> parameters, Done done, Failed failed);

    std::string _statisticsURL;
    Services _s;
    State _state = State::Opening;
    bool _postingAllowed = false;
    // The connection's file could not be opened: the next try makes a new connection.
    bool _connectionFailed = false;
    int _failures = 0;
    int _setAside = 0;
    SchedulerId _backoffCall = 0;
    // The set-aside file whose rows are copied, and the last id copied.
    std::filesystem::path _salvageFrom;
    std::int64_t _salvagedUpTo = 0;
    std::uint64_t _seq = 0;
    std::map<std::uint64_t, Pending> _inflight;
    int _journal = -1;
    std::size_t _journalBytes = 0;
    std::vector<Pending> _replay;
    bool _paused = false;
    std::function<void()> _discardDone;
    bool _isBusy = false;
    std::optional<std::int64_t> _pendingId;
    Value _pendingRecord;
    std::string _pendingType;
    std::int64_t _rowCount = 0;
    bool _trimming = false;
    std::deque<Pending> _tempSqlSendCache;
    // Rows read ahead for posting, oldest first, and the last id read.
    std::deque<Row> _batch;
    std::int64_t _lastFetchedId = 0;
    std::unique_ptr<SqlConnection> _connection;
    std::vector<std::unique_ptr<Pooled>> _sqlStatementsPool;
    std::unique_ptr<UrlLoader> _loader;
    SchedulerId _retryCall = 0;
    // Bumped when the connection is replaced, so answers of the old one are ignored.
    std::uint64_t _generation = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
