// One frame of 4,096 live particles (the whole shared pool): advancing them and writing their
// mesh, then drawing them through the painter on the software backend. Reports allocations.
#include <benchmark/benchmark.h>

#include <random>

#include "platform/display/Painter.h"
#include "platform/display/Stage.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/RenderBackendFactory.h"
#include "support/AllocationCounter.h"

namespace {

using namespace wsp;

// Measures a full particle pool in two ways: stepping the emitters alone, and stepping them then
// drawing the stage in software. Scene gives eight systems, each with its own copy of these
// settings, one shared pool, and steps them until that pool is empty, so timing starts at full
// load. Both benchmarks then go on with the same 1/60 s step.
std::shared_ptr<ParticleConfig> config() {
    auto c = std::make_shared<ParticleConfig>();
    c->parseXml(R"(<particleEmitterConfig><maxParticles value="512"/><particleLifeSpan value="100"/>
        <speed value="40"/><speedVariance value="30"/><angleVariance value="360"/>
        <gravity x="0" y="-10"/><radialAcceleration value="-20"/><tangentialAccelVariance value="50"/>
        <startParticleSize value="8"/><startParticleSizeVariance value="4"/><finishParticleSize value="1"/>
        <startColor red="1" green="1" blue="1" alpha="1"/><finishColor red="1" green="0.5" blue="1" alpha="0"/>
        </particleEmitterConfig>)");
    return c;
}

// Eight emitters of 512 particles each fill the pool of 4,096.
struct Scene {
    Scene() : stage(std::make_shared<Stage>(1024, 650)), pool(std::make_shared<ParticlePool>()) {
        // The fixed seed repeats the same motion each run. Copies of the lambda share this one
        // engine, so all eight systems draw from a single sequence and keep it alive.
        auto engine = std::make_shared<std::mt19937>(42);
        auto random = [engine] { return std::uniform_real_distribution<double>(0, 1)(*engine); };
        // The count must use up the pool, 8 x 512 = 4,096: with fewer emitters the filling loop
        // below would never end.
        for (int i = 0; i < 8; ++i) {
            auto ps = std::make_shared<ParticleSystem>(config(), pool, random);
            ps->setEmitterPosition(100 + i * 100, 300);
            ps->start();
            stage->addChild(ps);
            systems.push_back(ps);
        }
        while (pool->available() > 0) advance();
    }
    void advance() {
        for (auto& ps : systems) ps->advanceTime(1.0 / 60);
    }
    std::shared_ptr<Stage> stage;
    std::shared_ptr<ParticlePool> pool;
    std::vector<std::shared_ptr<ParticleSystem>> systems;
};

void BM_ParticlesAdvance4096(benchmark::State& state) {
    Scene scene;
    int live = 0;
    {
        // The inner block ends the counter's life before the particles are counted.
        bench::AllocationCounter allocs(state);
        for (auto _ : state) {
            scene.advance();
            // Makes the compiler treat the written particle data as observed, so the work is not
            // dropped.
            benchmark::ClobberMemory();
        }
    }
    for (auto& ps : scene.systems) live += ps->numParticles();
    state.counters["particles"] = live;
}
BENCHMARK(BM_ParticlesAdvance4096);

void BM_ParticlesFrame4096Software(benchmark::State& state) {
    auto backend = createRenderBackend(RenderBackendKind::Software, 1024, 650);
    if (!backend) {
        state.SkipWithError("no software backend");
        return;
    }
    Scene scene;
    Painter painter(*backend);
    // An untimed first drawing keeps one-off set-up out of the time and the allocation count.
    painter.drawFrame(*scene.stage);
    {
        bench::AllocationCounter allocs(state);
        for (auto _ : state) {
            scene.advance();
            painter.drawFrame(*scene.stage);
        }
    }
    state.counters["drawCalls"] = backend->lastFrameStats().drawCalls;
}
BENCHMARK(BM_ParticlesFrame4096Software)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
