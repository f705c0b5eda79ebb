#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/async/MainThreadQueue.h"
#include "platform/async/SerialWorker.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

// A local SQLite database worked on a background thread. Opening and every statement are jobs of
// one serial worker, so statements run in the order they were executed and their "result" and
// "error" events come back in that order.
// Events: "open" once the file is open (created when absent), "error" {errorID, message,
// details} when it cannot be, "close" after close().
class SqlConnection : public EventDispatcher {
public:
    static constexpr const char* OPEN = "open";
    static constexpr const char* ERROR = "error";
    static constexpr const char* CLOSE = "close";

    explicit SqlConnection(MainThreadQueue& queue);
    ~SqlConnection() override;

    void openAsync(const std::filesystem::path& file);
    void close();
    bool connected() const { return _connected; }

private:
    friend class SqlStatement;
    struct Db;
    // Runs `job` on the worker with the open database (null when none).
    void submit(std::function<void(void* db)> job);
    MainThreadQueue& queue() { return _queue; }

    MainThreadQueue& _queue;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    std::shared_ptr<Db> _db;
    std::unique_ptr<SerialWorker> _worker;
    bool _connected = false;
};

} // namespace wsp
