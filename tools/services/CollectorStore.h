#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;

namespace wsp::services {

// The collector's records in SQLite under the state folder ("collector.db"): one row per record
// key, so a record posted again after a crash of the game is answered and not stored twice.
// Values reach SQLite only as bound parameters. Thread-safe: the server's handlers share it.
class CollectorStore {
public:
    enum class Put { Stored, Duplicate, Failed };

    CollectorStore() = default;
    ~CollectorStore();
    CollectorStore(const CollectorStore&) = delete;
    CollectorStore& operator=(const CollectorStore&) = delete;

    bool open(const std::filesystem::path& stateFolder, std::string* error);
    Put put(const std::string& key, const std::string& type, const std::string& fieldsJson);
    // {"records":[{"record_key","type","fields"}...]} in arrival order.
    std::string listJson();
    std::size_t count();
    // A bug report's form, kept as sent.
    bool putReport(const std::string& fieldsJson);
    // {"reports":[fields...]} in arrival order.
    std::string reportsJson();
    // Keeps the removal's user number and deletes that user's analytics records.
    bool removeUser(const std::string& userId);
    // {"removals":[user numbers...]} in arrival order.
    std::string removalsJson();

private:
    std::mutex _mutex;
    sqlite3* _db = nullptr;
};

} // namespace wsp::services
