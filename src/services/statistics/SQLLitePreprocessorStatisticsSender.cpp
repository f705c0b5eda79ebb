/*
 * Keeps statistics records in an SQLite table until the collector has taken them, so that they
 * outlive a restart. A record goes from send to the journal file, then through insert into the
 * table; rows are read back in batches, posted one at a time and deleted once answered. Statements
 * run on the connection's worker in the order they are handed over, and their callbacks move the
 * work on, so the order of exec calls matters. _state decides whether new records are inserted or
 * held in memory, and _generation lets callbacks of an abandoned attempt be ignored. A failing
 * statement leads to a timed retry, or, for a corrupt file, to a fresh database that takes over
 * the readable rows.
 */
#include "services/statistics/SQLLitePreprocessorStatisticsSender.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <system_error>

#include "core/Logger.h"
#include "platform/anim/Scheduler.h"
#include "platform/async/MainThreadQueue.h"
#include "platform/net/UrlLoader.h"
#include "platform/sql/SqlConnection.h"
#include "platform/sql/SqlStatement.h"

namespace wsp {

namespace {

// One select serves up to this many posts; the rows wait in _batch meanwhile.
constexpr std::size_t BATCH = 64;
constexpr const char* CREATE_TABLE =
    "CREATE TABLE IF NOT EXISTS queue (id INTEGER PRIMARY KEY AUTOINCREMENT, type TEXT, json TEXT, record_key TEXT)";
constexpr const char* INSERT = "INSERT INTO queue (type, json, record_key) VALUES (:type, :json, :key)";
// Inserts nothing when a row with the same key is there already; rowsAffected is then 0, which
// insert uses to tell a repeat from a new row.
constexpr const char* INSERT_NEW = "INSERT INTO queue (type, json, record_key) SELECT :type, :json, :key "
                                   "WHERE NOT EXISTS (SELECT 1 FROM queue WHERE record_key = :key)";
// SQLite's primary result codes of a damaged file.
constexpr int SQLITE_CORRUPT_CODE = 11;
constexpr int SQLITE_NOTADB_CODE = 26;
// Once this many files have been moved aside, further corruption is handled like other failures,
// with the back-off.
constexpr int MAX_SET_ASIDE = 3;
// Bounds both reading and appending: 64 MiB, or 67108864 bytes.
constexpr std::size_t MAX_JOURNAL_BYTES = 64u << 20;

// Text of a number for a form field. Whole numbers go through long long because the shortest form
// of a double may use an exponent: 100000 would come out as 1e+05. The 1e18 bound keeps the cast
// within range.
std::string numberText(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::trunc(v) == v && std::fabs(v) < 1e18) {
        char buffer[32];
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(v));
        return std::string(buffer, r.ptr);
    }
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, r.ptr);
}

// JSON text in the stored form in one pass: every double quote, structural or escaped, has a
// backslash put before it. Texts that are no valid UTF-8 get U+FFFD for the bad bytes.
class StoredJsonWriter {
public:
    explicit StoredJsonWriter(std::string& out) : _out(out) {}
    // Recurses through arrays and objects. A callable has no JSON form and is written as null, so
    // the output still parses.
    void value(const Value& v) {
        switch (v.type()) {
        case Value::Type::Null:
        case Value::Type::Callable: _out += "null"; break;
        case Value::Type::Bool: _out += v.asBool() ? "true" : "false"; break;
        case Value::Type::Number: number(v.asNumber()); break;
        case Value::Type::String: text(v.asString()); break;
        case Value::Type::Array: {
            _out += '[';
            bool first = true;
            for (const Value& item : v.asArray()) {
                if (!first) _out += ',';
                first = false;
                value(item);
            }
            _out += ']';
            break;
        }
        case Value::Type::Object: {
            _out += '{';
            bool first = true;
            for (const auto& [key, item] : v.asObject()) {
                if (!first) _out += ',';
                first = false;
                text(key);
                _out += ':';
                value(item);
            }
            _out += '}';
            break;
        }
        }
    }

private:
    // Writes two characters, a backslash and a quote: the stored form of a quote that opens or
    // closes a string.
    void quote() { _out += "\\\""; }
    void number(double n) {
        // JSON has no NaN or infinity.
        if (!std::isfinite(n)) {
            _out += "null";
            return;
        }
        char buffer[32];
        std::to_chars_result r;
        // Up to 2^53 whole numbers are exact in a double, so they are written as plain digits;
        // larger ones and fractions take the shortest text that reads back to the same value.
        if (std::trunc(n) == n && std::fabs(n) <= 9007199254740992.0) {
            r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(n));
        } else {
            r = std::to_chars(buffer, buffer + sizeof buffer, n);
        }
        _out.append(buffer, r.ptr);
    }
    // Applies JSON escaping and the stored form together. The text a"b is written as \"a\\"b\",
    // which unescapeJson turns into "a\"b".
    void text(const std::string& s) {
        quote();
        const auto* p = reinterpret_cast<const unsigned char*>(s.data());
        const std::size_t size = s.size();
        for (std::size_t i = 0; i < size;) {
            const unsigned char c = p[i];
            if (c == '"') {
                // Three characters: JSON's own backslash, the added one, and the quote.
                _out += "\\\\\"";
                ++i;
            } else if (c == '\\') {
                // Only JSON's doubling is needed here, since the stored form adds a backslash to
                // quotes alone.
                _out += "\\\\";
                ++i;
            } else if (c < 0x20) {
                // Control characters never go out raw. The journal depends on this, as it
                // separates fields with tabs and entries with line breaks.
                static const char hex[] = "0123456789abcdef";
                switch (c) {
                case '\n': _out += "\\n"; break;
                case '\r': _out += "\\r"; break;
                case '\t': _out += "\\t"; break;
                default:
                    _out += "\\u00";
                    _out += hex[c >> 4];
                    _out += hex[c & 15];
                }
                ++i;
            } else if (c < 0x80) {
                _out += static_cast<char>(c);
                ++i;
            } else {
                const std::size_t n = sequenceLength(p + i, size - i);
                if (n == 0) {
                    // Only the one bad byte is replaced and skipped, so decoding starts afresh at
                    // the next byte.
                    _out += "\xEF\xBF\xBD";
                    ++i;
                } else {
                    _out.append(reinterpret_cast<const char*>(p + i), n);
                    i += n;
                }
            }
        }
        quote();
    }
    // The length of a valid UTF-8 sequence at p, 0 when it is none.
    static std::size_t sequenceLength(const unsigned char* p, std::size_t left) {
        const unsigned char c = p[0];
        std::size_t n = 0;
        std::uint32_t cp = 0;
        // C0 and C1 could only begin overlong forms, and bytes above F4 would pass U+10FFFF, so
        // neither counts as a lead byte.
        if (c >= 0xC2 && c <= 0xDF) {
            n = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 4;
            cp = c & 0x07;
        } else {
            return 0;
        }
        // A sequence cut off by the end of the text is invalid, and the bytes past the end are not
        // read.
        if (left < n) return 0;
        for (std::size_t k = 1; k < n; ++k) {
            if ((p[k] & 0xC0) != 0x80) return 0;
            cp = (cp << 6) | (p[k] & 0x3F);
        }
        // Refuses overlong forms, surrogates and values above U+10FFFF. E0 80 80, for one, decodes
        // to 0, which is below 0x800 and so is no valid three-byte sequence.
        if ((n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return 0;
        return n;
    }

    std::string& _out;
};

} // namespace

