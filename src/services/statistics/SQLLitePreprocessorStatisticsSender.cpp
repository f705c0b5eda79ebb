#include "services/statistics/SQLLitePreprocessorStatisticsSender.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "core/Logger.h"
#include "platform/anim/Scheduler.h"
#include "platform/async/MainThreadQueue.h"
#include "platform/net/UrlLoader.h"
#include "platform/sql/SqlConnection.h"
#include "platform/sql/SqlStatement.h"

namespace wsp {

namespace {

constexpr std::size_t BATCH = 64;
constexpr const char* CREATE_TABLE =
    "CREATE TABLE IF NOT EXISTS queue (id INTEGER PRIMARY KEY AUTOINCREMENT, type TEXT, json TEXT, record_key TEXT)";
constexpr const char* INSERT = "INSERT INTO queue (type, json, record_key) VALUES (:type, :json, :key)";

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
    void quote() { _out += "\\\""; }
    void number(double n) {
        if (!std::isfinite(n)) {
            _out += "null";
            return;
        }
        char buffer[32];
        std::to_chars_result r;
        if (std::trunc(n) == n && std::fabs(n) <= 9007199254740992.0) {
            r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(n));
        } else {
            r = std::to_chars(buffer, buffer + sizeof buffer, n);
        }
        _out.append(buffer, r.ptr);
    }
    void text(const std::string& s) {
        quote();
        const auto* p = reinterpret_cast<const unsigned char*>(s.data());
        const std::size_t size = s.size();
        for (std::size_t i = 0; i < size;) {
            const unsigned char c = p[i];
            if (c == '"') {
                _out += "\\\\\"";
                ++i;
            } else if (c == '\\') {
                _out += "\\\\";
                ++i;
            } else if (c < 0x20) {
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
        if (left < n) return 0;
        for (std::size_t k = 1; k < n; ++k) {
            if ((p[k] & 0xC0) != 0x80) return 0;
            cp = (cp << 6) | (p[k] & 0x3F);
        }
        if ((n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return 0;
        return n;
    }

    std::string& _out;
};

} // namespace

struct SQLLitePreprocessorStatisticsSender::Pooled {
    std::unique_ptr<SqlStatement> statement;
    Done done;
    Failed failed;
    bool busy = false;
};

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
            postAnswered(false, e.data()["status"].asInt(0), e.data()["kind"].asString() != "io");
        });
        _loader->addEventListener(UrlLoader::SECURITY_ERROR, [this](const Event&) { postAnswered(false, 0, true); });
    }
    open();
}

