/*
 * Executes one SQL text with named parameters on the connection's worker. The job prepares the
 * text, binds the parameters, steps through the rows and collects them as objects, and the first
 * failure ends it with an error value. The outcome is then posted to the main-thread queue, where
 * the statement's state changes and its event is sent, provided the statement still exists.
 */
#include "platform/sql/SqlStatement.h"

#include <sqlite3.h>

#include <cmath>

#include "platform/sql/SqlConnection.h"

namespace wsp {

namespace {

Value sqlError(int code, std::string message, std::string details) {
    return Value::object({{"errorID", code}, {"message", std::move(message)}, {"details", std::move(details)}});
}

// Binds one parameter; an error value when it cannot be bound.
Value bind(sqlite3* db, sqlite3_stmt* stmt, const std::string& name, const Value& v) {
    // The name is matched with its prefix, as in ":id"; index 0 means the text has no such
    // parameter.
    const int index = sqlite3_bind_parameter_index(stmt, name.c_str());
    if (index == 0) return sqlError(SQLITE_RANGE, "no parameter " + name + " in the statement", "");
    int rc = SQLITE_OK;
    switch (v.type()) {
    case Value::Type::Null: rc = sqlite3_bind_null(stmt, index); break;
    case Value::Type::Bool: rc = sqlite3_bind_int(stmt, index, v.asBool() ? 1 : 0); break;
    case Value::Type::Number: {
        const double d = v.asNumber();
        // Whole numbers are bound as integers: 3.0 becomes 3, while 2.5 stays a double. Below
        // 9.0e15 a double still holds every whole number exactly; larger values, infinities and
        // NaN go the double way.
        if (std::trunc(d) == d && std::fabs(d) < 9.0e15) {
            rc = sqlite3_bind_int64(stmt, index, static_cast<sqlite3_int64>(d));
        } else {
            rc = sqlite3_bind_double(stmt, index, d);
        }
        break;
    }
    case Value::Type::String:
        // The length is passed in bytes, so a zero byte does not end the text. SQLITE_TRANSIENT
        // makes SQLite take its own copy.
        rc = sqlite3_bind_text(stmt, index, v.asString().data(), static_cast<int>(v.asString().size()),
                               SQLITE_TRANSIENT);
        break;
    default: return sqlError(SQLITE_MISMATCH, "parameter " + name + " is not a number, text, boolean or null", "");
    }
    if (rc != SQLITE_OK) return sqlError(rc, "cannot bind " + name, sqlite3_errmsg(db));
    return {};
}

Value column(sqlite3_stmt* stmt, int i) {
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER: return Value(static_cast<double>(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT: return Value(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        // Text and blobs are both read as raw bytes. The pointer is null for an empty blob, hence
        // the fallback, and the size is asked for after the pointer, once any conversion is done.
        const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt, i));
        return Value(std::string(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, i))));
    }
    default: return {};
    }
}

} // namespace

SqlStatement::SqlStatement(SqlConnection& connection) : _connection(connection) {}

SqlStatement::~SqlStatement() { _alive.reset(); }

void SqlStatement::execute() {
    _executing = true;
    std::weak_ptr<int> alive = _alive;
    MainThreadQueue& queue = _connection.queue();
    // Text and parameters are copied here, so changing them after execute() does not affect this
    // run. The worker uses the captured queue and leaves the statement's members alone, since the
    // statement may be gone by then.
    _connection.submit([this, alive, &queue, text = text, params = parameters](void* handle) {
        auto* db = static_cast<sqlite3*>(handle);
        Value error, result;
        sqlite3_stmt* stmt = nullptr;
        if (db == nullptr) {
            error = sqlError(SQLITE_MISUSE, "the database is not open", "");
        } else if (const int rc = sqlite3_prepare_v2(db, text.c_str(), static_cast<int>(text.size()), &stmt, nullptr);
                   rc != SQLITE_OK || stmt == nullptr) {
            // Text holding only blanks or comments prepares without error but yields no statement,
            // so it gets its own code and details.
            error = sqlError(rc == SQLITE_OK ? SQLITE_MISUSE : sqlite3_extended_errcode(db), "cannot prepare the statement",
                             rc == SQLITE_OK ? "empty statement" : sqlite3_errmsg(db));
        } else {
            for (const auto& [name, value] : params) {
                // The first parameter that fails stops the binding, and the step loop below is
                // then skipped.
                error = bind(db, stmt, name, value);
                if (!error.isNull()) break;
            }
            Value rows = Value::array();
            while (error.isNull()) {
                const int rc = sqlite3_step(stmt);
                if (rc == SQLITE_DONE) break;
                if (rc != SQLITE_ROW) {
                    error = sqlError(sqlite3_extended_errcode(db), "statement failed", sqlite3_errmsg(db));
                    break;
                }
                Value row = Value::object();
                const int n = sqlite3_column_count(stmt);
                for (int i = 0; i < n; ++i) row.set(sqlite3_column_name(stmt, i), column(stmt, i));
                rows.push(std::move(row));
            }
            if (error.isNull()) {
                // Both counters belong to the connection, not the statement; they are read in the
                // same job, before another statement can run on the worker.
                result = Value::object({{"data", std::move(rows)},
                                        {"rowsAffected", sqlite3_changes(db)},
                                        {"lastInsertRowID", static_cast<double>(sqlite3_last_insert_rowid(db))}});
            }
        }
        // Comes after the error messages have been copied; for a null statement it does nothing.
        sqlite3_finalize(stmt);
        queue.post([this, alive, error = std::move(error), result = std::move(result)] {
            if (alive.expired()) return;
            // Cleared before the event is sent, so a listener can execute the statement again.
            _executing = false;
            if (error.isNull()) {
                // Stored before the event, so getResult() already matches in a listener; an error
                // leaves the earlier result in place.
                _result = result;
                dispatchEventWith(RESULT, false, result);
            } else {
                dispatchEventWith(ERROR, false, error);
            }
        });
    });
}

} // namespace wsp
