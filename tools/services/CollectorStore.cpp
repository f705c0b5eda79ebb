#include "CollectorStore.h"

#include <sqlite3.h>

#include <nlohmann/json.hpp>

namespace wsp::services {

CollectorStore::~CollectorStore() {
    if (_db != nullptr) sqlite3_close(_db);
}

bool CollectorStore::open(const std::filesystem::path& stateFolder, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(stateFolder, ec);
    const std::filesystem::path file = stateFolder / "collector.db";
    if (sqlite3_open(file.c_str(), &_db) != SQLITE_OK) {
        if (error) *error = "cannot open " + file.string() + ": " + sqlite3_errmsg(_db);
        return false;
    }
    char* message = nullptr;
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
    return sqlite3_changes(_db) == 1 ? Put::Stored : Put::Duplicate;
}

std::string CollectorStore::listJson() {
    std::lock_guard lock(_mutex);
    nlohmann::json records = nlohmann::json::array();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(_db, "SELECT record_key, type, fields FROM records ORDER BY id", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            nlohmann::json r;
            r["record_key"] = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            r["type"] = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            r["fields"] = nlohmann::json::parse(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)), nullptr, false);
            records.push_back(std::move(r));
        }
    }
    sqlite3_finalize(st);
    return nlohmann::json{{"records", records}}.dump();
}

std::size_t CollectorStore::count() {
    std::lock_guard lock(_mutex);
    sqlite3_stmt* st = nullptr;
    std::size_t n = 0;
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

nlohmann::json column(sqlite3* db, const char* sql, bool parse) {
    nlohmann::json out = nlohmann::json::array();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            out.push_back(parse ? nlohmann::json::parse(text, nullptr, false) : nlohmann::json(text));
        }
    }
    sqlite3_finalize(st);
    return out;
}

} // namespace

bool CollectorStore::putReport(const std::string& fieldsJson) {
    std::lock_guard lock(_mutex);
    return run(_db, "INSERT INTO reports (fields) VALUES (?1)", {fieldsJson});
}

std::string CollectorStore::reportsJson() {
    std::lock_guard lock(_mutex);
    return nlohmann::json{{"reports", column(_db, "SELECT fields FROM reports ORDER BY id", true)}}.dump();
}

bool CollectorStore::removeUser(const std::string& userId) {
    std::lock_guard lock(_mutex);
    return run(_db, "INSERT INTO removals (user_id) VALUES (?1)", {userId}) &&
           run(_db, "DELETE FROM records WHERE json_extract(fields, '$.generated_id') = ?1", {userId});
}

std::string CollectorStore::removalsJson() {
    std::lock_guard lock(_mutex);
    return nlohmann::json{{"removals", column(_db, "SELECT user_id FROM removals ORDER BY id", false)}}.dump();
}

} // namespace wsp::services
