#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/anim/Scheduler.h"
#include "platform/async/MainThreadQueue.h"
#include "platform/native/DeviceInfo.h"
#include "platform/net/HttpClient.h"
#include "platform/testsupport/Drain.h"
#include "services/statistics/SQLLitePreprocessorStatisticsSender.h"

namespace wsp {
namespace {

namespace fs = std::filesystem;
using Sender = SQLLitePreprocessorStatisticsSender;

// The game's side in a child process: numbered records handed to the queue one after another and
// posted to the collector as the queue goes; each record is reported on `report`, one number a
// line, as soon as send returns (the first ones while the file still opens). With `drainOnly` it
// sends nothing, posts what is left and exits once the table is empty.
[[noreturn]] void child(const std::string& url, const fs::path& storage, int report, long long base, bool drainOnly) {
    MainThreadQueue queue;
    HttpClient http(queue);
    Scheduler scheduler;
    std::mt19937_64 random(static_cast<std::uint64_t>(base) ^ static_cast<std::uint64_t>(::getpid()));
    Sender::Services s;
    s.queue = &queue;
    s.scheduler = &scheduler;
    s.http = &http;
    s.storage = storage;
    s.guid = [&] { return DeviceInfo::createGuid(random); };
    Sender sender(url, s, true);
    if (drainOnly) {
        const bool drained = testing::drainUntil(
            queue, [&] { return sender.lookingGood() && !sender.isBusy() && sender.rowCount() == 0; }, std::chrono::seconds(60));
        ::_exit(drained ? 0 : 3);
    }
    for (long long k = 0;; ++k) {
        sender.send("extra", Value::object({{"event_type", "crash"}, {"n", static_cast<double>(base + k)}}));
        const std::string line = std::to_string(base + k) + "\n";
        [[maybe_unused]] const auto written = ::write(report, line.data(), line.size());
        // A record every few milliseconds, the queue's work (posts, deletes) going on between.
        for (int i = 0; i < 10; ++i) {
            if (queue.drain() == 0) ::usleep(300);
        }
    }
}

// The numbers a child reported, read from the pipe without waiting.
void readReports(int fd, std::string& pending, std::set<long long>& committed) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        pending.append(buffer, static_cast<std::size_t>(n));
    }
    std::size_t nl;
    while ((nl = pending.find('\n')) != std::string::npos) {
        committed.insert(std::stoll(pending.substr(0, nl)));
        pending.erase(0, nl + 1);
    }
}

// The services program on a free port; its state folder is kept between starts.
struct ServicesProcess {
    pid_t pid = -1;
    int port = 0;
    bool start(const fs::path& state) {
        const fs::path portFile = state / "port";
        fs::remove(portFile);
        pid = ::fork();
        if (pid == 0) {
            ::execl(WISPENDALE_SERVICES_PROGRAM, WISPENDALE_SERVICES_PROGRAM, "--state", state.c_str(), "--port", "0",
                    "--port-file", portFile.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        for (int i = 0; i < 1000; ++i) {
            std::ifstream in(portFile);
            if (in >> port && port > 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    void stop() {
        if (pid <= 0) return;
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }
    ~ServicesProcess() { stop(); }
};

// How often each number reached the collector.
std::map<long long, int> collected(const fs::path& state) {
    std::map<long long, int> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((state / "collector.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT fields FROM records", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            const auto fields = nlohmann::json::parse(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            ++out[std::stoll(fields["n"].get<std::string>())];
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// Killed at random moments from the start of a run (while the file opens, storing, posting or
// deleting) and started again, the game's queue still brings every record it was handed to the
// collector exactly once.
TEST(SendQueueCrash, EveryRecordHandedOverReachesTheCollectorOnceThroughKills) {
    testing::TempFolder state, storage;
    ServicesProcess services;
    ASSERT_TRUE(services.start(state.path())) << "the services program did not start";
    const std::string url = "http://127.0.0.1:" + std::to_string(services.port) + "/statistics/";

    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    ::fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
    std::mt19937 random(20261229);
    std::set<long long> committed;
    std::string pending;
    constexpr int kKills = 200;
    for (int i = 0; i < kKills; ++i) {
        const long long base = (i + 1) * 1'000'000LL;
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(pipeFds[0]);
            child(url, storage.path(), pipeFds[1], base, false);
        }
        // Each child gets to hand over a record (a slow machine starts it late), then dies at a
        // random moment of its first milliseconds: opening, storing, posting or deleting.
        const std::size_t before = committed.size();
        for (int waited = 0; waited < 500 && committed.size() == before; ++waited) {
            pollfd p{pipeFds[0], POLLIN, 0};
            ::poll(&p, 1, 1);
            readReports(pipeFds[0], pending, committed);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 8000)(random)));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        readReports(pipeFds[0], pending, committed);
    }
    const pid_t last = ::fork();
    ASSERT_GE(last, 0);
    if (last == 0) {
        ::close(pipeFds[0]);
        child(url, storage.path(), pipeFds[1], 0, true);
    }
    int status = 0;
    ::waitpid(last, &status, 0);
    readReports(pipeFds[0], pending, committed);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the last run could not drain the queue";
    services.stop();

    const std::map<long long, int> received = collected(state.path());
    EXPECT_GE(committed.size(), static_cast<std::size_t>(kKills)) << "every child handed something over";
    std::printf("%d kills: %zu records handed over, %zu received\n", kKills, committed.size(), received.size());
    std::size_t lost = 0, twice = 0;
    for (long long n : committed) lost += received.count(n) == 0 ? 1 : 0;
    for (const auto& [n, count] : received) twice += count > 1 ? 1 : 0;
    EXPECT_EQ(lost, 0u) << "records handed over that the collector never got, of " << committed.size();
    EXPECT_EQ(twice, 0u) << "records the collector got more than once";
}

} // namespace
} // namespace wsp
