/*
 * Runs posted jobs on one thread: post and the destructor wake run, which takes jobs from the
 * front until it is stopping and the deque is empty.
 */
#include "platform/async/SerialWorker.h"

namespace wsp {

SerialWorker::SerialWorker() : _thread([this] { run(); }) {}

SerialWorker::~SerialWorker() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _thread.join();
}

void SerialWorker::post(Job job) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
}

void SerialWorker::waitIdle() {
    std::unique_lock lock(_mutex);
    // A running job has already left the deque, so _busy has to be checked too.
    _idle.wait(lock, [this] { return _jobs.empty() && !_busy; });
}

void SerialWorker::run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
        // Testing _jobs rather than _stopping lets jobs left at shutdown still run.
        if (_jobs.empty()) return; // stopping with nothing left
        Job job = std::move(_jobs.front());
        _jobs.pop_front();
        _busy = true;
        lock.unlock();
        try {
            job();
        } catch (...) {
            // A job reports its own failures; one that throws must not take the thread down.
        }
        // Frees the job's captures outside the lock and before idle is reported.
        job = nullptr;
        lock.lock();
        _busy = false;
        if (_jobs.empty()) _idle.notify_all();
    }
}

} // namespace wsp
