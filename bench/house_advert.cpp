// A house advert playing over the generated pack's first advert, as the desktop shows it on a
// portrait window of 480 x 720: each benchmark frame moves the clock on by one picture of the
// video (25 a second, so every frame takes a new picture, the worst case at 60 Hz) and measures
// the display thread's part: the stream's turn (the new picture into the texture), the countdown
// and the frame drawn. Decoding runs on the stream's worker and is left out of time: the frame
// waits, untimed, until the worker has the next picture ready, as it has at 60 Hz.
// - BM_HouseAdvertFrame/0: drawn by a backend that batches and copies each new picture as an
//   upload would, the pixels left to a GPU (a window). Aim: under 2 ms a frame.
// - BM_HouseAdvertFrame/1: drawn by the software renderer, every pixel on the display thread
//   (headless runs and shots); for comparison, no aim.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/HouseAdLayer.h"
#include "platform/async/MainThreadQueue.h"
#include "platform/display/Painter.h"
#include "platform/display/Stage.h"
#include "platform/render/RenderBackendFactory.h"
#include "platform/text/BitmapFont.h"
#include "support/NullRenderBackend.h"

namespace {

using namespace wsp;

constexpr int kWidth = 480, kHeight = 720;

// Takes a video's new picture the way a window's backend hands it to the driver: one copy.
class UploadingBackend : public bench::NullRenderBackend {
public:
    UploadingBackend() : NullRenderBackend(TextureIds::OwnEach, kWidth, kHeight) {}
    bool updateTexture(TextureId, const PixelImage& image) override {
        _upload.assign(image.rgba.begin(), image.rgba.end());
        benchmark::DoNotOptimize(_upload.data());
        return true;
    }

private:
    std::vector<std::uint8_t> _upload;
};
const std::filesystem::path kAdvert = std::filesystem::path(WISPENDALE_ASSET_DIR) / "video/ads/gem_rain.mp4";

void BM_HouseAdvertFrame(benchmark::State& state) {
    const bool software = state.range(0) == 1;
    std::string error;
    std::unique_ptr<IRenderBackend> backend =
        software ? createRenderBackend(RenderBackendKind::Software, kWidth, kHeight, "bench", &error)
                 : std::make_unique<UploadingBackend>();
    if (!backend || !std::filesystem::exists(kAdvert)) {
        state.SkipWithError(("no backend or no advert: " + error).c_str());
        return;
    }
    MainThreadQueue queue;
    Stage stage(kWidth, kHeight);
    std::uint64_t clockMs = 0;
    HouseAdLayer::Services s;
    s.queue = &queue;
    s.backend = backend.get();
    s.stage = &stage;
    s.clock = [&clockMs] { return clockMs; };
    s.font = BitmapFont::fromFiles(*backend, (std::filesystem::path(WISPENDALE_ASSET_DIR) / "fonts").string(), "MarvinRound", &error);
    std::shared_ptr<HouseAdLayer> layer;
    bool finished = false;
    auto start = [&] {
        if (layer) layer->dispose();
        finished = false;
        HouseAdLayer::Listener l;
        l.finished = [&finished] { finished = true; };
        layer = std::make_shared<HouseAdLayer>(s, l);
        stage.addChild(layer);
        layer->play(kAdvert);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!layer->opened() && std::chrono::steady_clock::now() < deadline) {
            queue.drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    start();
    if (!layer->opened()) {
        state.SkipWithError("the advert did not open");
        return;
    }
    Painter painter(*backend);
    int restarts = 0;
    for (auto _ : state) {
        // Untimed: the worker decodes the pictures ahead, as it does between frames of a player.
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        if (finished) {
            ++restarts;
            start();
        }
        clockMs += 40;
        const auto t0 = std::chrono::steady_clock::now();
        queue.drain();
        painter.drawFrame(stage);
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    // Restarts: how often the advert ran to its end (a picture refused would end it at once).
    state.counters["restarts"] = restarts;
}

} // namespace

// A fixed count of frames: each waits a few untimed milliseconds for the worker, which a
// time-based count would multiply many times over.
BENCHMARK(BM_HouseAdvertFrame)->Arg(0)->Arg(1)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