// A reusable statement with the callbacks of its current run. It is busy from exec until its
// result or error event.
struct SQLLitePreprocessorStatisticsSender::Pooled {
    std::unique_ptr<SqlStatement> statement;
    Done done;
    Failed failed;
    bool busy = false;
};

// The listeners are in place before anything can be posted, and the journal is read before the
// database opens, so replayed entries get lower sequence numbers than records sent later.
SQLLitePreprocessorStatisticsSender::SQLLitePreprocessorStatisticsSender(std::string statisticsURL, Services services,
                                                                         bool postingAllowed)
    : _statisticsURL(std::move(statisticsURL)), _s(std::move(services)), _postingAllowed(postingAllowed) {
    if (_s.http != nullptr) {
        _loader = std::make_unique<UrlLoader>(*_s.http);
        _loader->addEventListener(UrlLoader::COMPLETE, [this](const Event&) {
            const int status = _loader->status();
            postAnswered(status >= 200 && status < 300, status, false);
        });
        _loader->addEventListener(UrlLoader::IO_ERROR, [this](const Event& e) {
            // Unless the error kind is "io", the failure counts as one of the network, and the
            // status then cannot make postAnswered drop the record.
            postAnswered(false, e.data()["status"].asInt(0), e.data()["kind"].asString() != "io");
        });
        _loader->addEventListener(UrlLoader::SECURITY_ERROR, [this](const Event&) { postAnswered(false, 0, true); });
    }
    readJournal();
    open();
    // What the last run handed over and may not have committed goes first, in its order.
    std::vector<Pending> replay;
    replay.swap(_replay);
    for (Pending& p : replay) insert(std::move(p));
}

SQLLitePreprocessorStatisticsSender::~SQLLitePreprocessorStatisticsSender() {
    // Scheduled and posted calls hold a weak pointer to this and do nothing once it has expired.
    _alive.reset();
    if (_s.scheduler != nullptr) {
        if (_retryCall != 0) _s.scheduler->cancel(_retryCall);
        if (_backoffCall != 0) _s.scheduler->cancel(_backoffCall);
    }
    if (_loader) _loader->close();
    // The statements were made on the connection, so they go before it.
    _sqlStatementsPool.clear();
    // Runs the statements handed over, so the inserts on their way commit; what still waits in
    // memory is in the journal for the next run.
    _connection.reset();
    if (_journal >= 0) ::close(_journal);
}

// Puts a backslash before each double quote and changes nothing else: {"a":1} becomes {\"a\":1}.
std::string SQLLitePreprocessorStatisticsSender::escapeJson(const std::string& json) {
    std::string out;
    out.reserve(json.size() + 16);
    for (char c : json) {
        if (c == '"') out += '\\';
        out += c;
    }
    return out;
}

std::string SQLLitePreprocessorStatisticsSender::storedJson(const Value& record) {
    std::string out;
    out.reserve(1024);
    StoredJsonWriter(out).value(record);
    return out;
}

