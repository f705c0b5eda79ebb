/*
 * Runs one request at a time on a libcurl easy handle and turns its outcome into events. load()
 * resets the redirect count and calls start(), which sets up the handle and gives it to the
 * client. During a poll libcurl feeds onData() and onProgress(), which only record; afterwards the
 * client calls reportProgress() and finish(), which dispatch. finish() either starts the next hop
 * or reports the end, and compares _session to notice a listener that closed or reloaded the
 * loader.
 */
#include "platform/net/UrlLoader.h"

#include <curl/curl.h>

#include <cctype>

#include "platform/net/HttpClient.h"

namespace wsp {

UrlLoader::UrlLoader(HttpClient& client) : _client(client) {}

UrlLoader::~UrlLoader() { close(); }

std::size_t UrlLoader::onData(char* data, std::size_t size, std::size_t count, void* self) {
    auto* loader = static_cast<UrlLoader*>(self);
    const std::size_t n = size * count;
    // With a cap of 100 and 90 bytes held, a block of 10 is kept and one of 11 is refused whole.
    if (loader->_maxBytes > 0 && loader->_body.size() + n > loader->_maxBytes) {
        loader->_tooLarge = true;
        return 0; // libcurl ends the transfer with a write error
    }
    loader->_body.insert(loader->_body.end(), data, data + n);
    return n;
}

// Runs inside libcurl's step, so it dispatches nothing; several calls in one step become a single
// event. A non-zero return makes libcurl abort the transfer.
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
        // A total that becomes known before any body byte has come raises no event.
        loader->_progressDue = now > 0;
    }
    return 0;
}

namespace {

// Scheme, lower-case host and port (the scheme's default when none is written); empty on an
// address that does not parse.
struct Origin {
    std::string scheme, host, port;
};

// A failure leaves host empty, which redirectAllowed() takes as a refusal.
Origin originOf(const std::string& url) {
    Origin o;
    CURLU* u = curl_url();
    if (u == nullptr) return o;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        auto part = [u](CURLUPart which, unsigned flags) {
            char* text = nullptr;
            std::string out;
            if (curl_url_get(u, which, &text, flags) == CURLUE_OK && text != nullptr) out = text;
            // The text belongs to the caller once curl_url_get() returns it; freeing null is
            // harmless.
            curl_free(text);
            return out;
        };
        o.scheme = part(CURLUPART_SCHEME, 0);
        o.host = part(CURLUPART_HOST, 0);
        // An https address gives "443" whether or not the port is written, so both spellings
        // compare equal.
        o.port = part(CURLUPART_PORT, CURLU_DEFAULT_PORT);
        for (char& c : o.scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (char& c : o.host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    curl_url_cleanup(u);
    return o;
}

} // namespace

bool UrlLoader::redirectAllowed(const std::string& from, const std::string& to) {
    const Origin a = originOf(from), b = originOf(to);
    // Testing a.host for emptiness is enough, since b.host must equal it.
    if (a.host.empty() || a.host != b.host) return false;
    if (a.scheme == b.scheme) return (a.scheme == "http" || a.scheme == "https") && a.port == b.port;
    // Ports are not compared on this upgrade, as the defaults differ anyway (80 and 443). From
    // https to http the result is false.
    return a.scheme == "http" && b.scheme == "https";
}

void UrlLoader::load(const UrlRequest& request) {
    close();
    // Reset here and not in start(), which also runs for each hop and would otherwise never reach
    // the limit.
    _redirects = 0;
    start(request);
}

void UrlLoader::start(const UrlRequest& request) {
    // Kept so that finish() can derive the next hop from it.
    _request = request;
    _body.clear();
    _status = 0;
    _loaded = _total = 0;
    _progressDue = false;
    _maxBytes = request.maxBytes > 0 ? request.maxBytes : DEFAULT_MAX_BYTES;
    _tooLarge = false;
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        // Dispatched from within load() itself, so a listener must already be attached to hear it.
        // _easy stays null and isLoading() is false.
        dispatchEventWith(IO_ERROR, false,
                          Value::object({{"errorID", STREAM_ERROR}, {"kind", "network"}, {"status", 0},
                                         {"text", "cannot start a request"}}));
        return;
    }
    _easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are looked at here, hop by hop (finish).
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals, which would act on the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &UrlLoader::onData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    // libcurl leaves the progress callback off unless this is cleared.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &UrlLoader::onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    if (request.timeoutSeconds > 0) {
        // libcurl takes whole milliseconds: 1.5 seconds becomes 1500.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
    }
    if (request.method == UrlRequest::Method::Post) {
        // libcurl does not copy POSTFIELDS, so the encoded body lives in a member for as long as
        // the handle may send it.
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
    // Advanced even when nothing is loading: finish() has already released the handle when its
    // listeners run, and their close() must still be noticed.
    ++_session;
    if (_easy == nullptr) return;
    // The handle leaves the multi handle before it is cleaned up, and the header list is freed
    // last because the handle refers to it.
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
    const auto code = static_cast<CURLcode>(curlCode);
    std::string location;
    if (code == CURLE_OK && (_status == 301 || _status == 302 || _status == 303 || _status == 307 || _status == 308)) {
        char* next = nullptr;
        // libcurl gives the target as an absolute address, also for a relative Location. The
        // string belongs to the handle, so it is copied before close(). Without a target, a 3xx
        // falls through and ends as "complete".
        if (curl_easy_getinfo(static_cast<CURL*>(_easy), CURLINFO_REDIRECT_URL, &next) == CURLE_OK && next != nullptr) {
            location = next;
        }
    }
    // Closing before any dispatch lets a listener call load() at once. The session is read
    // afterwards, because this close() advances it too.
    close();
    const unsigned session = _session;
    if (!location.empty()) {
        // Counts 0 to 4 pass, so the sixth redirect in a row is refused.
        if (_redirects < MAX_REDIRECTS && redirectAllowed(_request.url, location)) {
            ++_redirects;
            // A copy carries the time-out and size cap to the next hop; 307 and 308 also keep the
            // method and form.
            UrlRequest next = _request;
            next.url = location;
            if (_status != 307 && _status != 308) {
                next.method = UrlRequest::Method::Get;
                next.form.clear();
            }
            start(next);
            return;
        }
        dispatchEventWith(HTTP_STATUS, false, Value::object({{"status", _status}}));
        if (_session != session) return;
        dispatchEventWith(IO_ERROR, false,
                          Value::object({{"errorID", STREAM_ERROR}, {"kind", "redirect"}, {"status", _status},
                                         {"text", "a redirect to " + location + " is not followed"}}));
        return;
    }
    const std::string text = curl_easy_strerror(code);
    // The status is 0 when no answer came, and then no "httpStatus" is sent.
    if (_status != 0) {
        dispatchEventWith(HTTP_STATUS, false, Value::object({{"status", _status}}));
        if (_session != session) return; // a listener closed it or started another request
    }
    // Must come before the switch: libcurl reports these stops as a write error or a callback
    // abort, which the default case would call "network".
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
        // A 204 completes, while a 404 becomes an "io" error although libcurl itself succeeded.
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
