// The services program against hostile clients: while eight clients post 100 MB bodies, fifty
// trickle a header line every two seconds and sixteen threads flood it with 1,000 requests, how
// long each route takes to answer (the worst of several rounds) and how much memory the program
// holds at its peak. The program runs as its own process, started from the build tree.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/ServicesProcess.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The program with a state folder of its own, removed with it.
struct Program {
    fs::path state = fs::temp_directory_path() / ("wsp_bench_services_" + std::to_string(std::random_device{}()));
    std::optional<wsp::bench::ServicesProcess> process{std::in_place, state};
    int port = process->port();
    ~Program() {
        process.reset();
        std::error_code ec;
        fs::remove_all(state, ec);
    }
    // Peak resident memory in MB.
    double peakMb() const {
        std::ifstream in("/proc/" + std::to_string(process->pid()) + "/status");
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
        }
        return 0;
    }
};

int connectTo(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void servicesUnderLoad(benchmark::State& state) {
    Program program;
    if (program.port == 0) {
        state.SkipWithError("the services program did not start");
        return;
    }
    std::atomic<bool> stop{false};
    std::vector<std::thread> load;
    // Eight 100 MB bodies at a time, again and again.
    for (int i = 0; i < 8; ++i) {
        load.emplace_back([&, i] {
            while (!stop) {
                httplib::Client c("127.0.0.1", program.port);
                c.set_write_timeout(30);
                const std::size_t size = 100u * 1024 * 1024;
                const std::string chunk(64 * 1024, 'a');
                c.Post("/statistics/extra/", size,
                       [&](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                           if (stop) return false;
                           sink.write(chunk.data(), std::min(length, chunk.size()));
                           (void)offset;
                           return true;
                       },
                       "application/x-www-form-urlencoded");
                (void)i;
            }
        });
    }
    // Fifty that send a header line every two seconds.
    load.emplace_back([&] {
        std::vector<int> slow;
        for (int i = 0; i < 50; ++i) slow.push_back(connectTo(program.port));
        for (int fd : slow) {
            if (fd >= 0) ::send(fd, "POST /statistics/extra/ HTTP/1.1\r\n", 34, MSG_NOSIGNAL);
        }
        int n = 0;
        while (!stop) {
            for (int& fd : slow) {
                const std::string line = "X-Slow-" + std::to_string(n) + ": 1\r\n";
                if (fd < 0 || ::send(fd, line.data(), line.size(), MSG_NOSIGNAL) <= 0) {
                    if (fd >= 0) ::close(fd);
                    fd = connectTo(program.port); // cut off: come back
                    if (fd >= 0) ::send(fd, "POST /statistics/extra/ HTTP/1.1\r\n", 34, MSG_NOSIGNAL);
                }
            }
            ++n;
            for (int k = 0; k < 20 && !stop; ++k) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        for (int fd : slow) {
            if (fd >= 0) ::close(fd);
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const std::vector<std::pair<std::string, std::string>> routes = {
        {"GET", "/versions/version"}, {"GET", "/records"},     {"GET", "/reports"},
        {"GET", "/removals"},         {"GET", "/wpd_pp_tou"},  {"GET", "/store/products?ids=a"},
        {"POST", "/statistics/extra/"}, {"POST", "/bug/"},     {"POST", "/request/"},
    };
    double worst = 0;
    int unanswered = 0, key = 0;
    for (auto _ : state) {
        // The flood: 1,000 requests from sixteen threads.
        std::vector<std::thread> flood;
        std::atomic<int> left{1000};
        for (int t = 0; t < 16; ++t) {
            flood.emplace_back([&, t] {
                httplib::Client c("127.0.0.1", program.port);
                int k = 0;
                while (left.fetch_sub(1) > 0) {
                    const std::string body = "n=1&record_key=flood-" + std::to_string(t) + "-" + std::to_string(++k) +
                                             "-" + std::to_string(Clock::now().time_since_epoch().count());
                    if (k % 2) {
                        c.Post("/statistics/extra/", body, "application/x-www-form-urlencoded");
                    } else {
                        c.Get("/records");
                    }
                }
            });
        }
        for (const auto& [method, path] : routes) {
            httplib::Client c("127.0.0.1", program.port);
            c.set_connection_timeout(10);
            c.set_read_timeout(10);
            const auto start = Clock::now();
            const std::string body = "user_id=1&platform=desktop&data=&n=1&record_key=probe-" + std::to_string(++key);
            const auto res = method == "GET" ? c.Get(path.c_str()) : c.Post(path.c_str(), body, "application/x-www-form-urlencoded");
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            if (!res) ++unanswered;
            worst = std::max(worst, ms);
        }
        for (std::thread& t : flood) t.join();
    }
    stop = true;
    for (std::thread& t : load) t.join();
    state.counters["worst_route_ms"] = worst;
    state.counters["unanswered"] = unanswered;
    state.counters["peak_rss_mb"] = program.peakMb();
}

} // namespace

BENCHMARK(servicesUnderLoad)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