// Drops the one backslash directly before each quote. In a stored \\" the first backslash is
// followed by another and stays, the second goes, and \" is left, which is JSON's escaped quote.
std::string SQLLitePreprocessorStatisticsSender::unescapeJson(const std::string& stored) {
    std::string out;
    out.reserve(stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] == '\\' && i + 1 < stored.size() && stored[i + 1] == '"') continue;
        out += stored[i];
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> SQLLitePreprocessorStatisticsSender::formOf(const Value& record) {
    std::vector<std::pair<std::string, std::string>> form;
    // One more than the record's fields, for the record_key that post adds.
    form.reserve(record.size() + 1);
    for (const auto& [name, value] : record.asObject()) {
        switch (value.type()) {
        case Value::Type::String: form.emplace_back(name, value.asString()); break;
        case Value::Type::Number: form.emplace_back(name, numberText(value.asNumber())); break;
        case Value::Type::Bool: form.emplace_back(name, value.asBool() ? "true" : "false"); break;
        case Value::Type::Null: form.emplace_back(name, "null"); break;
        // Arrays, objects and other types travel as JSON text in a single field.
        default: form.emplace_back(name, value.toJson()); break;
        }
    }
    return form;
}

// Runs the text on an idle pooled statement, or on a new one when all are busy, and calls exactly
// one of the two callbacks when its event comes. A connection must exist, because new statements
// are made on it.
void SQLLitePreprocessorStatisticsSender::exec(const std::string& text, std::vector<std::pair<std::string, Value>> parameters,
                                               Done done, Failed failed) {
    Pooled* slot = nullptr;
    for (auto& p : _sqlStatementsPool) {
        if (!p->busy) {
            slot = p.get();
            break;
        }
    }
    if (slot == nullptr) {
        auto made = std::make_unique<Pooled>();
        made->statement = std::make_unique<SqlStatement>(*_connection);
        // The listeners may keep this pointer: the pool holds the statement through a unique_ptr,
        // so growth of the vector does not move it.
        Pooled* raw = made.get();
        raw->statement->addEventListener(SqlStatement::RESULT, [raw](const Event& e) {
            // The slot is freed and its callback moved out before the call, because the callback
            // may run exec again and be given this same slot.
            raw->busy = false;
            Done d = std::move(raw->done);
            raw->failed = nullptr;
            if (d) d(e.data());
        });
        raw->statement->addEventListener(SqlStatement::ERROR, [raw](const Event& e) {
            raw->busy = false;
            Failed f = std::move(raw->failed);
            raw->done = nullptr;
            if (f) f(e.data());
        });
        _sqlStatementsPool.push_back(std::move(made));
        slot = raw;
    }
    slot->busy = true;
    slot->done = std::move(done);
    slot->failed = std::move(failed);
    SqlStatement& st = *slot->statement;
    // A reused statement still has the parameters of its last run.
    st.clearParameters();
    st.text = text;
    for (auto& [name, value] : parameters) st.parameters[name] = std::move(value);
    st.execute();
}

void SQLLitePreprocessorStatisticsSender::open() {
    // Reopening makes send hold new records until the rows of the set-aside file are copied; with
    // Opening they are inserted at once, behind the table setup.
    _state = _salvageFrom.empty() ? State::Opening : State::Reopening;
    _connectionFailed = false;
    // Callbacks capture this number and return when it has moved on, so late answers of an earlier
    // connection or attempt change nothing.
    const std::uint64_t generation = ++_generation;
    _connection = std::make_unique<SqlConnection>(*_s.queue);
    _connection->addEventListener(SqlConnection::ERROR, [this, generation](const Event& e) {
        if (generation != _generation) return;
        _connectionFailed = true;
        statementFailed("open", e.data());
    });
    _connection->openAsync(_s.storage / FILE_NAME);
    // Queued behind the open on the worker: the inserts that follow find the table.
    prepareTable();
}

// Queues the whole setup without waiting for answers in between. Its steps can be repeated on a
// table that is already set up, which lets retry call it again.
void SQLLitePreprocessorStatisticsSender::prepareTable() {
    const std::uint64_t generation = _generation;
    // Makes the error handler of a named step. The first failure raises _generation in
    // statementFailed, so errors of the later steps are not reported again.
    auto fail = [this, generation](const char* what) {
        return [this, generation, what](const Value& error) {
            if (generation == _generation) statementFailed(what, error);
        };
    };
    // WAL keeps each insert one short append; a reader never waits for the writer.
    exec("PRAGMA journal_mode=WAL", {}, [](const Value&) {}, fail("journal mode"));
    // In WAL mode this spares a sync on each commit; a power cut may lose the latest commits but
    // does not damage the file.
    exec("PRAGMA synchronous=NORMAL", {}, [](const Value&) {}, fail("synchronous"));
    exec(CREATE_TABLE, {}, [](const Value&) {}, fail("create"));
    // A table of the older form gets the column; on the current form this fails, harmlessly.
    exec("ALTER TABLE queue ADD COLUMN record_key TEXT", {}, [](const Value&) {}, [](const Value&) {});
    // Gives rows without a key 16 random bytes as 32 hex digits, so that they too are posted with
    // a key.
    exec("UPDATE queue SET record_key = lower(hex(randomblob(16))) WHERE record_key IS NULL OR record_key = ''", {},
         [](const Value&) {}, fail("keys"));
    // Serves the key lookup in INSERT_NEW.
    exec("CREATE INDEX IF NOT EXISTS queue_record_key ON queue (record_key)", {}, [](const Value&) {}, fail("index"));
    // Last of the setup, so its answer means the table is prepared. Inserts queued during Opening
    // run after the count and add their own rows to it.
    exec("SELECT COUNT(*) AS n FROM queue", {}, [this, generation](const Value& count) {
        if (generation != _generation) return;
        _rowCount = static_cast<std::int64_t>(count["data"][0]["n"].asNumber());
        if (!_salvageFrom.empty()) {
            salvageNext();
        } else {
            tableReady();
        }
    }, fail("count"));
}

