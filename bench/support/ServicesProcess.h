#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace wsp::bench {

// The build's local services program (WISPENDALE_SERVICES_PROGRAM) run as a child process, its
// state in a folder the caller gives, on a free port: what the benchmarks that need the game's
// services stand on. It writes its port into that folder once it listens; `port` is 0 when it did
// not within five seconds. The destructor ends it with SIGTERM and waits for it.
class ServicesProcess {
public:
    // `extra` options go after its own; its output goes to `log`, or stays the benchmark's.
    explicit ServicesProcess(const std::filesystem::path& state, const std::vector<std::string>& extra = {},
                             const std::filesystem::path& log = {}) {
        std::filesystem::create_directories(state);
        const std::filesystem::path portFile = state / "port";
        std::vector<std::string> args = {WISPENDALE_SERVICES_PROGRAM, "--state", state.string(), "--port", "0",
                                         "--port-file", portFile.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        const std::string output = log.string();
        _pid = ::fork();
        if (_pid == 0) {
            const int fd = output.empty() ? -1 : ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0) {
                ::dup2(fd, 1);
                ::dup2(fd, 2);
            }
            ::execv(WISPENDALE_SERVICES_PROGRAM, argv.data());
            ::_exit(127);
        }
        for (int i = 0; i < 500 && _pid > 0 && _port == 0; ++i) {
            std::ifstream(portFile) >> _port;
            if (_port == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~ServicesProcess() {
        if (_pid <= 0) return;
        ::kill(_pid, SIGTERM);
        ::waitpid(_pid, nullptr, 0);
    }
    ServicesProcess(const ServicesProcess&) = delete;
    ServicesProcess& operator=(const ServicesProcess&) = delete;

    pid_t pid() const { return _pid; }
    int port() const { return _port; }
    std::string baseURL() const { return "http://127.0.0.1:" + std::to_string(_port); }

private:
    pid_t _pid = -1;
    int _port = 0;
};

} // namespace wsp::bench
