/*
 * Worker threads drain one queue under a shared mutex; enqueue makes new workers on demand, and
 * shutdown refuses further jobs, lets the queue run empty and joins the threads.
 */
#include "ElasticThreadPool.h"

namespace wsp::services {

void ElasticThreadPool::enqueue(std::function<void()> fn) {
    std::unique_lock lock(_mutex);
    if (_stopping) return;
    _jobs.push_back(std::move(fn));
    // A waiting job beyond the idle threads gets a thread of its own while there is room.
    if (_jobs.size() > _idle && _threads.size() < _max) {
        _threads.emplace_back([this] { work(); });
    } else {
        _ready.notify_one();
    }
}

void ElasticThreadPool::work() {
    std::unique_lock lock(_mutex);
    for (;;) {
        ++_idle;
        _ready.wait(lock, [this] { return _stopping || !_jobs.empty(); });
        --_idle;
        if (_jobs.empty()) return; // stopping, nothing left
        std::function<void()> job = std::move(_jobs.front());
        _jobs.pop_front();
        // Without releasing the lock, jobs would run one at a time and enqueue would block
        // meanwhile.
        lock.unlock();
        job();
        lock.lock();
    }
}

void ElasticThreadPool::shutdown() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(_mutex);
        if (_stopping && _threads.empty()) return;
        _stopping = true;
        // Taken out under the lock but joined outside it, since workers need the mutex to finish.
        threads.swap(_threads);
    }
    _ready.notify_all();
    for (std::thread& t : threads) t.join();
}

std::size_t ElasticThreadPool::threadCount() {
    std::lock_guard lock(_mutex);
    return _threads.size();
}

} // namespace wsp::services
