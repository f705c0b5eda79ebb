#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/files/Files.h"

namespace wsp::bench {

// The game's launcher (WISPENDALE_LAUNCHER) run as a child process, its standard output on a
// pipe the benchmark reads line by line: what the benchmarks of the whole program (start-up
// time, memory, idle CPU) stand on, since they measure the launcher's own process. `stop` (or
// the destructor) ends it with SIGTERM, if it has not ended by itself, and waits for it.
class LauncherProcess {
public:
    // A fresh `storage` folder with the pack's shipped saved state and a "WPDConfig" that names
    // the statistics user, as a returning player's.
    static void freshStorage(const std::filesystem::path& app, const std::filesystem::path& storage) {
        std::filesystem::remove_all(storage);
        std::filesystem::create_directories(storage);
        std::filesystem::copy_file(app / "data/state", storage / "state");
        Files::writeAtomically(storage / "WPDConfig.json", std::string_view(R"({"statistics_uid":"5526390041718422"})"));
    }

    // Seconds of CPU the process has used, user and system; 0 when it cannot be read.
    static double cpuSeconds(pid_t pid) {
        FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
        if (f == nullptr) return 0;
        char buffer[2048] = {};
        const std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
        std::fclose(f);
        const std::string text(buffer, n);
        const std::size_t close = text.rfind(')');
        if (close == std::string::npos) return 0;
        // After the name: utime and stime are the 12th and 13th fields.
        unsigned long utime = 0, stime = 0;
        std::sscanf(text.c_str() + close + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime);
        return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
    }

    // The process's peak resident size in MiB (VmHWM, what /usr/bin/time -f %M reports).
    static double peakMb(pid_t pid) {
        FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
        if (f == nullptr) return 0;
        char line[256];
        double kb = 0;
        while (std::fgets(line, sizeof line, f) != nullptr) {
            if (std::sscanf(line, "VmHWM: %lf kB", &kb) == 1) break;
        }
        std::fclose(f);
        return kb / 1024;
    }

    // Starts the launcher with `args` after its own path; its standard error goes to `errorLog`
    // when one is given.
    explicit LauncherProcess(const std::vector<std::string>& args, const std::filesystem::path& errorLog = {}) {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) throw std::runtime_error("pipe");
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(WISPENDALE_LAUNCHER));
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        const std::string log = errorLog.string();
        _pid = ::fork();
        if (_pid == 0) {
            ::dup2(pipeFds[1], 1);
            if (!log.empty()) {
                const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                if (fd >= 0) ::dup2(fd, 2);
            }
            ::close(pipeFds[0]);
            ::close(pipeFds[1]);
            ::execv(WISPENDALE_LAUNCHER, argv.data());
            ::_exit(127);
        }
        ::close(pipeFds[1]);
        if (_pid < 0) {
            ::close(pipeFds[0]);
            throw std::runtime_error("fork");
        }
        _out = ::fdopen(pipeFds[0], "r");
    }
    ~LauncherProcess() { stop(); }
    LauncherProcess(const LauncherProcess&) = delete;
    LauncherProcess& operator=(const LauncherProcess&) = delete;

    pid_t pid() const { return _pid; }
    FILE* output() const { return _out; }

    // From now on the rest of the output is read on a thread, so a full pipe never stalls the
    // launcher while the benchmark measures it.
    void drainOutput() {
        if (_drain.joinable() || _out == nullptr) return;
        _drain = std::thread([out = _out] {
            char rest[4096];
            while (std::fgets(rest, sizeof rest, out) != nullptr) {
            }
        });
    }

    // The peak resident size in MiB over the whole run, once it has been stopped; 0 before.
    double exitPeakMb() const { return _exitPeakMb; }

    void stop() {
        if (_pid <= 0) return;
        ::kill(_pid, SIGTERM);
        rusage usage{};
        if (::wait4(_pid, nullptr, 0, &usage) == _pid) _exitPeakMb = static_cast<double>(usage.ru_maxrss) / 1024;
        _pid = 0;
        if (_drain.joinable()) _drain.join();
        if (_out != nullptr) std::fclose(_out);
        _out = nullptr;
    }

private:
    pid_t _pid = 0;
    FILE* _out = nullptr;
    double _exitPeakMb = 0;
    std::thread _drain;
};

} // namespace wsp::bench
