#pragma once

#include <map>

#include "platform/async/MainThreadQueue.h"

namespace wsp {

class UrlLoader;

// The one libcurl multi handle of the application. It polls once a frame from the main-thread
// queue without blocking (the transfers and name look-ups run inside libcurl), so loaders report
// on the display thread. Only http and https are spoken, also across redirects, and HTTPS peers
// are verified against the system's certificates.
class HttpClient {
public:
    explicit HttpClient(MainThreadQueue& queue);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // One non-blocking step of every transfer; the queue calls it each drain.
    void poll();
    std::size_t activeCount() const { return _loaders.size(); }

private:
    friend class UrlLoader;
    void add(void* easy, UrlLoader* loader);
    void remove(void* easy);

    MainThreadQueue& _queue;
    MainThreadQueue::PollerId _poller = 0;
    void* _multi = nullptr;
    std::map<void*, UrlLoader*> _loaders;
    bool _polling = false;
};

} // namespace wsp
