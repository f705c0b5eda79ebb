// Cost of one scheduler frame with 500 tweens and 500 delayed calls alive, the load the system
// controller sizes the pools for, and the heap allocations made per frame once warmed up.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/anim/Scheduler.h"
#include "support/AllocationCounter.h"

namespace {

using wsp::Scheduler;

constexpr int kTweens = 500;
constexpr int kCalls = 500;
constexpr double kFrame = 1.0 / 60.0;

// Stands in for a display object: a few properties behind a name switch and a virtual call.
class Target : public wsp::ITweenTarget {
public:
    bool getTweenProperty(std::string_view name, double& value) const override {
        if (double* slot = const_cast<Target*>(this)->find(name)) {
            value = *slot;
            return true;
        }
        return false;
    }
    bool setTweenProperty(std::string_view name, double value) override {
        if (double* slot = find(name)) {
            *slot = value;
            return true;
        }
        return false;
    }

private:
    double* find(std::string_view name) {
        if (name == "x") return &_x;
        if (name == "y") return &_y;
        if (name == "alpha") return &_alpha;
        if (name == "scaleX") return &_scale;
        return nullptr;
    }
    double _x = 0, _y = 0, _alpha = 1, _scale = 1;
};

// Varied but repeatable lengths, so completions spread over frames as in play.
double spread(int i, double low, double high) {
    return low + (high - low) * ((i * 37) % 100) / 100.0;
}

struct Load {
    Scheduler scheduler;
    std::vector<std::shared_ptr<Target>> targets;
    long long calls = 0;

    // Half endless pulses, half one-shot moves that start the next move when they end.
    void startMove(int i) {
        scheduler.tween(targets[i], spread(i, 0.2, 1.2), "easeOutBack")
            .animate("x", (i * 13) % 1024)
            .animate("y", (i * 7) % 650)
            .onComplete([this, i] { startMove(i); });
    }
    void startPulse(int i) {
        scheduler.tween(targets[i], spread(i, 0.3, 0.9), "easeInOut")
            .animate("alpha", 0.2)
            .animate("scaleX", 1.1)
            .setRepeatCount(0)
            .setReverse(true);
    }
    // Calls that schedule their successor, half in seconds and half in frames, with arguments.
    void startCall(int i) {
        if (i % 2 == 0) {
            scheduler.delayCall(spread(i, 0.05, 1.0), &Load::ran, this, i, 1.5);
        } else {
            scheduler.delayCallByFrames(1 + i % 40, &Load::ran, this, i, 2.5);
        }
    }
    void ran(int i, double) {
        ++calls;
        startCall(i);
    }

    Load() {
        scheduler.prefill(kCalls, kTweens);
        for (int i = 0; i < kTweens; ++i) {
            targets.push_back(std::make_shared<Target>());
            if (i % 2 == 0) {
                startMove(i);
            } else {
                startPulse(i);
            }
        }
        for (int i = 0; i < kCalls; ++i) startCall(i);
        for (int frame = 0; frame < 600; ++frame) scheduler.advanceTime(kFrame); // warm-up
    }
};

void BM_SchedulerFrame(benchmark::State& state) {
    Load load;
    const long long callsBefore = load.calls;
    {
        wsp::bench::AllocationCounter allocations(state, "allocs_per_frame");
        for (auto _ : state) load.scheduler.advanceTime(kFrame);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["calls_per_frame"] = static_cast<double>(load.calls - callsBefore) / frames;
}
BENCHMARK(BM_SchedulerFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