// Copies the set-aside database in steps of 200 rows: select after _salvagedUpTo, insert them in
// one statement, move the mark, and call itself again until a select returns nothing.
void SQLLitePreprocessorStatisticsSender::salvageNext() {
    const std::uint64_t generation = _generation;
    // Ends the salvage, whether the rows ran out or the old file could not be attached or read; it
    // serves as both result and error callback for that reason.
    auto finish = [this, generation](const Value&) {
        if (generation != _generation) return;
        if (_salvagedUpTo > 0) log(LOG_NAME, "rows of the set-aside database were copied, up to id", _salvagedUpTo);
        // With this empty, a later open or retry is a plain Opening again.
        _salvageFrom.clear();
        _salvagedUpTo = 0;
        exec("DETACH DATABASE broken", {}, [](const Value&) {}, [](const Value&) {});
        tableReady();
    };
    auto copy = [this, generation, finish]() {
        exec("SELECT id, type, json, record_key FROM broken.queue WHERE id > :after ORDER BY id LIMIT 200",
             {{":after", static_cast<double>(_salvagedUpTo)}},
             [this, generation, finish](const Value& result) {
                 if (generation != _generation) return;
                 const Value::Array& rows = result["data"].asArray();
                 if (rows.empty()) return finish(result);
                 std::string text = "INSERT INTO queue (type, json, record_key) VALUES ";
                 std::vector<std::pair<std::string, Value>> parameters;
                 int n = 0;
                 for (const Value& r : rows) {
                     const std::string i = std::to_string(n++);
                     // n has been raised already, so the comma comes from the second row on: two
                     // rows give (:t0,:j0,:k0),(:t1,:j1,:k1). A full step binds 600 parameters,
                     // under SQLite's traditional default limit of 999.
                     text += (n > 1 ? ",(" : "(") + (":t" + i) + "," + (":j" + i) + "," + (":k" + i) + ")";
                     // A damaged row may hold something other than text. An empty type gets the
                     // row deleted when its turn to be posted comes.
                     parameters.emplace_back(":t" + i, r["type"].isString() ? r["type"] : Value(""));
                     parameters.emplace_back(":j" + i, r["json"].isString() ? r["json"] : Value(""));
                     parameters.emplace_back(":k" + i, r["record_key"].isString() ? r["record_key"] : Value(""));
                 }
                 const auto last = static_cast<std::int64_t>(rows.back()["id"].asNumber());
                 exec(text, std::move(parameters),
                      [this, generation, last](const Value& inserted) {
                          if (generation != _generation) return;
                          _rowCount += static_cast<std::int64_t>(inserted["rowsAffected"].asNumber());
                          // Moved only after the insert succeeded, so the next select starts
                          // behind the last row really copied.
                          _salvagedUpTo = last;
                          salvageNext();
                      },
                      [this, generation](const Value& error) {
                          if (generation == _generation) statementFailed("copy", error);
                      });
             },
             // The rest of the broken file does not read: what was copied is all there is.
             finish);
    };
    // The file is attached before the first step only; later steps find it under the name broken.
    if (_salvagedUpTo == 0) {
        exec("ATTACH DATABASE :file AS broken", {{":file", _salvageFrom.string()}},
             [copy, generation, this](const Value&) {
                 if (generation == _generation) copy();
             },
             finish);
    } else {
        copy();
    }
}

void SQLLitePreprocessorStatisticsSender::tableReady() {
    // Set first, because tryToSendNextToServer and trimIfNeeded do nothing in another state.
    _state = State::Ready;
    std::deque<Pending> waiting;
    // Swapped out, so a failing insert can put its record back into the cache without disturbing
    // this loop.
    waiting.swap(_tempSqlSendCache);
    for (Pending& p : waiting) insert(std::move(p));
    tryToSendNextToServer();
    // Empties the journal only when nothing was waiting; otherwise the inserts just started do it
    // when they end.
    settleJournal();
}

// Takes a record in. The journal gets it before the database does, so a process killed before the
// insert commits still has it for the next run.
void SQLLitePreprocessorStatisticsSender::send(const std::string& type, const Value& record) {
    if (_state == State::Stopped) return;
    if (_s.queued) _s.queued(type, record);
    Pending p{type, storedJson(record), _s.guid ? _s.guid() : std::string(), {}, ++_seq, false};
    // The record itself is kept only for the stored callback; the database needs just the text.
    if (_s.stored) p.record = record;
    appendJournal(p);
    // In Opening the table setup is queued ahead of this insert, so there is no need to wait for
    // Ready.
    if (_state == State::Opening || _state == State::Ready) {
        insert(std::move(p));
    } else {
        hold(std::move(p));
        // Without a scheduler there is no timed retry, so each new record starts one. It is held
        // first and goes in with the others if the retry succeeds.
        if (_state == State::Retrying && _s.scheduler == nullptr) retry();
    }
}

// Keeps a record in memory, sorted by sequence number. With 7 and 9 waiting, a returned 8 goes
// between them. At the limit the lowest number is dropped.
void SQLLitePreprocessorStatisticsSender::hold(Pending pending) {
    if (_tempSqlSendCache.size() >= _s.maxHeld) {
        _tempSqlSendCache.pop_front();
        log(LOG_NAME, "too many records wait for the database: the oldest waiting one is dropped");
    }
    // In order of arrival: inserts handed back by a failure are older than records held since.
    const auto at = std::upper_bound(_tempSqlSendCache.begin(), _tempSqlSendCache.end(), pending.seq,
                                     [](std::uint64_t seq, const Pending& p) { return seq < p.seq; });
    _tempSqlSendCache.insert(at, std::move(pending));
}

