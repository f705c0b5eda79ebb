// Reading and writing a model tree the size of a large saved state: a user profile with 1,000
// level records, each with a few scalars, a list of numbers and a nested record, plus the heap
// allocations per call.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/SerializableData.h"
#include "core/model/SerializableFields.h"
#include "support/AllocationCounter.h"

namespace {

using wsp::SerializableData;
using wsp::SerializableFields;
using wsp::Value;

// Times a model tree being filled from a Value, updated from that same Value and written back to a
// new one. Three nested classes each describe themselves by a static table tying a key to a
// member, and the benchmarks call the base class's external methods on the root profile alone. The
// source tree is built before each timed loop, and every loop reports its rate per level record,
// not per profile.
constexpr int kLevels = 1000;

class LevelStatisticsData : public SerializableData {
public:
    std::string_view fullClassName() const override { return "wsp::bench::LevelStatisticsData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    // The table is a function-local static, so it is built on the first call and shared by every
    // later one. Being a member function, it may take pointers to the private fields.
    static const SerializableFields& fields() {
        using F = SerializableFields;
        static const SerializableFields table{F::field("attempts", &LevelStatisticsData::_attempts),
                                              F::field("wins", &LevelStatisticsData::_wins),
                                              F::field("think_time", &LevelStatisticsData::_thinkTime)};
        return table;
    }

private:
    std::int32_t _attempts = 0;
    std::int32_t _wins = 0;
    double _thinkTime = 0;
};

class LevelRecordData : public SerializableData {
public:
    std::string_view fullClassName() const override { return "wsp::bench::LevelRecordData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields() {
        using F = SerializableFields;
        // The scalars are entered with field(), the list and the nested record with
        // readOnlyField(). The keys must match those savedState() writes, since the names alone
        // link the two.
        static const SerializableFields table{F::field("id", &LevelRecordData::_id),
                                              F::field("stars", &LevelRecordData::_stars),
                                              F::field("score", &LevelRecordData::_score),
                                              F::field("completed", &LevelRecordData::_completed),
                                              F::readOnlyField("boosters", &LevelRecordData::_boosters),
                                              F::readOnlyField("statistics", &LevelRecordData::_statistics)};
        return table;
    }

private:
    // Starts with no value, which is distinct from an empty id.
    std::optional<std::string> _id;
    std::int32_t _stars = 0;
    std::uint32_t _score = 0;
    bool _completed = false;
    std::vector<std::int32_t> _boosters;
    // Made with the record, so the pointer is set before anything is read; each new record
    // therefore costs this allocation as well as its own.
    std::shared_ptr<LevelStatisticsData> _statistics = std::make_shared<LevelStatisticsData>();
};

class ProfileData : public SerializableData {
public:
    std::string_view fullClassName() const override { return "wsp::bench::ProfileData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields() {
        using F = SerializableFields;
        static const SerializableFields table{F::field("user_id", &ProfileData::_userId),
                                              F::field("cash", &ProfileData::_cash),
                                              F::readOnlyField("levels", &ProfileData::_levels)};
        return table;
    }

private:
    std::optional<std::string> _userId;
    std::int32_t _cash = 0;
    std::vector<std::shared_ptr<LevelRecordData>> _levels;
};

// Derives each value from the index, so neighbouring records differ but runs repeat exactly. Level
// 10 gets 2 stars, score 1070, completed true, boosters 0, 3, 0, then 1 attempt, 2 wins and a
// think time of 2.5.
Value savedState() {
    Value levels = Value::array();
    for (int i = 0; i < kLevels; ++i) {
        levels.push(Value::object({{"id", "level_" + std::to_string(i)},
                                   {"stars", i % 4},
                                   {"score", 1000 + i * 7},
                                   {"completed", i % 3 != 0},
                                   {"boosters", Value::array({i % 5, i % 7, i % 2})},
                                   {"statistics", Value::object({{"attempts", i % 9}, {"wins", i % 4}, {"think_time", i * 0.25}})}}));
    }
    return Value::object({{"user_id", "u123456"}, {"cash", 2500}, {"levels", std::move(levels)}});
}

void BM_ReadSavedState(benchmark::State& state) {
    const Value source = savedState();
    wsp::bench::AllocationCounter allocations(state);
    for (auto _ : state) {
        // A new profile each pass keeps this a read into an empty tree; freeing the tree at the
        // end of the pass is timed too.
        ProfileData profile;
        profile.readExternal(source);
        benchmark::DoNotOptimize(&profile);
    }
    state.SetItemsProcessed(state.iterations() * kLevels);
}
BENCHMARK(BM_ReadSavedState)->Unit(benchmark::kMicrosecond);

void BM_UpdateSavedState(benchmark::State& state) {
    const Value source = savedState();
    ProfileData profile;
    profile.readExternal(source);
    wsp::bench::AllocationCounter allocations(state);
    for (auto _ : state) {
        // The profile was already read from this very source, so this times an update that brings
        // no new values.
        profile.updateExternal(source);
    }
    state.SetItemsProcessed(state.iterations() * kLevels);
}
BENCHMARK(BM_UpdateSavedState)->Unit(benchmark::kMicrosecond);

void BM_WriteSavedState(benchmark::State& state) {
    ProfileData profile;
    // Filled before the allocation counter exists, so the set-up stays out of its figures.
    profile.readExternal(savedState());
    wsp::bench::AllocationCounter allocations(state);
    for (auto _ : state) {
        // Starts empty each pass, so the cost of building the output tree, and of freeing it, is
        // in the time.
        Value target = Value::object();
        profile.writeExternal(target);
        benchmark::DoNotOptimize(target);
    }
    state.SetItemsProcessed(state.iterations() * kLevels);
}
BENCHMARK(BM_WriteSavedState)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
