#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <httplib.h>

namespace wsp::services {

// The server's connections run here: a thread per connection being served, made when every
// thread is busy, up to `maxThreads`; past that, connections wait their turn. The fixed pool of
// the HTTP library has as many threads as cores, so that many slow clients (a header line every
// few seconds keeps each read within its time-out) made every service unreachable; here a few
// dozen of them leave the others served. Threads stay once made, idle ones waiting for work.
class ElasticThreadPool : public httplib::TaskQueue {
public:
    static constexpr std::size_t MAX_THREADS = 256;

    explicit ElasticThreadPool(std::size_t maxThreads = MAX_THREADS) : _max(maxThreads == 0 ? 1 : maxThreads) {}
    ~ElasticThreadPool() override { shutdown(); }
    ElasticThreadPool(const ElasticThreadPool&) = delete;
    ElasticThreadPool& operator=(const ElasticThreadPool&) = delete;

    void enqueue(std::function<void()> fn) override;
    // Runs what is queued, then ends every thread.
    void shutdown() override;
    std::size_t threadCount();

private:
    void work();

    std::mutex _mutex;
    std::condition_variable _ready;
    std::deque<std::function<void()>> _jobs;
    std::vector<std::thread> _threads;
    std::size_t _idle = 0;
    std::size_t _max;
    bool _stopping = false;
};

} // namespace wsp::services