SQLLitePreprocessorStatisticsSender::~SQLLitePreprocessorStatisticsSender() {
    _alive.reset();
    if (_retryCall != 0 && _s.scheduler != nullptr) _s.scheduler->cancel(_retryCall);
    if (_loader) _loader->close();
    // Records still waiting for the table (a run that ends while the file opens) go in behind
    // the open on the worker, which runs everything handed over before the file closes.
    if (_state == State::Opening && _connection && !_tempSqlSendCache.empty()) {
        ++_generation;
        exec(CREATE_TABLE, {}, nullptr, nullptr);
        for (Pending& p : _tempSqlSendCache) {
            exec(INSERT, {{":type", p.type}, {":json", p.json}, {":key", p.key}}, nullptr, nullptr);
        }
    }
    _sqlStatementsPool.clear();
    _connection.reset(); // runs the statements handed over, so committed inserts stay committed
}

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
    form.reserve(record.size() + 1);
    for (const auto& [name, value] : record.asObject()) {
        switch (value.type()) {
        case Value::Type::String: form.emplace_back(name, value.asString()); break;
        case Value::Type::Number: form.emplace_back(name, numberText(value.asNumber())); break;
        case Value::Type::Bool: form.emplace_back(name, value.asBool() ? "true" : "false"); break;
        case Value::Type::Null: form.emplace_back(name, "null"); break;
        default: form.emplace_back(name, value.toJson()); break;
        }
    }
    return form;
}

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
        Pooled* raw = made.get();
        raw->statement->addEventListener(SqlStatement::RESULT, [raw](const Event& e) {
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
    st.clearParameters();
    st.text = text;
    for (auto& [name, value] : parameters) st.parameters[name] = std::move(value);
    st.execute();
}

void SQLLitePreprocessorStatisticsSender::open() {
    _state = _reopened ? State::Reopening : State::Opening;
    const std::uint64_t generation = ++_generation;
    _connection = std::make_unique<SqlConnection>(*_s.queue);
    _connection->addEventListener(SqlConnection::OPEN, [this, generation](const Event&) {
        if (generation == _generation) opened();
    });
    _connection->addEventListener(SqlConnection::ERROR, [this, generation](const Event& e) {
        if (generation == _generation) statementFailed("open", e.data());
    });
    _connection->openAsync(_s.storage / FILE_NAME);
}

void SQLLitePreprocessorStatisticsSender::opened() {
    const std::uint64_t generation = _generation;
    auto fail = [this, generation](const char* what) {
        return [this, generation, what](const Value& error) {
            if (generation == _generation) statementFailed(what, error);
        };
    };
    // WAL keeps each insert one short append; a reader never waits for the writer.
    exec("PRAGMA journal_mode=WAL", {}, [](const Value&) {}, fail("journal mode"));
    exec("PRAGMA synchronous=NORMAL", {}, [](const Value&) {}, fail("synchronous"));
    exec(CREATE_TABLE, {}, [](const Value&) {}, fail("create"));
    exec("PRAGMA table_info(queue)", {}, [this, generation, fail](const Value& result) {
        if (generation != _generation) return;
        bool hasKey = false;
        for (const Value& column : result["data"].asArray()) hasKey = hasKey || column["name"].asString() == "record_key";
        if (!hasKey) {
            // A table of the older form: the column is added and its rows get keys.
            exec("ALTER TABLE queue ADD COLUMN record_key TEXT", {}, [](const Value&) {}, fail("add record_key"));
        }
        exec("UPDATE queue SET record_key = lower(hex(randomblob(16))) WHERE record_key IS NULL OR record_key = ''", {},
             [](const Value&) {}, fail("keys"));
        exec("SELECT COUNT(*) AS n FROM queue", {}, [this, generation](const Value& count) {
            if (generation != _generation) return;
            _rowCount = static_cast<std::int64_t>(count["data"][0]["n"].asNumber());
            tableReady();
        }, fail("count"));
    }, fail("table info"));
}

void SQLLitePreprocessorStatisticsSender::tableReady() {
    _state = State::Ready;
    tryToSendNextToServer();
    std::deque<Pending> waiting;
    waiting.swap(_tempSqlSendCache);
    for (Pending& p : waiting) insert(std::move(p));
}

void SQLLitePreprocessorStatisticsSender::send(const std::string& type, const Value& record) {
    if (_state == State::Stopped) return;
    if (_s.queued) _s.queued(type, record);
    Pending p{type, storedJson(record), _s.guid ? _s.guid() : std::string(), {}};
    if (_s.stored) p.record = record;
    if (_state == State::Ready) {
        insert(std::move(p));
    } else {
        hold(std::move(p));
    }
}

void SQLLitePreprocessorStatisticsSender::hold(Pending pending) {
    if (_tempSqlSendCache.size() >= _s.maxHeld) {
        _tempSqlSendCache.pop_front();
        log(LOG_NAME, "too many records wait for the database: the oldest waiting one is dropped");
    }
    _tempSqlSendCache.push_back(std::move(pending));
}

void SQLLitePreprocessorStatisticsSender::insert(Pending pending) {
    const std::uint64_t generation = _generation;
    auto shared = std::make_shared<Pending>(std::move(pending));
    ++_inserting;
    exec(INSERT,
         {{":type", shared->type}, {":json", shared->json}, {":key", shared->key}},
         [this, generation, shared](const Value&) {
             if (generation != _generation) return;
             --_inserting;
             ++_rowCount;
             if (_s.stored) _s.stored(shared->type, shared->record);
             trimIfNeeded();
             tryToSendNextToServer();
         },
         [this, generation, shared](const Value& error) {
             if (generation != _generation) return;
             --_inserting;
             // The record waits for the fresh database rather than being lost with this one.
             _tempSqlSendCache.push_front(std::move(*shared));
             statementFailed("insert", error);
         });
}

void SQLLitePreprocessorStatisticsSender::trimIfNeeded() {
    if (_trimming || _rowCount <= _s.maxRows) return;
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

void SQLLitePreprocessorStatisticsSender::tryToSendNextToServer() {
    if (_state != State::Ready || _isBusy || _pendingId || !_postingAllowed) return;
    if (_statisticsURL.empty() || !_loader) return;
    _isBusy = true;
    postNextOfBatch();
}

void SQLLitePreprocessorStatisticsSender::postNextOfBatch() {
    while (!_batch.empty()) {
        Row row = std::move(_batch.front());
        _batch.pop_front();
        Value record;
        try {
            record = Value::parseJson(unescapeJson(row.json));
        } catch (const std::exception&) {
            record = Value();
        }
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
    _pendingId = id;
    _pendingType = type;
    _pendingRecord = record;
    UrlRequest::Form form = formOf(record);
    form.emplace_back("record_key", key);
    _loader->load(UrlRequest::post(_statisticsURL + type + "/", std::move(form), _s.postTimeout));
}

void SQLLitePreprocessorStatisticsSender::postAnswered(bool ok, int status, bool network) {
    if (!_pendingId) return;
    const std::int64_t id = *_pendingId;
    _pendingId.reset();
    const bool retry = network || status == 408 || status == 429 || status >= 500 || (status > 0 && status < 400 && !ok);
    if (ok || !retry) {
        if (!ok) log(LOG_NAME, "the collector refused record", id, "with status", status, ": deleted");
        if (ok && _s.posted) _s.posted(_pendingType, _pendingRecord);
        _pendingRecord = Value();
        // The next post need not wait for the delete: the worker runs them in order.
        deleteRow(id);
        postNextOfBatch();
        return;
    }
    _pendingRecord = Value();
    // The kept row and those after it are read again on the next try.
    _batch.clear();
    _lastFetchedId = 0;
    _isBusy = false;
    scheduleRetry();
}

void SQLLitePreprocessorStatisticsSender::deleteRow(std::int64_t id) {
    const std::uint64_t generation = _generation;
    exec("DELETE FROM queue WHERE id = :id", {{":id", static_cast<double>(id)}},
         [this, generation](const Value& result) {
             if (generation != _generation) return;
             _rowCount -= static_cast<std::int64_t>(result["rowsAffected"].asNumber());
         },
         [this, generation](const Value& error) {
             if (generation != _generation) return;
             statementFailed("delete", error);
         });
}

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

void SQLLitePreprocessorStatisticsSender::statementFailed(const std::string& what, const Value& error) {
    if (_state == State::Stopped) return;
    log(LOG_NAME, "the statistics database failed at", what, ":", error["message"].asString(), error["details"].asString());
    if (_reopened) {
        log(LOG_NAME, "the fresh database failed too: analytics stop for this run");
        _state = State::Stopped;
        ++_generation;
        _tempSqlSendCache.clear();
        if (_loader) _loader->close();
        return;
    }
    _reopened = true;
    _state = State::Reopening;
    ++_generation;
    _pendingId.reset();
    _batch.clear();
    _lastFetchedId = 0;
    _isBusy = false;
    if (_loader) _loader->close();
    // Not from inside the failing statement's own event: the connection goes first.
    std::weak_ptr<int> alive = _alive;
    _s.queue->post([this, alive] {
        if (!alive.expired()) recover();
    });
}

void SQLLitePreprocessorStatisticsSender::recover() {
    _sqlStatementsPool.clear();
    _connection.reset();
    namespace fs = std::filesystem;
    const fs::path file = _s.storage / FILE_NAME;
    std::error_code ec;
    fs::rename(file, fs::path(file.string() + BROKEN_SUFFIX), ec);
    if (ec && fs::exists(file)) log(LOG_NAME, "cannot move the broken database aside:", ec.message());
    // The write-ahead log goes with it: it may hold committed rows of the moved file.
    for (const char* side : {"-wal", "-shm"}) {
        fs::rename(fs::path(file.string() + side), fs::path(file.string() + BROKEN_SUFFIX + side), ec);
    }
    log(LOG_NAME, "the statistics database was moved aside; a fresh one is opened");
    _rowCount = 0;
    _inserting = 0;
    open();
}

} // namespace wsp
