#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"
#include "platform/net/UrlRequest.h"

namespace wsp {

class HttpClient;

// Loads one URL at a time through the HTTP client, as text or as bytes.
// Events: "progress" {bytesLoaded, bytesTotal} while data arrive (bytesTotal 0 when unknown),
// "httpStatus" {status} once the answer's status is known, then exactly one of
// - "complete": a status below 400; the body is in text() or bytes();
// - "ioError" {errorID 2032, kind, status, text}: kind "io" for an error status (400 and up),
//   "network" when no answer came (refused, unreachable, reset, timed out), "size" when the
//   answer was longer than the request's maxBytes (DEFAULT_MAX_BYTES when it sets none),
//   "redirect" {status: the 3xx} for a redirect that is not followed;
// - "securityError" {errorID 2048, kind "security", text}: a certificate that does not verify
//   or a scheme other than http and https.
// Redirects are followed (at most MAX_REDIRECTS) only on the same host and port, or from http to
// https on the same host: a service's answer cannot send the request, and what it carries, to
// another machine or out of https. A 301, 302 or 303 turns a POST into a GET, as browsers do.
// close() abandons the request: nothing more is sent, also when called from a listener. So does
// destroying the loader, though not from inside one of its own listeners.
class UrlLoader : public EventDispatcher {
public:
    enum class DataFormat { Text, Binary };

    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* PROGRESS = "progress";
    static constexpr const char* HTTP_STATUS = "httpStatus";
    static constexpr const char* IO_ERROR = "ioError";
    static constexpr const char* SECURITY_ERROR = "securityError";
    static constexpr int STREAM_ERROR = 2032;
    static constexpr int SECURITY_SANDBOX_ERROR = 2048;
    static constexpr std::size_t DEFAULT_MAX_BYTES = 16u * 1024 * 1024;
    static constexpr int MAX_REDIRECTS = 5;

    explicit UrlLoader(HttpClient& client);
    ~UrlLoader() override;

    DataFormat dataFormat = DataFormat::Text;

    // Abandons a request still running, then starts this one.
    void load(const UrlRequest& request);
    void close();

    bool isLoading() const { return _easy != nullptr; }
    // Whether a redirect from one address to the other may be followed.
    static bool redirectAllowed(const std::string& from, const std::string& to);
    int status() const { return _status; }
    std::string text() const { return std::string(_body.begin(), _body.end()); }
    const std::vector<std::uint8_t>& bytes() const { return _body; }

private:
    friend class HttpClient;
    static std::size_t onData(char* data, std::size_t size, std::size_t count, void* self);
    static int onProgress(void* self, long long total, long long now, long long, long long);
    // Called by the client after a poll step, outside libcurl's callbacks.
    void reportProgress();
    void finish(int curlCode);
    void start(const UrlRequest& request);

    HttpClient& _client;
    void* _easy = nullptr;
    void* _headers = nullptr;
    std::string _postBody;
    std::vector<std::uint8_t> _body;
    int _status = 0;
    long long _loaded = 0;
    long long _total = 0;
    bool _progressDue = false;
    std::size_t _maxBytes = 0;
    bool _tooLarge = false;
    UrlRequest _request;
    int _redirects = 0;
    unsigned _session = 0; // advanced by close(), so a listener's close ends the reports
};

} // namespace wsp
