/*
 * Starts programs in the background by way of one forked helper per run. Names are resolved and
 * argument arrays built in the parent, then the helper works through the list while the caller
 * returns. The helper's pid is kept until reap finds that it has ended.
 */
#include "platform/native/ProgramLauncher.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

extern char** environ;

namespace wsp {

// One pass that does not block: programs still running carry on after the launcher is gone.
ProgramLauncher::~ProgramLauncher() { reap(); }

std::string ProgramLauncher::resolve(const std::string& program) {
    if (program.empty()) return {};
    if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0 ? program : std::string();
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // An empty PATH entry traditionally means the current folder; it is not searched here.
        if (folder.empty()) continue;
        const std::string candidate = folder + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

// One unresolved name stops the run before anything starts. True means that the helper was forked,
// not that the programs succeeded.
bool ProgramLauncher::run(const std::vector<Argv>& programs, std::string* error) {
    reap();
    if (programs.empty()) return true;
    // Everything the child needs is made before the fork: after it only exec, fork and wait run.
    std::vector<std::vector<std::string>> owned;
    for (const Argv& argv : programs) {
        if (argv.empty()) continue;
        Argv copy = argv;
        copy[0] = resolve(argv[0]);
        if (copy[0].empty()) {
            if (error != nullptr) *error = "no program " + argv[0];
            return false;
        }
        owned.push_back(std::move(copy));
    }
    // These pointers lead into the strings of `owned`, which must not change from here until the
    // exec.
    std::vector<std::vector<char*>> pointers;
    for (auto& argv : owned) {
        std::vector<char*> p;
        for (std::string& a : argv) p.push_back(a.data());
        p.push_back(nullptr);
        pointers.push_back(std::move(p));
    }
    // For A, B and C the helper forks A and waits, forks B and waits, then becomes C itself, so
    // its pid ends when C does.
    const pid_t helper = ::fork();
    if (helper < 0) {
        if (error != nullptr) *error = std::string("cannot start a helper: ") + std::strerror(errno);
        return false;
    }
    if (helper == 0) {
        for (std::size_t i = 0; i + 1 < pointers.size(); ++i) {
            const pid_t child = ::fork();
            if (child == 0) {
                ::execve(pointers[i][0], pointers[i].data(), environ);
                ::_exit(127);
            }
            if (child > 0) {
                // The status is not looked at: a program that fails does not hold back the next.
                int status = 0;
                while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
                }
            }
        }
        ::execve(pointers.back()[0], pointers.back().data(), environ);
        ::_exit(127);
    }
    _children.push_back(helper);
    return true;
}

std::size_t ProgramLauncher::reap() {
    std::erase_if(_children, [](pid_t pid) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        // waitpid gives 0 while the child runs, which keeps the entry; ECHILD means there is
        // nothing left to collect.
        return r == pid || (r < 0 && errno == ECHILD);
    });
    return _children.size();
}

} // namespace wsp
