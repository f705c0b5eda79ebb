#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;

namespace wsp::services {

// The collector's records in SQLite under the state folder ("collector.db", owner-only): one row
// per record key, so a record posted again after a crash of the game is answered and not stored
// twice. Values reach SQLite only as bound parameters. Thread-safe: the server's handlers share it.
// The listings go page by page: at most `limit` rows with an id above `after`, oldest first, each
// with its "id", and "next" (the last id) when more may follow. A stored text that is no UTF-8, or
// fields that are no JSON, are listed mended (U+FFFD, or the text itself): no row breaks a listing.
class CollectorStore {
public:
    enum class Put { Stored, Duplicate, Failed };

    CollectorStore() = default;
    ~CollectorStore();
    CollectorStore(const CollectorStore&) = delete;
    CollectorStore& operator=(const CollectorStore&) = delete;

    bool open(const std::filesystem::path& stateFolder, std::string* error);
    Put put(const std::string& key, const std::string& type, const std::string& fieldsJson);
    static constexpr long long PAGE = 1000;

    // {"records":[{"id","record_key","type","fields"}...],"next"?} in arrival order.
    std::string listJson(long long after = 0, long long limit = PAGE);
    std::size_t count();
    // A bug report's form, kept as sent.
    bool putReport(const std::string& fieldsJson);
    // {"reports":[fields...],"ids":[...],"next"?} in arrival order.
    std::string reportsJson(long long after = 0, long long limit = PAGE);
    // Keeps the removal's user number and deletes that user's analytics records.
    bool removeUser(const std::string& userId);
    // {"removals":[user numbers...],"ids":[...],"next"?} in arrival order.
    std::string removalsJson(long long after = 0, long long limit = PAGE);

private:
    std::mutex _mutex;
    sqlite3* _db = nullptr;
};

} // namespace wsp::services
