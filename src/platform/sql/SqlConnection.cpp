/*
 * Runs a SQLite database on a serial worker and reports back through the main-thread queue.
 * Opening, submitted jobs and closing share that worker, so they run in call order. Events posted
 * to the queue check a weak token before they touch the connection.
 */
#include "platform/sql/SqlConnection.h"

#include <sqlite3.h>

namespace wsp {

// Held by the connection and its queued jobs; the handle closes when the last reference goes.
struct SqlConnection::Db {
    sqlite3* handle = nullptr;
    ~Db() {
        if (handle != nullptr) sqlite3_close_v2(handle);
    }
};

SqlConnection::SqlConnection(MainThreadQueue& queue) : _queue(queue) {}

SqlConnection::~SqlConnection() {
    // Expires first, so events still queued or posted while the worker finishes are dropped.
    _alive.reset();
    _worker.reset(); // runs what is queued, then the database closes with the last reference
}

void SqlConnection::openAsync(const std::filesystem::path& file) {
    if (!_worker) _worker = std::make_unique<SerialWorker>();
    _db = std::make_shared<Db>();
    auto db = _db;
    std::weak_ptr<int> alive = _alive;
    _worker->post([this, db, file, alive] {
        const int rc = sqlite3_open_v2(file.c_str(), &db->handle,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        Value error;
        if (rc != SQLITE_OK) {
            error = Value::object({{"errorID", rc},
                                   {"message", "cannot open the database"},
                                   {"details", db->handle ? sqlite3_errmsg(db->handle) : sqlite3_errstr(rc)}});
            // SQLite can leave a handle even when opening fails; it is closed only after its
            // message was read. Null tells later jobs there is no database.
            sqlite3_close_v2(db->handle);
            db->handle = nullptr;
        } else {
            sqlite3_extended_result_codes(db->handle, 1);
        }
        _queue.post([this, alive, error] {
            if (alive.expired()) return;
            _connected = error.isNull();
            if (_connected) {
                dispatchEventWith(OPEN);
            } else {
                dispatchEventWith(ERROR, false, error);
            }
        });
    });
}

void SqlConnection::submit(std::function<void(void* db)> job) {
    if (!_worker) _worker = std::make_unique<SerialWorker>();
    auto db = _db;
    // The handle is read when the job runs, after an open queued earlier has set it.
    _worker->post([db, job = std::move(job)] { job(db ? db->handle : nullptr); });
}

void SqlConnection::close() {
    // Jobs submitted from here on get null; those already queued keep their reference.
    auto db = std::move(_db);
    _connected = false;
    if (!_worker) return;
    std::weak_ptr<int> alive = _alive;
    _worker->post([this, db, alive]() mutable {
        db.reset();
        _queue.post([this, alive] {
            if (!alive.expired()) dispatchEventWith(CLOSE);
        });
    });
}

} // namespace wsp