void SQLLitePreprocessorStatisticsSender::holdInFlight() {
    std::map<std::uint64_t, Pending> carried;
    // Once the map is emptied, a late answer finds no entry for its number and changes nothing.
    carried.swap(_inflight);
    for (auto& [seq, p] : carried) hold(std::move(p));
}

// Starts the insert of one record and keeps the record in _inflight until the answer. Success
// removes it and lets trimming, posting and the journal go on; failure hands it back to hold.
void SQLLitePreprocessorStatisticsSender::insert(Pending pending) {
    if (pending.seq == 0) pending.seq = ++_seq;
    const std::uint64_t seq = pending.seq;
    // Of a journal entry, only what the table does not have yet: it may have committed before the kill.
    const bool dedupe = pending.replayed && !pending.key.empty();
    std::vector<std::pair<std::string, Value>> parameters{{":type", pending.type}, {":json", pending.json}, {":key", pending.key}};
    _inflight.emplace(seq, std::move(pending));
    // Not tied to the connection's generation: every insert ends stored or held again.
    exec(dedupe ? INSERT_NEW : INSERT, std::move(parameters),
         [this, seq](const Value& result) {
             auto it = _inflight.find(seq);
             if (it == _inflight.end()) return;
             Pending done = std::move(it->second);
             _inflight.erase(it);
             // The database works again, so the next failure starts from the shortest back-off.
             _failures = 0;
             const auto added = static_cast<std::int64_t>(result["rowsAffected"].asNumber());
             _rowCount += added;
             // A replayed entry the table already had adds no row and is not reported again.
             if (_s.stored && added > 0) {
                 // Replayed entries carry only text, so the record is parsed back. If that fails,
                 // the callback gets a null record.
                 if (done.record.isNull()) {
                     try {
                         done.record = Value::parseJson(unescapeJson(done.json));
                     } catch (const std::exception&) {
                     }
                 }
                 _s.stored(done.type, done.record);
             }
             trimIfNeeded();
             tryToSendNextToServer();
             settleJournal();
         },
         [this, seq](const Value& error) {
             auto it = _inflight.find(seq);
             if (it == _inflight.end()) return;
             Pending failed = std::move(it->second);
             _inflight.erase(it);
             // Held before the failure is handled, so that the next tableReady finds it.
             hold(std::move(failed));
             statementFailed("insert", error);
         });
}

// Deletes the oldest rows beyond the limit, one delete at a time. With a limit of 1000 and 1003
// rows, the three lowest ids go.
void SQLLitePreprocessorStatisticsSender::trimIfNeeded() {
    if (_trimming || _rowCount <= _s.maxRows || _state != State::Ready) return;
    _trimming = true;
    const std::int64_t excess = _rowCount - _s.maxRows;
    const std::uint64_t generation = _generation;
    exec("DELETE FROM queue WHERE id IN (SELECT id FROM queue ORDER BY id LIMIT :n)", {{":n", static_cast<double>(excess)}},
         [this, generation](const Value& result) {
             if (generation != _generation) return;
             _trimming = false;
             const auto dropped = static_cast<std::int64_t>(result["rowsAffected"].asNumber());
             _rowCount -= dropped;
             log(LOG_NAME, "the queue is full:", dropped, "oldest records dropped");
             trimIfNeeded(); // inserts that came in meanwhile
         },
         [this, generation](const Value& error) {
             if (generation != _generation) return;
             _trimming = false;
             statementFailed("trim", error);
         });
}

void SQLLitePreprocessorStatisticsSender::allowPosting() {
    if (_postingAllowed) return;
    _postingAllowed = true;
    tryToSendNextToServer();
}

// Starts sending if nothing stands in the way. _isBusy stays set from here until the table runs
// out of rows or a post fails, which keeps it to one post at a time.
void SQLLitePreprocessorStatisticsSender::tryToSendNextToServer() {
    if (_state != State::Ready || _isBusy || _pendingId || !_postingAllowed || _paused) return;
    if (_statisticsURL.empty() || !_loader) return;
    _isBusy = true;
    postNextOfBatch();
}

