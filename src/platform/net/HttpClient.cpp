/*
 * Steps the application's HTTP transfers on one libcurl multi handle from a main-thread poller.
 * Loaders enter through add() and leave through remove(), which keep the map and the multi handle
 * in step. poll() first lets libcurl work and collects what has finished, and only then calls the
 * loaders, so their listeners run outside libcurl.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <utility>
#include <vector>

#include "platform/net/UrlLoader.h"

namespace wsp {

HttpClient::HttpClient(MainThreadQueue& queue) : _queue(queue) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    _multi = curl_multi_init();
    _poller = _queue.addPoller([this] { poll(); });
}

HttpClient::~HttpClient() {
    _queue.removePoller(_poller);
    // Loaders outliving the client would hold dead handles: abandon them first.
    while (!_loaders.empty()) _loaders.begin()->second->close();
    // Each close() above went through remove(), so no easy handle is still attached here.
    curl_multi_cleanup(static_cast<CURLM*>(_multi));
    curl_global_cleanup();
}

void HttpClient::add(void* easy, UrlLoader* loader) {
    _loaders[easy] = loader;
    curl_multi_add_handle(static_cast<CURLM*>(_multi), static_cast<CURL*>(easy));
}

void HttpClient::remove(void* easy) {
    curl_multi_remove_handle(static_cast<CURLM*>(_multi), static_cast<CURL*>(easy));
    _loaders.erase(easy);
}

void HttpClient::poll() {
    if (_loaders.empty() || _polling) return;
    _polling = true;
    int running = 0;
    curl_multi_perform(static_cast<CURLM*>(_multi), &running);
    // Results are copied out first, because libcurl's message does not outlive the removal of its
    // handle.
    std::vector<std::pair<void*, int>> done;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(static_cast<CURLM*>(_multi), &left)) {
        if (msg->msg == CURLMSG_DONE) done.emplace_back(msg->easy_handle, static_cast<int>(msg->data.result));
    }
    _polling = false;
    // Listeners may close or destroy any loader: look each one up again before calling it.
    std::vector<void*> handles;
    // Only keys are kept: a listener that closes a loader erases its map entry.
    for (const auto& [easy, loader] : _loaders) handles.push_back(easy);
    for (void* easy : handles) {
        auto it = _loaders.find(easy);
        if (it != _loaders.end()) it->second->reportProgress();
    }
    for (const auto& [easy, code] : done) {
        auto it = _loaders.find(easy);
        if (it != _loaders.end()) it->second->finish(code);
    }
}

} // namespace wsp
