#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> g_allocations{0};
std::atomic<int> g_counting{0};
} // namespace

// The replaced operators pair malloc with free themselves; GCC only sees operator new's pointer
// reach free once both are inlined, and warns about a mismatch that is not there.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed) > 0) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace wsp::bench {

AllocationCounter::AllocationCounter(benchmark::State& state, std::string counterName)
    : _state(state), _name(std::move(counterName)), _start(g_allocations.load()) {
    g_counting.fetch_add(1);
}

AllocationCounter::~AllocationCounter() {
    g_counting.fetch_sub(1);
    const double calls = static_cast<double>(_state.iterations()) * _callsPerIteration;
    _state.counters[_name] = calls > 0 ? static_cast<double>(g_allocations.load() - _start - _leftOut) / calls : 0.0;
}

void AllocationCounter::pause() { _pausedAt = g_allocations.load(); }

void AllocationCounter::resume() { _leftOut += g_allocations.load() - _pausedAt; }

} // namespace wsp::bench
