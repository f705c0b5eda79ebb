/*
 * Lets other threads hand closures to the display thread: post appends under _mutex, and drain
 * runs the pollers and then the waiting batch, each call guarded by runGuarded.
 */
#include "platform/async/MainThreadQueue.h"

#include <algorithm>

namespace wsp {

void MainThreadQueue::post(Task task) {
    std::lock_guard lock(_mutex);
    _tasks.push_back(std::move(task));
}

bool MainThreadQueue::hasPending() const {
    std::lock_guard lock(_mutex);
    return !_tasks.empty();
}

void MainThreadQueue::runGuarded(const Task& task) {
    try {
        task();
    } catch (...) {
        // With no handler set the exception is dropped and the drain goes on.
        if (_onError) _onError(std::current_exception());
    }
}

std::size_t MainThreadQueue::drain() {
    // A poller may remove itself or add another: walk a copy of the ids.
    std::vector<PollerId> ids;
    ids.reserve(_pollers.size());
    for (const Poller& p : _pollers) ids.push_back(p.id);
    for (PollerId id : ids) {
        auto it = std::find_if(_pollers.begin(), _pollers.end(), [id](const Poller& p) { return p.id == id; });
        // An earlier poller in this drain may have removed this one; pollers added meanwhile wait
        // for the next drain.
        if (it == _pollers.end()) continue;
        Task fn = it->fn; // the poller may remove itself while it runs
        runGuarded(fn);
    }
    {
        std::lock_guard lock(_mutex);
        // Only the swap holds the lock, so a running task can call post without deadlock.
        _running.swap(_tasks);
    }
    std::vector<Task> batch = std::move(_running);
    _running.clear();
    for (const Task& task : batch) runGuarded(task);
    return batch.size();
}

MainThreadQueue::PollerId MainThreadQueue::addPoller(Task poller) {
    const PollerId id = _nextPoller++;
    // _pollers has no lock, so it belongs to the draining thread.
    _pollers.push_back({id, std::move(poller)});
    return id;
}

void MainThreadQueue::removePoller(PollerId id) {
    std::erase_if(_pollers, [id](const Poller& p) { return p.id == id; });
}

} // namespace wsp