// Posts the next readable row and returns; postAnswered calls it again for the one after. When the
// batch is used up it reads more rows and then carries on.
void SQLLitePreprocessorStatisticsSender::postNextOfBatch() {
    if (_paused) {
        _isBusy = false;
        return;
    }
    while (!_batch.empty()) {
        Row row = std::move(_batch.front());
        _batch.pop_front();
        Value record;
        try {
            record = Value::parseJson(unescapeJson(row.json));
        } catch (const std::exception&) {
            record = Value();
        }
        // A row that cannot be posted is deleted, as it would otherwise hold up the rows behind it
        // on each try.
        if (!record.isObject() || row.type.empty()) {
            log(LOG_NAME, "the stored record", row.id, "does not read back: deleted");
            deleteRow(row.id);
            continue;
        }
        if (row.key.empty() && _s.guid) row.key = _s.guid();
        post(row.id, row.type, row.key, record);
        return;
    }
    // The next rows, oldest first; the deletes handed over before run first on the worker.
    const std::uint64_t generation = _generation;
    exec("SELECT id, type, json, record_key FROM queue WHERE id > :after ORDER BY id LIMIT :n",
         {{":after", static_cast<double>(_lastFetchedId)}, {":n", static_cast<double>(BATCH)}},
         [this, generation](const Value& result) {
             if (generation != _generation) return;
             const Value& rows = result["data"];
             if (rows.size() == 0) {
                 // The mark stays where it is. AUTOINCREMENT does not reuse ids, so rows added
                 // later lie above it, and their insert starts the sending again.
                 _isBusy = false;
                 return;
             }
             for (const Value& r : rows.asArray()) {
                 Row row{static_cast<std::int64_t>(r["id"].asNumber()), r["type"].asString(), r["json"].asString(),
                         r["record_key"].asString()};
                 _lastFetchedId = row.id;
                 _batch.push_back(std::move(row));
             }
             postNextOfBatch();
         },
         [this, generation](const Value& error) {
             if (generation != _generation) return;
             _isBusy = false;
             statementFailed("select", error);
         });
}

void SQLLitePreprocessorStatisticsSender::post(std::int64_t id, const std::string& type, const std::string& key,
                                               const Value& record) {
    // Marks a post as under way; postAnswered ignores answers while this is empty.
    _pendingId = id;
    _pendingType = type;
    _pendingRecord = record;
    UrlRequest::Form form = formOf(record);
    // A key read from the table is the same on each repeat of the post, so a receiver can
    // recognise the repeat.
    form.emplace_back("record_key", key);
    // The type follows the base address directly, so the base must end in its own slash.
    UrlRequest request = UrlRequest::post(_statisticsURL + type + "/", std::move(form), _s.postTimeout);
    request.maxBytes = MAX_ANSWER_BYTES;
    _loader->load(request);
}

// Decides what becomes of the posted row. Success, or a 400 or 413 that is not a network failure,
// deletes it and goes on to the next; anything else, such as a 503, keeps it and schedules a
// retry.
void SQLLitePreprocessorStatisticsSender::postAnswered(bool ok, int status, bool network) {
    if (!_pendingId) return;
    const std::int64_t id = *_pendingId;
    _pendingId.reset();
    // Only the collector's refusal of the record itself drops it: 404, 401 or 405 come from a
    // wrong address, and the records wait for the right one.
    const bool refused = !network && (status == 400 || status == 413);
    if (ok || refused) {
        if (!ok) log(LOG_NAME, "the collector refused record", id, "with status", status, ": deleted");
        if (ok && _s.posted) _s.posted(_pendingType, _pendingRecord);
        _pendingRecord = Value();
        // The next post need not wait for the delete: the worker runs them in order.
        deleteRow(id);
        // A removal was waiting for this answer, so it runs now instead of the next post.
        if (_paused) {
            _isBusy = false;
            finishDiscard();
            return;
        }
        postNextOfBatch();
        return;
    }
    if (status > 0) log(LOG_NAME, "the collector answered record", id, "with status", status, ": kept for a later try");
    _pendingRecord = Value();
    // The kept row and those after it are read again on the next try.
    _batch.clear();
    // Back to the start, so the kept row is read again.
    _lastFetchedId = 0;
    _isBusy = false;
    if (_paused) {
        finishDiscard();
        return;
    }
    scheduleRetry();
}

void SQLLitePreprocessorStatisticsSender::deleteRow(std::int64_t id) {
    const std::uint64_t generation = _generation;
    exec("DELETE FROM queue WHERE id = :id", {{":id", static_cast<double>(id)}},
         [this, generation](const Value& result) {
             if (generation != _generation) return;
             _failures = 0;
             // Counts what was really removed: a trim may have deleted the row already, and then
             // this is 0.
             _rowCount -= static_cast<std::int64_t>(result["rowsAffected"].asNumber());
         },
         [this, generation](const Value& error) {
             if (generation != _generation) return;
             statementFailed("delete", error);
         });
}

// Keeps at most one retry pending. Without a scheduler, the next stored record starts the sending
// again.
void SQLLitePreprocessorStatisticsSender::scheduleRetry() {
    if (_s.scheduler == nullptr) return;
    if (_retryCall != 0) _s.scheduler->cancel(_retryCall);
    std::weak_ptr<int> alive = _alive;
    _retryCall = _s.scheduler->delayCall(RETRY_DELAY, [this, alive] {
        if (alive.expired()) return;
        _retryCall = 0;
        tryToSendNextToServer();
    });
}

// Drops the post under way and the rows read ahead, so that the next try begins at the oldest row.
// The table itself is not touched.
void SQLLitePreprocessorStatisticsSender::resetPosting() {
    if (_loader) _loader->close();
    _pendingId.reset();
    _pendingRecord = Value();
    _batch.clear();
    _lastFetchedId = 0;
    _isBusy = false;
    // The answer of a trim from before a failure is ignored as out of date, so it could not clear
    // this flag.
    _trimming = false;
}

