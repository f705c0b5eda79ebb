#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace wsp {

// Opens pages in the system browser or the store application by starting xdg-open with the URL
// as its one argument (an argument vector, never a shell command line). Only http, https and the
// store's "market" links are opened: a URL from a configuration or a server could otherwise name
// a local file or any handler. Finished children are collected on later calls.
class UrlOpener {
public:
    explicit UrlOpener(std::string program = "xdg-open") : _program(std::move(program)) {}
    ~UrlOpener();
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // Throws RuntimeError (kind Security) for a refused URL, (kind IO) when the program cannot start.
    void open(std::string_view url);
    static bool allowed(std::string_view url);
    // Waits for started programs that have ended; returns how many are still running.
    std::size_t reap();

private:
    std::string _program;
    std::vector<pid_t> _children;
};

} // namespace wsp
