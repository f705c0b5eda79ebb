/*
 * Plays back scripted HTTP answers over real loopback sockets and records the requests that
 * arrive. The constructor opens a port and starts the acceptor thread, which hands each connection
 * to a thread that reads one request, looks up the answer for its path, sends it and closes. The
 * answers and the request log are shared with the test under one mutex, while an atomic flag
 * polled by the waiting loops ends them early. An answer must be registered before its request has
 * been read, because the lookup happens once per request.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace wsp::testing {

// A tiny HTTP/1.1 server on 127.0.0.1 for tests: scripted answers by path, slow answers and a
// peer that never answers. Every connection runs on its own thread; stopping (or destroying) the
// server ends them all, so no test can hang on it.
class LocalHttpServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        int delayMs = 0;        // wait before answering
        bool neverAnswer = false;
        // Negative sends the whole body and 0 sends the headers alone. With a 10-byte body and 4
        // here, the client is promised 10 bytes and gets 4.
        int truncateAt = -1;            // send only this many body bytes; the length still says all
        bool hangAfterTruncate = false; // then keep the connection open without sending more
        int trickleMs = 0;              // send the body a byte at a time, this long apart
        std::string location = {};      // a Location header (redirects)
    };
    struct Request {
        std::string method, path, body, contentType;
    };

    LocalHttpServer() {
        _listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so test processes running side by side do not
        // collide; getsockname below reads back the choice.
        addr.sin_port = 0;
        ::bind(_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(_listen, 16);
        socklen_t len = sizeof addr;
        ::getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        // Started last, when the socket is already listening and the port is known, because the
        // loop polls that socket at once.
        _acceptor = std::thread([this] { acceptLoop(); });
    }
    ~LocalHttpServer() { stop(); }

    // Replaces an earlier answer for the same path. A request already being served keeps the copy
    // it took.
    void answer(const std::string& path, Answer a) {
        std::lock_guard lock(_mutex);
        _answers[path] = std::move(a);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
    int port() const { return _port; }
    void clearRequests() {
        std::lock_guard lock(_mutex);
        _requests.clear();
    }
    std::vector<Request> requests() {
        std::lock_guard lock(_mutex);
        return _requests;
    }
    void stop() {
        // Lets the destructor run after an explicit stop without joining the threads twice.
        if (_stopping.exchange(true)) return;
        // The acceptor goes first: it alone adds to the connection list, so after this join the
        // list can be walked without a lock. The listening socket is closed only when nothing
        // polls it any more.
        _acceptor.join();
        for (auto& t : _connections) t.join();
        ::close(_listen);
    }

private:
    // Waits in slices of 20 ms so that a stop is noticed soon; false means only that the server is
    // stopping. A peer that hung up also counts as readable, and recv then reports it.
    bool waitReadable(int fd) {
        while (!_stopping) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0) return true;
        }
        return false;
    }
    void acceptLoop() {
        while (waitReadable(_listen)) {
            const int fd = ::accept(_listen, nullptr, nullptr);
            if (fd >= 0) _connections.emplace_back([this, fd] { serve(fd); });
        }
    }
    void serve(int fd) {
        std::string in;
        char buf[4096];
        std::size_t headerEnd = std::string::npos;
        std::size_t need = 0;
        // Reads until the blank line is found, then until the body is complete. With headers
        // ending at 50 and a Content-Length of 5, it goes on to 50 + 4 + 5 = 59 bytes, the 4 being
        // the blank line's separator.
        while (headerEnd == std::string::npos || in.size() < headerEnd + 4 + need) {
            if (!waitReadable(fd)) return (void)::close(fd);
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            // Zero means the peer closed and a negative value is an error; either way the partial
            // request is not recorded.
            if (n <= 0) return (void)::close(fd);
            in.append(buf, static_cast<std::size_t>(n));
            if (headerEnd == std::string::npos && (headerEnd = in.find("\r\n\r\n")) != std::string::npos) {
                need = header(in.substr(0, headerEnd), "content-length").empty()
                           ? 0
                           : std::stoul(header(in.substr(0, headerEnd), "content-length"));
            }
        }
        Request r;
        const std::string head = in.substr(0, headerEnd);
        r.method = head.substr(0, head.find(' '));
        // For "GET /a HTTP/1.1" the path starts at 4 and ends before the space at 6, giving "/a".
        // A query string stays in the path, so an answer has to be registered with it.
        const std::size_t p0 = head.find(' ') + 1;
        r.path = head.substr(p0, head.find(' ', p0) - p0);
        r.body = in.substr(headerEnd + 4, need);
        r.contentType = header(head, "content-type");
        Answer a;
        {
            std::lock_guard lock(_mutex);
            // Recorded before the delay, so a test can see a request whose answer is still
            // pending.
            _requests.push_back(r);
            auto it = _answers.find(r.path);
            // Copied out under the lock, so a long wait below does not block other connections or
            // the test.
            a = it != _answers.end() ? it->second : Answer{404, "not found", 0, false};
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(a.delayMs);
        while (!_stopping && (a.neverAnswer || std::chrono::steady_clock::now() < until)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (!_stopping) {
            const std::string body =
                a.truncateAt >= 0 ? a.body.substr(0, static_cast<std::size_t>(a.truncateAt)) : a.body;
            // The length is that of the full body even when less is sent; this is how a truncated
            // transfer is imitated.
            const std::string out = "HTTP/1.1 " + std::to_string(a.status) + " X\r\nContent-Length: " +
                                    std::to_string(a.body.size()) + "\r\nConnection: close\r\n" +
                                    (a.location.empty() ? std::string() : "Location: " + a.location + "\r\n") + "\r\n" + body;
            if (a.trickleMs > 0) {
                const std::size_t head = out.size() - body.size();
                ::send(fd, out.data(), head, MSG_NOSIGNAL);
                for (std::size_t i = head; i < out.size() && !_stopping; ++i) {
                    // MSG_NOSIGNAL turns a write to a closed peer into an error return; a SIGPIPE
                    // would end the whole test process.
                    if (::send(fd, out.data() + i, 1, MSG_NOSIGNAL) != 1) break;
                    std::this_thread::sleep_for(std::chrono::milliseconds(a.trickleMs));
                }
            } else {
                ::send(fd, out.data(), out.size(), MSG_NOSIGNAL);
            }
            while (a.hangAfterTruncate && !_stopping) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ::close(fd);
    }
    // Finds a header's value, or returns an empty string when it is absent. The search starts
    // after the first line break, which skips the request line. Names are lowered before
    // comparing, so lowerName must be lower case already.
    static std::string header(const std::string& head, const std::string& lowerName) {
        std::size_t pos = 0;
        while ((pos = head.find("\r\n", pos)) != std::string::npos) {
            pos += 2;
            const std::size_t colon = head.find(':', pos);
            const std::size_t eol = head.find("\r\n", pos);
            // Skips a line that has no colon of its own; otherwise the name would run on into the
            // next line.
            if (colon == std::string::npos || (eol != std::string::npos && colon > eol)) continue;
            std::string name = head.substr(pos, colon - pos);
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (name == lowerName) {
                std::string v = head.substr(colon + 1, (eol == std::string::npos ? head.size() : eol) - colon - 1);
                while (!v.empty() && v.front() == ' ') v.erase(0, 1);
                return v;
            }
        }
        return {};
    }

    int _listen = -1;
    int _port = 0;
    std::atomic<bool> _stopping{false};
    std::thread _acceptor;
    std::vector<std::thread> _connections; // only the acceptor thread adds, before stop joins it
    std::mutex _mutex;
    std::map<std::string, Answer> _answers;
    std::vector<Request> _requests;
};

} // namespace wsp::testing