// The common end of failed statements. It abandons the current attempt, then either has the
// corrupt file moved aside or waits in Retrying for the next try.
void SQLLitePreprocessorStatisticsSender::statementFailed(const std::string& what, const Value& error) {
    if (_state == State::Stopped) return;
    const int code = error["errorID"].asInt(0);
    log(LOG_NAME, "the statistics database failed at", what, ":", error["message"].asString(), error["details"].asString(),
        "( code", code, ")");
    // The low byte of an extended SQLite code is the primary one: 267 gives 11.
    const int primary = code & 0xFF;
    const bool corrupt = primary == SQLITE_CORRUPT_CODE || primary == SQLITE_NOTADB_CODE;
    const bool wasWaiting = _state == State::Retrying;
    // Answers of statements queued after the failing one are not waited for: the next try
    // counts the rows again and reads from the oldest.
    ++_generation;
    // Read before resetPosting clears it. A removal waiting for that post's answer would otherwise
    // never run, because the answer no longer comes.
    const bool posting = _pendingId.has_value();
    resetPosting();
    if (_paused && posting) finishDiscard();
    if (corrupt && _setAside < MAX_SET_ASIDE) {
        // The connection is about to be dropped, so its unanswered inserts go back to memory.
        holdInFlight();
        _state = State::Reopening;
        // Not from inside the failing statement's own event: the connection goes first.
        std::weak_ptr<int> alive = _alive;
        _s.queue->post([this, alive] {
            if (!alive.expired()) setAside();
        });
        return;
    }
    _state = State::Retrying;
    // Several queued inserts can fail one after another; only the first sets the timer and
    // lengthens the delay.
    if (wasWaiting && _backoffCall != 0) return;
    // Zero, one and two earlier failures give one, two and four times FIRST_BACKOFF, up to
    // MAX_BACKOFF.
    const double delay = std::min(MAX_BACKOFF, FIRST_BACKOFF * std::pow(2.0, std::min(_failures, 16)));
    ++_failures;
    log(LOG_NAME, "the records wait in memory; the database is tried again in", delay, "s");
    if (_s.scheduler == nullptr) return; // tried again with the next record
    if (_backoffCall != 0) _s.scheduler->cancel(_backoffCall);
    std::weak_ptr<int> alive = _alive;
    _backoffCall = _s.scheduler->delayCall(delay, [this, alive] {
        if (alive.expired()) return;
        _backoffCall = 0;
        retry();
    });
}

// Tries the database again: on a new connection if opening had failed, otherwise by repeating the
// setup on the present one.
void SQLLitePreprocessorStatisticsSender::retry() {
    if (_state != State::Retrying) return;
    if (_connectionFailed) {
        holdInFlight();
        _sqlStatementsPool.clear();
        _connection.reset();
        open();
        return;
    }
    _state = _salvageFrom.empty() ? State::Opening : State::Reopening;
    // Inserts still under way stay in _inflight here, since this connection goes on to answer
    // them.
    ++_generation;
    prepareTable();
}

void SQLLitePreprocessorStatisticsSender::setAside() {
    // stop may have run between the post to the queue and this call.
    if (_state != State::Reopening) return;
    holdInFlight();
    // Statements go before their connection, and the connection before the file is renamed.
    _sqlStatementsPool.clear();
    _connection.reset();
    ++_setAside;
    namespace fs = std::filesystem;
    const fs::path file = _s.storage / FILE_NAME;
    // A name no earlier set-aside file has: none is replaced.
    fs::path aside = file.string() + BROKEN_SUFFIX;
    std::error_code ec;
    // Tries the plain suffix first, then the same with -2, -3 and so on.
    for (int n = 2; fs::exists(aside, ec) && n < 1000; ++n) aside = file.string() + BROKEN_SUFFIX + "-" + std::to_string(n);
    fs::rename(file, aside, ec);
    // If the move fails, the same file is opened again. _setAside has counted the attempt, so this
    // cannot go on past MAX_SET_ASIDE.
    if (ec && fs::exists(file)) {
        log(LOG_NAME, "cannot move the corrupt database aside:", ec.message());
    } else {
        // The write-ahead log goes with it: it may hold committed rows of the moved file.
        for (const char* side : {"-wal", "-shm"}) fs::rename(fs::path(file.string() + side), fs::path(aside.string() + side), ec);
        log(LOG_NAME, "the corrupt statistics database was moved aside to", aside.filename().string(),
            "; its readable rows go into a fresh one");
        // Makes open choose Reopening and the setup go on to salvageNext.
        _salvageFrom = aside;
        _salvagedUpTo = 0;
    }
    _rowCount = 0;
    open();
}

// Collects the entries left by the last run into _replay, then opens the journal for appending.
// Entries are marked as replayed, so insert skips those the table already has.
void SQLLitePreprocessorStatisticsSender::readJournal() {
    namespace fs = std::filesystem;
    const fs::path file = _s.storage / JOURNAL_NAME;
    std::error_code ec;
    if (_s.storage.empty()) return;
    if (fs::is_regular_file(file, ec)) {
        std::ifstream in(file, std::ios::binary);
        std::string line;
        std::size_t read = 0;
        // Each entry: key TAB type TAB stored JSON, one a line; a line cut by a kill has no end.
        while (read < MAX_JOURNAL_BYTES && std::getline(in, line)) {
            read += line.size() + 1;
            // getline reaches the end of the file only when the line has no line break, which
            // means its writing was cut short.
            if (in.eof()) break;
            const std::size_t a = line.find('\t');
            const std::size_t b = a == std::string::npos ? a : line.find('\t', a + 1);
            // Needs two tabs and a type that is not empty; the key may be empty. In k1, tab,
            // level, tab, JSON, a is 2 and b is 8, so the type is the five characters from 3.
            if (b == std::string::npos || b == a + 1) continue;
            Pending p{line.substr(a + 1, b - a - 1), line.substr(b + 1), line.substr(0, a), {}, ++_seq, true};
            _replay.push_back(std::move(p));
        }
        if (!_replay.empty()) log(LOG_NAME, _replay.size(), "records of the last run are stored from the journal");
    }
    fs::create_directories(_s.storage, ec);
    // With O_APPEND, writing continues at the new end after the file has been truncated to zero.
    _journal = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (_journal < 0) {
        log(LOG_NAME, "cannot open the journal", file.string(), ":", std::strerror(errno));
        return;
    }
    // The entries just read stay in it until they have committed.
    struct stat st {};
    // Counts the old entries too, so the size limit covers them and settleJournal knows there is
    // something to empty.
    if (::fstat(_journal, &st) == 0) _journalBytes = static_cast<std::size_t>(st.st_size);
}

