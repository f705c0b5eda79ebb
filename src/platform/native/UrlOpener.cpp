/*
 * Checks a link against a short list of schemes and hands it to an outside program without waiting
 * for it. Each opening first collects children that have ended, then either throws or records the
 * new pid.
 */
#include "platform/native/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/core/RuntimeError.h"
#include "platform/files/Files.h"

extern char** environ;

namespace wsp {

UrlOpener::~UrlOpener() { reap(); }

bool UrlOpener::allowed(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::string_view rest = url.substr(colon + 1);
    // Control characters have no place in a link and could confuse the handler's parsing.
    for (const char c : url) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    }
    if (scheme == "http" || scheme == "https") return rest.starts_with("//") && rest.size() > 2;
    if (scheme == "market") return !rest.empty();
    return false;
}

void UrlOpener::open(std::string_view url) {
    reap();
    if (!allowed(url)) {
        throw RuntimeError(Files::ACCESS_DENIED, "refused to open " + std::string(url), ErrorKind::Security);
    }
    std::string program = _program;
    // A string_view need not end in a null, and argv wants writable pointers, hence the copies.
    std::string arg(url);
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself, so the text comes from rc and not from errno.
    if (rc != 0) throw RuntimeError(Files::IO_ERROR, "cannot start " + program + ": " + std::strerror(rc));
    _children.push_back(pid);
}

std::size_t UrlOpener::reap() {
    std::erase_if(_children, [](pid_t pid) {
        int status = 0;
        // WNOHANG keeps this from blocking; a result of 0 leaves a running child in the list.
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    });
    return _children.size();
}

} // namespace wsp
