// Segmentation at start-up: reading the "segmentation" section of nine categories of 50 segments
// each and choosing in all of them for one player, plus the heap allocations per call. The player
// matches only the last, catch-all segment of each category, so every condition of the other 49
// is tested; the chosen results load from a small configuration (boosters, start boosters, the
// wheel, moves tables, a bank pack set and an events file).
#include <benchmark/benchmark.h>

#include <string>

#include "data/UserData.h"
#include "platform/core/Value.h"
#include "services/segmentation/SegmentationContext.h"
#include "services/segmentation/SegmentationData.h"
#include "support/AllocationCounter.h"

namespace {

using wsp::Value;

constexpr int kSegments = 50;
constexpr double kDay = 86'400'000;

const char* const kCategories[] = {"levels", "events", "wheel", "videoad", "turns",
                                   "boosters", "startBoosters", "bank", "eventStageRewards"};
const char* const kReturns[] = {"b", "2", "spinPriceHigh", "true", "midPrice", "packsHigh", "packHigh", "default", "rewardsLow"};

Value section() {
    Value segmentation = Value::object();
    for (int c = 0; c < 9; ++c) {
        Value list = Value::array();
        for (int i = 0; i < kSegments; ++i) {
            Value segment = Value::object();
            // Nobody holds 100,000 cash: every segment but the last fails on its first condition.
            segment.set("conditions", i + 1 < kSegments ? "cash>=" + std::to_string(100000 + i) +
                                                              ",payments==0,last_online>3,no_pay<30,days_after_install>=7"
                                                        : std::string());
            segment.set("return", kReturns[c]);
            segment.set("levels", "001,002,003,010,020");
            segment.set("ids", "ruler_event_1,safe_event_1");
            list.push(std::move(segment));
        }
        Value category = Value::object();
        category.set("segments", std::move(list));
        segmentation.set(kCategories[c], std::move(category));
    }
    return segmentation;
}

Value mainConfig() {
    std::string boosters;
    std::string startBoosters;
    for (int i = 1; i <= 5; ++i) {
        const std::string pack = R"({"size": 3, "discount": 0, "price": {"type": "money", "subtype": "cash", "value": 1200}})";
        if (i > 1) boosters += ",", startBoosters += ",";
        boosters += R"({"ident": ")" + std::to_string(i) + R"(", "purchasePacks": [)" + pack + "], \"packsHigh\": [" + pack + "," + pack + "]}";
        startBoosters += R"({"ident": ")" + std::to_string(i) + R"(", "purchasePack": )" + pack + ", \"packHigh\": " + pack + "}";
    }
    return Value::parseJson(R"({"game": {"boosterPrototypesCollection": {"boosterPrototypes": [)" + boosters +
                            R"(]}, "startBoosterPrototypesCollection": {"startBoosterPrototypes": [)" + startBoosters +
                            R"(]}}, "balance": {"wheelOfFortuneProto": {"spinPriceHigh": {"type": "money", "subtype": "cash", "value": 900}},
                                 "turnsPurchasePrototype": {"midPrice": {"ident": "midPrice"}}},
                               "bankData": {"bankPrototypeCollection": {"packs": [{"id": "default", "protos": [
                                 {"id": "s1", "uniqueIdent": "p1"}, {"id": "s2", "uniqueIdent": "p2"}, {"id": "s3", "uniqueIdent": "p3"}]}]}}})");
}

Value eventsFile() {
    const std::string stage = R"({"rewards": [{"type": "cash", "subtype": "1", "value": 100}], "rewardsLow": [{"type": "cash", "subtype": "1", "value": 50}]})";
    return Value::parseJson(R"({"events": [{"ident": "ruler_event_1", "stages": [)" + stage + "," + stage + "," + stage +
                            R"(]}, {"ident": "safe_event_1", "stages": [)" + stage + "]}]}");
}

void BM_ReadAndChooseSegments(benchmark::State& state) {
    const Value segmentation = section();
    const Value main = mainConfig();
    const Value events = eventsFile();
    wsp::UserData user;
    wsp::bench::AllocationCounter allocations(state);
    for (auto _ : state) {
        wsp::SegmentationData data;
        data.readExternal(segmentation);
        wsp::SegmentationContext context;
        context.user = &user;
        context.now = 100 * kDay;
        context.lastLoginDate = 99 * kDay;
        context.mainConfig = &main;
        context.eventsConfig = &events;
        data.init(context);
        benchmark::DoNotOptimize(data.bank().currentSegment());
    }
    state.SetItemsProcessed(state.iterations() * 9 * kSegments);
}
BENCHMARK(BM_ReadAndChooseSegments)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
