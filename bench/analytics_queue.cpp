// The analytics send queue: what `send` costs the display thread (the JSON text, the statement
// handed to the database worker), and how long 1,000 stored records take to drain to a collector
// on loopback, one request at a time, with the main-thread queue drained as fast as it fills.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "ServicesServer.h"
#include "platform/anim/Scheduler.h"
#include "platform/async/MainThreadQueue.h"
#include "platform/net/HttpClient.h"
#include "services/statistics/SQLLitePreprocessorStatisticsSender.h"

namespace {

namespace fs = std::filesystem;
using wsp::SQLLitePreprocessorStatisticsSender;
using wsp::Value;

fs::path scratch(const std::string& name) {
    std::random_device rd;
    fs::path p = fs::temp_directory_path() / ("wsp_bench_" + name + std::to_string(rd()));
    fs::create_directories(p);
    return p;
}

// An extra record of the size the game sends: every slot and the common fields.
Value typicalRecord(int n) {
    Value r = Value::object({{"event_type", "component"}, {"str1", "component_get_lives"}, {"str2", "show"}});
    for (int i = 3; i <= 15; ++i) r.set("str" + std::to_string(i), "");
    for (int i = 1; i <= 20; ++i) r.set("int" + std::to_string(i), i == 1 ? n : 0);
    for (const char* f : {"level_segment", "level_key", "session_key", "device_id", "project_id", "user_locale", "version"}) {
        r.set(f, "a1b2c3d4-e5f6-4a7b-8c9d-0e1f2a3b4c5d");
    }
    for (const char* f : {"completed_levels_count", "cash", "ltv", "time_of_poor", "sale_status", "date", "utc_time",
                          "local_time", "soft_update", "life_time"}) {
        r.set(f, 1798000000);
    }
    r.set("generated_id", "5526390041718422");
    return r;
}

SQLLitePreprocessorStatisticsSender::Services services(wsp::MainThreadQueue& queue, wsp::Scheduler& scheduler,
                                                       wsp::HttpClient& http, const fs::path& storage) {
    SQLLitePreprocessorStatisticsSender::Services s;
    s.queue = &queue;
    s.scheduler = &scheduler;
    s.http = &http;
    s.storage = storage;
    s.guid = [n = 0]() mutable { return "key-" + std::to_string(++n); };
    return s;
}

template <class F>
bool drainUntil(wsp::MainThreadQueue& queue, F done, double seconds = 120) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        if (queue.drain() == 0) std::this_thread::yield();
    }
    return true;
}

// The display thread's part of one record: nothing posts (no address), the worker stores.
void BM_SendOnTheDisplayThread(benchmark::State& state) {
    const fs::path storage = scratch("send");
    wsp::MainThreadQueue queue;
    wsp::HttpClient http(queue);
    wsp::Scheduler scheduler;
    {
        SQLLitePreprocessorStatisticsSender sender("", services(queue, scheduler, http, storage), true);
        drainUntil(queue, [&] { return sender.lookingGood(); });
        const Value record = typicalRecord(1);
        std::int64_t n = 0;
        for (auto _ : state) {
            sender.send("extra", record);
            // The results come back as the frames drain the queue; not timed, as a frame's would not be.
            if (++n % 64 == 0) {
                state.PauseTiming();
                drainUntil(queue, [&] { return sender.rowCount() >= n; });
                state.ResumeTiming();
            }
        }
        // After the timed loop: the rest lands before the queue closes.
        drainUntil(queue, [&] { return sender.rowCount() >= n; });
    }
    fs::remove_all(storage);
}
BENCHMARK(BM_SendOnTheDisplayThread)->Unit(benchmark::kMicrosecond);

// 1,000 stored records drained to the collector of the services program's library on loopback.
void BM_DrainThousandRecords(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path storage = scratch("drain"), collector = scratch("collector");
        wsp::services::ServicesServer server;
        std::string error;
        if (!server.start(collector, 0, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        wsp::MainThreadQueue queue;
        wsp::HttpClient http(queue);
        wsp::Scheduler scheduler;
        {
            // Stored while nothing may post, as records wait before the player's consent.
            SQLLitePreprocessorStatisticsSender sender(server.statisticsURL(), services(queue, scheduler, http, storage), false);
            drainUntil(queue, [&] { return sender.lookingGood(); });
            for (int i = 0; i < 1000; ++i) sender.send("extra", typicalRecord(i));
            drainUntil(queue, [&] { return sender.rowCount() == 1000; });
            state.ResumeTiming();
            sender.allowPosting();
            const bool drained = drainUntil(queue, [&] { return sender.rowCount() == 0 && !sender.isBusy(); });
            state.PauseTiming();
            if (!drained || server.records().count() != 1000) state.SkipWithError("the queue did not drain");
        }
        server.stop();
        fs::remove_all(storage);
        fs::remove_all(collector);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DrainThousandRecords)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
