/*
 * Gives the send-queue tests a complete sender in a scratch folder, with two helpers that look at
 * its results from outside. QueueWorld builds the sender, drains its main-thread queue and
 * collects what it reports as stored and posted. decodeForm reads a posted body back, and
 * storedRows reads the database file through a connection of its own. Replacing the sender with
 * make() keeps the folder, which is how a test plays a later run.
 */
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Scheduler.h"
#include "platform/async/MainThreadQueue.h"
#include "platform/net/HttpClient.h"
#include "platform/testsupport/Drain.h"
#include "services/statistics/SQLLitePreprocessorStatisticsSender.h"

namespace wsp::test {

// A URL-encoded form as name -> value.
inline std::map<std::string, std::string> decodeForm(const std::string& body) {
    std::map<std::string, std::string> out;
    auto decode = [](const std::string& s) {
        std::string r;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '+') {
                r += ' ';
            } else if (s[i] == '%' && i + 2 < s.size()) {
                r += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                r += s[i];
            }
        }
        return r;
    };
    std::size_t start = 0;
    while (start < body.size()) {
        std::size_t amp = body.find('&', start);
        if (amp == std::string::npos) amp = body.size();
        // The body is split before it is decoded, so an encoded "&" or "=" inside a value does not
        // cut it. A name without "=" gets an empty value, and a repeated name keeps its last one.
        const std::string pair = body.substr(start, amp - start);
        const std::size_t eq = pair.find('=');
        out[decode(pair.substr(0, eq))] = eq == std::string::npos ? "" : decode(pair.substr(eq + 1));
        start = amp + 1;
    }
    return out;
}

// The rows of "queue" in a database file, read directly: (type, json) in id order.
inline std::vector<std::pair<std::string, std::string>> storedRows(const std::filesystem::path& file) {
    std::vector<std::pair<std::string, std::string>> rows;
    sqlite3* db = nullptr;
    // Opening read-only keeps a missing file from being created by the look at it. SQLite can hand
    // out a handle even when opening fails, so it is closed on that path too.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT type, json FROM queue ORDER BY id", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            // The text pointers last only until the next step, so they are copied into strings
            // here.
            rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                              reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        }
    }
    // The statement must go before the connection, which would otherwise refuse to close. A null
    // statement does nothing here.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

// A sender over a scratch folder, its own main-thread queue and HTTP client, and a scheduler the
// test advances by hand (the 2000 s retry).
struct QueueWorld {
    using Sender = SQLLitePreprocessorStatisticsSender;

    std::unique_ptr<Sender>& make(const std::string& url, bool allowed = true, std::int64_t maxRows = Sender::MAX_ROWS,
                                  double postTimeout = Sender::POST_TIMEOUT) {
        // The old sender is gone before the new one opens the same file. The lists of stored and
        // posted records are not cleared, so they count across runs, and the key numbers go on as
        // well.
        sender.reset();
        Sender::Services s;
        s.queue = &queue;
        s.scheduler = &scheduler;
        s.http = &http;
        s.storage = folder.path();
        s.guid = [this] { return "key-" + std::to_string(++keys); };
        s.stored = [this](const std::string&, const Value& r) { stored.push_back(r); };
        s.posted = [this](const std::string&, const Value& r) { posted.push_back(r); };
        s.maxRows = maxRows;
        s.postTimeout = postTimeout;
        sender = std::make_unique<Sender>(url, std::move(s), allowed);
        return sender;
    }
    // The limit is real time for the worker and the network. The scheduler's time moves only when
    // a test advances it.
    bool until(const std::function<bool()>& done, int ms = 5000) {
        return testing::drainUntil(queue, done, std::chrono::milliseconds(ms));
    }
    bool ready() { return until([&] { return sender->lookingGood(); }); }
    bool idle() { return until([&] { return sender->lookingGood() && !sender->isBusy(); }); }
    std::filesystem::path db() const { return folder.path() / Sender::FILE_NAME; }

    testing::TempFolder folder;
    MainThreadQueue queue;
    HttpClient http{queue};
    Scheduler scheduler;
    // It comes after the queue, the HTTP client and the scheduler, so it is destroyed before the
    // objects it points to.
    std::unique_ptr<Sender> sender;
    std::vector<Value> stored, posted;
    int keys = 0;
};

} // namespace wsp::test
