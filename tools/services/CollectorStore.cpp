/*
 * Keeps three append-style tables in one SQLite connection: records, reports and removals. Writers
 * bind their values and report success from the result of the step, while the listings share one
 * paging helper that turns rows into JSON. One mutex covers each operation from preparing to
 * reading the result. Opening takes no lock, so it has to succeed before the store is shared
 * between threads.
 */
#include "CollectorStore.h"

#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include <functional>

namespace wsp::services {

CollectorStore::~CollectorStore() {
    // A failed open usually leaves a handle as well, and it is released here.
    if (_db != nullptr) sqlite3_close(_db);
}

bool CollectorStore::open(const std::filesystem::path& stateFolder, std::string* error) {
    std::error_code ec;
    // The error code is not looked at: if the folder cannot be made, opening the database in it
    // fails and reports that.
    std::filesystem::create_directories(stateFolder, ec);
    const std::filesystem::path file = stateFolder / "collector.db";
    if (sqlite3_open(file.c_str(), &_db) != SQLITE_OK) {
        if (error) *error = "cannot open " + file.string() + ": " + sqlite3_errmsg(_db);
        return false;
    }
    char* message = nullptr;
    // Safe to repeat on an existing database, as tables already there are kept. AUTOINCREMENT
    // never hands out a deleted row's id again, so a reader that continues after its last id does
    // not miss new rows once removeUser has deleted some.
    const char* schema =
        "PRAGMA journal_mode=WAL;"
        "CREATE TABLE IF NOT EXISTS records (id INTEGER PRIMARY KEY AUTOINCREMENT, record_key TEXT UNIQUE NOT NULL,"
        " type TEXT NOT NULL, fields TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS reports (id INTEGER PRIMARY KEY AUTOINCREMENT, fields TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS removals (id INTEGER PRIMARY KEY AUTOINCREMENT, user_id TEXT NOT NULL)";
    if (sqlite3_exec(_db, schema, nullptr, nullptr, &message) != SQLITE_OK) {
        if (error) *error = "cannot prepare " + file.string() + ": " + (message ? message : "");
        sqlite3_free(message);
        return false;
    }
    return true;
}

CollectorStore::Put CollectorStore::put(const std::string& key, const std::string& type, const std::string& fieldsJson) {
    std::lock_guard lock(_mutex);
    sqlite3_stmt* st = nullptr;
    // The unique record_key makes SQLite skip a repeated key without an error, and the first
    // stored version stays unchanged.
    if (sqlite3_prepare_v2(_db, "INSERT OR IGNORE INTO records (record_key, type, fields) VALUES (?1, ?2, ?3)", -1, &st,
                           nullptr) != SQLITE_OK) {
        return Put::Failed;
    }
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, type.data(), static_cast<int>(type.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, fieldsJson.data(), static_cast<int>(fieldsJson.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return Put::Failed;
    // A skipped insert also ends in SQLITE_DONE; only the change count tells the two apart. It
    // belongs to the connection, so the lock must still be held here.
    return sqlite3_changes(_db) == 1 ? Put::Stored : Put::Duplicate;
}

namespace {

std::string textAt(sqlite3_stmt* st, int column) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    // The explicit length keeps text with zero bytes inside whole; a NULL column becomes an empty
    // string.
    return p != nullptr ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(st, column))) : std::string();
}

// Stored fields as JSON; a text that does not parse stays a text.
nlohmann::json fieldsAt(sqlite3_stmt* st, int column) {
    const std::string text = textAt(st, column);
    // The last argument turns exceptions off, so bad JSON comes back as a discarded value.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    return parsed.is_discarded() ? nlohmann::json(text) : parsed;
}

long long clampLimit(long long limit) { return limit < 1 ? 1 : (limit > CollectorStore::PAGE ? CollectorStore::PAGE : limit); }

// One page of `sql` (its ?1 the id after which, ?2 the limit, its first column the id), each row
// made by `row`; "next" when the page is full.
nlohmann::json page(sqlite3* db, const char* sql, long long after, long long limit, const char* listName,
                    const std::function<nlohmann::json(sqlite3_stmt*)>& row) {
    nlohmann::json out = nlohmann::json::object();
    nlohmann::json items = nlohmann::json::array();
    nlohmann::json ids = nlohmann::json::array();
    sqlite3_stmt* st = nullptr;
    // Clamped before use because the same number decides about "next" below. At least 1 also means
    // that an empty page never counts as full.
    limit = clampLimit(limit);
    long long last = 0;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_int64(st, 1, after);
        sqlite3_bind_int64(st, 2, limit);
        while (sqlite3_step(st) == SQLITE_ROW) {
            last = sqlite3_column_int64(st, 0);
            // Reports and removals carry no id of their own, so this list, in step with the items,
            // supplies it.
            ids.push_back(last);
            items.push_back(row(st));
        }
    }
    sqlite3_finalize(st);
    out[listName] = std::move(items);
    out["ids"] = std::move(ids);
    // A full page may also be the last: with rows 1 and 2 and a limit of 2, "next" is 2, and the
    // page after it is empty and has no "next".
    if (static_cast<long long>(out["ids"].size()) == limit) out["next"] = last;
    return out;
}

