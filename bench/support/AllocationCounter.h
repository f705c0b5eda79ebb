#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace wsp::bench {

// Counts the heap allocations made while it lives (every benchmark program links a replaced
// global operator new) and reports them per call as a counter of the benchmark: the harness's
// own allocations before and after are not counted.
class AllocationCounter {
public:
    AllocationCounter(benchmark::State& state, std::string counterName = "allocs/call");
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // Calls measured per iteration of the benchmark loop.
    void callsPerIteration(double calls) { _callsPerIteration = calls; }
    // Allocations between pause and resume are left out, like the time between PauseTiming and
    // ResumeTiming.
    void pause();
    void resume();

private:
    benchmark::State& _state;
    std::string _name;
    std::uint64_t _start;
    std::uint64_t _pausedAt = 0;
    std::uint64_t _leftOut = 0;
    double _callsPerIteration = 1;
};

} // namespace wsp::bench
