// Start-up time of the launcher: from the start of the process to the first frame that shows the
// start components, headless, with a saved state (no play button or movie) and consent given by
// the scripted dialog. The launcher runs over the start-up pack of the app tests, with the
// generated pack's pictures and fonts, so the whole chain to the start components completes.
// Each iteration starts a fresh process; the time is wall time, as a player waits for it.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/StartupRunner.h"
#include "core/ControllerAccessLevel.h"
#include "core/registry/ComponentRegistryInfo.h"
#include "platform/anim/ActivityGate.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"
#include "platform/render/PngIO.h"

namespace {

namespace fs = std::filesystem;

void writePng(const fs::path& file, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    fs::create_directories(file.parent_path());
    wsp::PixelImage image{4, 4, std::vector<std::uint8_t>(64)};
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = r;
        image.rgba[i + 1] = g;
        image.rgba[i + 2] = b;
        image.rgba[i + 3] = 255;
    }
    wsp::savePng(image, file.string());
}

// The app tests' start-up pack, a layout for every entry of the tables, and the generated pack's
// launch images, loading-screen pictures and fonts.
fs::path preparePack(const fs::path& root) {
    const fs::path app = root / "app";
    fs::remove_all(root);
    fs::create_directories(app);
    fs::copy(fs::path(WISPENDALE_SOURCE_DIR) / "tests/app/fixtures/startup_pack", app, fs::copy_options::recursive);
    fs::copy_file(fs::path(WISPENDALE_SOURCE_DIR) / "data/state", app / "data/state");
    writePng(app / "pack/textures/board.png", 200, 40, 40);
    writePng(app / "pack/textures/particles.png", 40, 200, 40);
    writePng(app / "pack/gui/MagicTime1.png", 40, 40, 200);
    const fs::path assets = WISPENDALE_ASSET_DIR;
    for (const char* f : {"600.png", "800.png", "1920.png", "1080.png", "loading_tip_panel.png", "progress_bg.png",
                          "progress_filler.png", "loading_play_button.png", "loading_play_button_down.png"}) {
        fs::copy_file(assets / f, app / f);
    }
    fs::copy(assets / "fonts", app / "fonts", fs::copy_options::recursive);

    wsp::Scheduler scheduler;
    wsp::ActivityGate activity;
    auto stage = std::make_shared<wsp::Stage>(1024, 650);
    wsp::StartupRunner::Config c;
    c.scheduler = &scheduler;
    c.activity = &activity;
    c.stage = stage.get();
    c.folders = wsp::Folders(app, root / "unused");
    wsp::StartupRunner runner(std::move(c));
    const std::string layout = R"({"layout":{"type":"sprite","name":"root"}})";
    auto write = [&](const wsp::ComponentRegistryInfo& info, auto& self) -> void {
        if (info.dependsOnOrientation()) {
            wsp::Files::writeAtomically(app / ("pack/layouts/" + info.componentName() + "_vertical.json"), std::string_view(layout));
            wsp::Files::writeAtomically(app / ("pack/layouts/" + info.componentName() + "_horizontal.json"), std::string_view(layout));
        } else {
            wsp::Files::writeAtomically(app / ("pack/layouts/" + info.componentName() + ".json"), std::string_view(layout));
        }
        for (const auto& sub : info.subComponents()) self(*sub, self);
    };
    fs::create_directories(app / "pack/layouts");
    for (const auto& [key, info] : runner.components().registeredComponents()) write(*info, write);
    struct Access : wsp::ControllerAccessLevel {
        static Key key() { return controllerKey(); }
    };
    for (const std::string& control : runner.components().registeredControls(Access::key())) {
        wsp::Files::writeAtomically(app / ("pack/layouts/" + control + ".json"), std::string_view(layout));
    }
    return app;
}

// Runs the launcher until it reports the start components; its own figure (from main) in `inside`.
double launchOnce(const fs::path& app, const fs::path& storage, double& inside) {
    fs::remove_all(storage);
    fs::create_directories(storage);
    fs::copy_file(app / "data/state", storage / "state");
    // The pack holds the tutorials of split group "a", which a user id ending in 2 gets.
    wsp::Files::writeAtomically(storage / "WPDConfig.json", std::string_view(R"({"statistics_uid":"5526390041718422"})"));
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) throw std::runtime_error("pipe");
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeFds[1], 1);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        const std::string a = app.string(), s = storage.string();
        ::execl(WISPENDALE_LAUNCHER, WISPENDALE_LAUNCHER, "--headless", "--frames", "100000", "--consent", "accept",
                "--size", "1280x720", "--data", a.c_str(), "--storage", s.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    FILE* out = ::fdopen(pipeFds[0], "r");
    char line[4096];
    double elapsed = -1;
    while (std::fgets(line, sizeof line, out) != nullptr) {
        if (std::sscanf(line, "start components: %lf ms", &inside) == 1) {
            elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            break;
        }
        if (std::string_view(line).starts_with("start-up failed")) {
            std::fprintf(stderr, "%s", line);
            break;
        }
    }
    if (elapsed < 0) std::fprintf(stderr, "last launcher line: %s", line);
    ::kill(child, SIGTERM);
    std::fclose(out);
    ::waitpid(child, nullptr, 0);
    if (elapsed < 0) throw std::runtime_error("the launcher did not reach the start components");
    return elapsed;
}

void BM_StartupToStartComponents(benchmark::State& state) {
    const fs::path root = fs::temp_directory_path() / ("wsp_bench_startup_" + std::to_string(::getpid()));
    const fs::path app = preparePack(root);
    double inside = 0, insideSum = 0;
    for (auto _ : state) {
        try {
            state.SetIterationTime(launchOnce(app, root / "storage", inside));
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
        insideSum += inside;
    }
    state.counters["from_main_ms"] = benchmark::Counter(insideSum, benchmark::Counter::kAvgIterations);
    fs::remove_all(root);
}
BENCHMARK(BM_StartupToStartComponents)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
