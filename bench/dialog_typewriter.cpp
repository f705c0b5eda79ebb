// The dialog window's typewriter over the generated pack's layout and font, headless.
// - BM_DialogTypewriterFrame: one frame of typing a 400-character replica of words of 2 to 11
//   letters, past its first 10 characters, where each frame measures the word being typed (the
//   look-ahead) and shows the text typed so far. A new replica is set up out of time whenever the
//   last one is typed out. Aim: under 0.2 ms a frame.
#include <benchmark/benchmark.h>

#include <string>

#include "map/windows/DialogWindowFixture.h"

namespace {

using namespace wsp;

std::string replica() {
    std::string text;
    const char* words[] = {"the", "fairies", "of", "Wispendale", "wake", "at", "dawn", "and", "sing", "beside", "everything"};
    for (int i = 0; text.size() < 400; ++i) {
        if (!text.empty()) text += ' ';
        text += words[i % 11];
    }
    return text.substr(0, 400);
}

void BM_DialogTypewriterFrame(benchmark::State& state) {
    test::DialogStage s(R"({"dialogs":[{"ident":"bench","replicas":[{}]}],"characters":[]})", {{"bench_step_", replica()}});
    auto restart = [&] {
        if (s.manager.isOpened("component_dialog")) s.manager.hide("component_dialog");
        s.open("bench");
        // Past the first 10 characters, where every frame looks ahead.
        for (int i = 0; i < 11; ++i) s.dialog().advanceTime(test::kStoryFrame);
    };
    restart();
    DialogComponentViewerWPD* viewer = &s.dialog();
    for (auto _ : state) {
        if (viewer->typedCount() >= static_cast<int>(viewer->fullReplicaText().size())) {
            state.PauseTiming();
            restart();
            viewer = &s.dialog();
            state.ResumeTiming();
        }
        viewer->advanceTime(test::kStoryFrame);
        benchmark::DoNotOptimize(viewer->typedCount());
    }
}
BENCHMARK(BM_DialogTypewriterFrame)->Unit(benchmark::kMicrosecond);

} // namespace
BENCHMARK_MAIN();
