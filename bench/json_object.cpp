// Parsing and looking up a large JSON object: 80,000 keys in about 1 MB, the size of a hostile
// update description or "WPDConfig.json". Aim: a parse under 50 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Value.h"

namespace {

using wsp::Value;

// The benchmark names below spell this count out, so change them together.
constexpr int kKeys = 80000;

std::string bigObject() {
    std::string text = "{";
    for (int i = 0; i < kKeys; ++i) {
        if (i > 0) text += ',';
        // Adding 100000 keeps every key at six digits and so at one length: i = 42 gives
        // "key100042":42.
        text += "\"key" + std::to_string(100000 + i) + "\":" + std::to_string(i);
    }
    text += '}';
    return text;
}

void BM_ParseObjectOf80000Keys(benchmark::State& state) {
    const std::string text = bigObject();
    for (auto _ : state) {
        // The value is built and destroyed inside the iteration, so the time covers freeing the
        // object too.
        Value v = Value::parseJson(text);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseObjectOf80000Keys)->Unit(benchmark::kMillisecond);

void BM_FindEveryKeyOf80000(benchmark::State& state) {
    const Value v = Value::parseJson(bigObject());
    for (auto _ : state) {
        double sum = 0;
        // Keys must be spelled as bigObject() writes them. Building each key string is timed along
        // with its lookup, and the sum gives the results a use so that the lookups are not
        // optimised away.
        for (int i = 0; i < kKeys; ++i) sum += v["key" + std::to_string(100000 + i)].asNumber();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_FindEveryKeyOf80000)->Unit(benchmark::kMillisecond);

void BM_WriteObjectOf80000Keys(benchmark::State& state) {
    // Parsed once before the loop, so only the writing is timed.
    const Value v = Value::parseJson(bigObject());
    for (auto _ : state) {
        std::string text = v.toJson();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_WriteObjectOf80000Keys)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