// Writes one entry. A failure is logged and the record still goes on to the database.
void SQLLitePreprocessorStatisticsSender::appendJournal(const Pending& p) {
    if (_journal < 0) return;
    if (_journalBytes >= MAX_JOURNAL_BYTES) return; // the database has been failing for long: memory holds them
    std::string line;
    line.reserve(p.key.size() + p.type.size() + p.json.size() + 3);
    line += p.key;
    line += '\t';
    line += p.type;
    line += '\t';
    line += p.json; // the stored form has no raw line breaks or tabs
    line += '\n';
    std::size_t done = 0;
    while (done < line.size()) {
        // write may take only part of the line or be interrupted by a signal, so it is repeated
        // from where it stopped.
        const ssize_t n = ::write(_journal, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            log(LOG_NAME, "cannot write the journal:", std::strerror(errno));
            return;
        }
        done += static_cast<std::size_t>(n);
    }
    _journalBytes += line.size();
}

// Empties the journal once no record is in flight or held. A single one outstanding keeps the
// whole file, as entries are not removed one by one.
void SQLLitePreprocessorStatisticsSender::settleJournal() {
    if (_journal < 0 || _journalBytes == 0 || !_inflight.empty() || !_tempSqlSendCache.empty()) return;
    // Every record handed over is in the table: the journal has nothing the table lacks.
    if (::ftruncate(_journal, 0) == 0) _journalBytes = 0;
}

// Removes the queued records from memory, journal and table, then calls back. Posting stays paused
// afterwards until resumePosting.
void SQLLitePreprocessorStatisticsSender::discardAll(std::function<void()> done) {
    _paused = true;
    if (_discardDone) {
        // A second removal while the first waits: both hear when the table is empty.
        std::function<void()> first = std::move(_discardDone);
        _discardDone = [first = std::move(first), done = std::move(done)] {
            first();
            if (done) done();
        };
    } else {
        _discardDone = std::move(done);
    }
    if (_retryCall != 0 && _s.scheduler != nullptr) {
        _s.scheduler->cancel(_retryCall);
        _retryCall = 0;
    }
    // A post on its way may reach the collector: its answer is waited for, so it lands before the
    // removal that follows.
    if (_pendingId) return;
    finishDiscard();
}

void SQLLitePreprocessorStatisticsSender::finishDiscard() {
    // Empty when no removal is waiting, so answers that arrive during a mere pause pass through
    // here without effect.
    if (!_discardDone) return;
    resetPosting();
    _tempSqlSendCache.clear();
    // Inserts already handed over may still commit, but their answers find no entry and are not
    // reported as stored.
    _inflight.clear();
    if (_journal >= 0 && ::ftruncate(_journal, 0) == 0) _journalBytes = 0;
    // Moved out first, so that the callback can ask for another removal.
    std::function<void()> done = std::move(_discardDone);
    _discardDone = nullptr;
    if (_state == State::Stopped || !_connection) {
        if (done) done();
        return;
    }
    // Behind every insert handed over: the worker runs them first.
    exec("DELETE FROM queue", {},
         [this, done](const Value&) {
             // Records sent after the delete was queued are inserted behind it; they remain and
             // count up from zero.
             _rowCount = 0;
             log(LOG_NAME, "the queued records were discarded");
             if (done) done();
         },
         [this, done](const Value& error) {
             log(LOG_NAME, "the queued records could not be discarded:", error["details"].asString(), "; none is posted");
             if (done) done();
         });
}

// Sending starts from the oldest row, as the removal has reset the read mark.
void SQLLitePreprocessorStatisticsSender::resumePosting() {
    if (!_paused) return;
    _paused = false;
    tryToSendNextToServer();
}

// Ends the work for good: send and later failures return at once in this state. The journal is
// closed but not emptied, so its entries are replayed by the next run.
void SQLLitePreprocessorStatisticsSender::stop() {
    if (_state == State::Stopped) return;
    _state = State::Stopped;
    ++_generation;
    resetPosting();
    if (_s.scheduler != nullptr) {
        if (_retryCall != 0) _s.scheduler->cancel(_retryCall);
        if (_backoffCall != 0) _s.scheduler->cancel(_backoffCall);
    }
    _retryCall = _backoffCall = 0;
    _tempSqlSendCache.clear();
    _inflight.clear();
    _sqlStatementsPool.clear();
    _connection.reset();
    if (_journal >= 0) ::close(_journal);
    _journal = -1;
    // A caller still waiting for a removal is called back here, since no later answer will do it.
    if (_discardDone) {
        std::function<void()> done = std::move(_discardDone);
        _discardDone = nullptr;
        done();
    }
}

} // namespace wsp
