#include "platform/net/UrlLoader.h"

#include <curl/curl.h>

#include "platform/net/HttpClient.h"

namespace wsp {

UrlLoader::UrlLoader(HttpClient& client) : _client(client) {}

UrlLoader::~UrlLoader() { close(); }

std::size_t UrlLoader::onData(char* data, std::size_t size, std::size_t count, void* self) {
    auto* loader = static_cast<UrlLoader*>(self);
    const std::size_t n = size * count;
    if (loader->_maxBytes > 0 && loader->_body.size() + n > loader->_maxBytes) {
        loader->_tooLarge = true;
        return 0; // libcurl ends the transfer with a write error
    }
    loader->_body.insert(loader->_body.end(), data, data + n);
    return n;
}

int UrlLoader::onProgress(void* self, long long total, long long now, long long, long long) {
    auto* loader = static_cast<UrlLoader*>(self);
    if (loader->_maxBytes > 0 && total > 0 && static_cast<unsigned long long>(total) > loader->_maxBytes) {
        // The announced length alone is too much: stop before the body comes.
        loader->_tooLarge = true;
        return 1;
    }
    if (now != loader->_loaded || total != loader->_total) {
        loader->_loaded = now;
        loader->_total = total;
        loader->_progressDue = now > 0;
    }
    return 0;
}

void UrlLoader::load(const UrlRequest& request) {
    close();
    _body.clear();
    _status = 0;
    _loaded = _total = 0;
    _progressDue = false;
    _maxBytes = request.maxBytes;
    _tooLarge = false;
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        dispatchEventWith(IO_ERROR, false,
                          Value::object({{"errorID", STREAM_ERROR}, {"kind", "network"}, {"status", 0},
                                         {"text", "cannot start a request"}}));
        return;
    }
    _easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &UrlLoader::onData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &UrlLoader::onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    if (request.timeoutSeconds > 0) {
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
    }
    if (request.method == UrlRequest::Method::Post) {
        _postBody = UrlRequest::encodeForm(request.form);
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(_postBody.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, _postBody.c_str());
        auto* headers = curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded");
        _headers = headers;
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    }
    _client.add(easy, this);
}

void UrlLoader::close() {
    ++_session;
    if (_easy == nullptr) return;
    _client.remove(_easy);
    curl_easy_cleanup(static_cast<CURL*>(_easy));
    _easy = nullptr;
    curl_slist_free_all(static_cast<curl_slist*>(_headers));
    _headers = nullptr;
}

void UrlLoader::reportProgress() {
    if (!_progressDue) return;
    _progressDue = false;
    dispatchEventWith(PROGRESS, false, Value::object({{"bytesLoaded", _loaded}, {"bytesTotal", _total}}));
}

void UrlLoader::finish(int curlCode) {
    long status = 0;
    curl_easy_getinfo(static_cast<CURL*>(_easy), CURLINFO_RESPONSE_CODE, &status);
    _status = static_cast<int>(status);
    close();
    const unsigned session = _session;
    const auto code = static_cast<CURLcode>(curlCode);
    const std::string text = curl_easy_strerror(code);
    if (_status != 0) {
        dispatchEventWith(HTTP_STATUS, false, Value::object({{"status", _status}}));
        if (_session != session) return; // a listener closed it or started another request
    }
    if (_tooLarge) {
        _body.clear();
        _body.shrink_to_fit();
        dispatchEventWith(IO_ERROR, false,
                          Value::object({{"errorID", STREAM_ERROR}, {"kind", "size"}, {"status", _status},
                                         {"text", "the answer is longer than " + std::to_string(_maxBytes) + " bytes"}}));
        return;
    }
    switch (code) {
    case CURLE_OK:
        if (_status < 400) {
            dispatchEventWith(COMPLETE);
        } else {
            dispatchEventWith(IO_ERROR, false,
                              Value::object({{"errorID", STREAM_ERROR}, {"kind", "io"}, {"status", _status},
                                             {"text", "HTTP status " + std::to_string(_status)}}));
        }
        return;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_UNSUPPORTED_PROTOCOL:
        dispatchEventWith(SECURITY_ERROR, false,
                          Value::object({{"errorID", SECURITY_SANDBOX_ERROR}, {"kind", "security"}, {"text", text}}));
        return;
    default:
        dispatchEventWith(IO_ERROR, false,
                          Value::object({{"errorID", STREAM_ERROR}, {"kind", "network"}, {"status", _status},
                                         {"text", text}}));
        return;
    }
}

} // namespace wsp