// A plain dump throws on invalid UTF-8; the replace handler puts in U+FFFD, so one bad row cannot
// stop a listing.
std::string dumpMended(const nlohmann::json& json) { return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

} // namespace

std::string CollectorStore::listJson(long long after, long long limit) {
    std::lock_guard lock(_mutex);
    nlohmann::json out = page(_db, "SELECT id, record_key, type, fields FROM records WHERE id > ?1 ORDER BY id LIMIT ?2", after,
                              limit, "records", [](sqlite3_stmt* st) {
                                  nlohmann::json r;
                                  r["id"] = sqlite3_column_int64(st, 0);
                                  r["record_key"] = textAt(st, 1);
                                  r["type"] = textAt(st, 2);
                                  r["fields"] = fieldsAt(st, 3);
                                  return r;
                              });
    // Each record already holds its id; the list was needed only while the page was built.
    out.erase("ids");
    return dumpMended(out);
}

std::size_t CollectorStore::count() {
    std::lock_guard lock(_mutex);
    sqlite3_stmt* st = nullptr;
    std::size_t n = 0;
    // If preparing or stepping fails, the count stays 0.
    if (sqlite3_prepare_v2(_db, "SELECT COUNT(*) FROM records", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
        n = static_cast<std::size_t>(sqlite3_column_int64(st, 0));
    }
    sqlite3_finalize(st);
    return n;
}

namespace {

// One statement with text parameters; false when it fails.
bool run(sqlite3* db, const char* sql, std::initializer_list<std::string> values) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return false;
    int i = 1;
    for (const std::string& v : values) sqlite3_bind_text(st, i++, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

} // namespace

bool CollectorStore::putReport(const std::string& fieldsJson) {
    std::lock_guard lock(_mutex);
    return run(_db, "INSERT INTO reports (fields) VALUES (?1)", {fieldsJson});
}

std::string CollectorStore::reportsJson(long long after, long long limit) {
    std::lock_guard lock(_mutex);
    return dumpMended(page(_db, "SELECT id, fields FROM reports WHERE id > ?1 ORDER BY id LIMIT ?2", after, limit, "reports",
                           [](sqlite3_stmt* st) { return fieldsAt(st, 1); }));
}

bool CollectorStore::removeUser(const std::string& userId) {
    std::lock_guard lock(_mutex);
    // The removal is noted first, so it stays listed even if the delete then fails; the result is
    // true only when both succeed.
    return run(_db, "INSERT INTO removals (user_id) VALUES (?1)", {userId}) &&
           run(_db, "DELETE FROM records WHERE json_extract(fields, '$.generated_id') = ?1", {userId});
}

std::string CollectorStore::removalsJson(long long after, long long limit) {
    std::lock_guard lock(_mutex);
    return dumpMended(page(_db, "SELECT id, user_id FROM removals WHERE id > ?1 ORDER BY id LIMIT ?2", after, limit, "removals",
                           [](sqlite3_stmt* st) { return nlohmann::json(textAt(st, 1)); }));
}

} // namespace wsp::services
