#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace wsp {

// One background thread that runs jobs one at a time in posting order: the order a service's
// callers rely on (writes of one stream, statements of one database) is the order of the jobs.
// The destructor finishes every job already posted before it joins, so a write handed over just
// before shutdown still reaches the disk.
class SerialWorker {
public:
    using Job = std::function<void()>;

    SerialWorker();
    ~SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    void post(Job job);
    // Blocks until every job posted so far has run. For shutdown paths and tests.
    void waitIdle();

private:
    void run();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<Job> _jobs;
    bool _busy = false;
    bool _stopping = false;
    std::thread _thread;
};

} // namespace wsp
