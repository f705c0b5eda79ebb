// Where a returning player's memory goes once the map has been up for 400 frames: the launcher
// starts afresh over the generated pack's saved state (in a window under a display, e.g.
// xvfb-run -s "-screen 0 1280x1024x24", else headless), and once the map takes touches and 400
// frames have passed, its /proc/<pid>/smaps is summed by kind of mapping:
// - libraries: the shared objects' resident pages, with the GL driver, FFmpeg and SDL apart;
// - program: the launcher's own code and data;
// - anonymous: the heap and every anonymous mapping (our heap and the software GL driver's copies
//   of the textures alike: the two cannot be told apart from outside); of it, heap is the
//   allocator's main heap and large_anonymous the anonymous mappings of a megabyte or more
//   (blocks the allocator mapped on their own: the driver's copies of the largest textures);
// - x_shm: the shared memory the window's pictures go to the X server through;
// - gl_driver_dirty: the GL driver libraries' written pages (relocations, their own data), which
//   no other process shares, against the code pages read from the file;
// - peak: VmHWM, what /usr/bin/time -f %M reports.
// The texture counter is the pack's, from the pictures' sizes (4 bytes a texel): what start-up
// uploads before the map shows.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Value.h"
#include "platform/files/Files.h"
#include "support/LauncherProcess.h"

namespace {

namespace fs = std::filesystem;
using wsp::bench::LauncherProcess;

// Bytes of the picture once uploaded, from its PNG header; 0 when there is none.
double textureBytes(const fs::path& png) {
    std::ifstream in(png, std::ios::binary);
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return 0;
    auto word = [&](int at) {
        return static_cast<double>((head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]);
    };
    return word(16) * word(20) * 4;
}

fs::path pictureOf(const fs::path& app, std::string name) {
    if (name.ends_with(".atf")) name.replace(name.size() - 4, 4, ".png");
    return app / name;
}

struct Resident {
    double libraries = 0, glDriver = 0, glDriverDirty = 0, ffmpeg = 0, sdl = 0, program = 0, anonymous = 0, heap = 0,
           largeAnonymous = 0, xShm = 0, other = 0;
};

Resident residentOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
    if (!in) throw std::runtime_error("no smaps for the launcher");
    Resident r;
    std::string path, line;
    bool glMapping = false;
    const std::string self = fs::canonical(WISPENDALE_LAUNCHER).string();
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        if (!std::isupper(static_cast<unsigned char>(line[0]))) {
            // A mapping's first line: address, perms, offset, device, inode, then the path if any.
            std::size_t field = 0, at = 0;
            while (field < 5 && at != std::string::npos) {
                at = line.find_first_not_of(' ', line.find(' ', at));
                ++field;
            }
            path = at == std::string::npos ? std::string() : line.substr(at);
            glMapping = false;
            continue;
        }
        double kb = 0;
        if (glMapping && std::sscanf(line.c_str(), "Private_Dirty: %lf kB", &kb) == 1) {
            r.glDriverDirty += kb / 1024;
            continue;
        }
        if (std::sscanf(line.c_str(), "Rss: %lf kB", &kb) != 1) continue;
        const double mb = kb / 1024;
        if (path.empty() || path == "[heap]" || path.starts_with("[anon")) {
            r.anonymous += mb;
            if (path == "[heap]") r.heap += mb;
            else if (mb >= 1) r.largeAnonymous += mb;
        } else if (path.starts_with("/SYSV")) {
            r.xShm += mb;
        } else if (path == self) {
            r.program += mb;
        } else if (path.find(".so") != std::string::npos) {
            r.libraries += mb;
            const std::string name = fs::path(path).filename().string();
            if (name.starts_with("libLLVM") || name.find("gallium") != std::string::npos || name.find("dri") != std::string::npos ||
                name.starts_with("libGL") || name.starts_with("libEGL") || name.starts_with("libglapi")) {
                r.glDriver += mb;
                glMapping = true;
            } else if (name.starts_with("libav") || name.starts_with("libsw")) {
                r.ffmpeg += mb;
            } else if (name.starts_with("libSDL")) {
                r.sdl += mb;
            }
        } else {
            r.other += mb;
        }
    }
    return r;
}

void BM_MemoryOnTheMap(benchmark::State& state) {
    const bool window = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    const fs::path app = WISPENDALE_ASSET_DIR;
    const fs::path storage = fs::temp_directory_path() / ("wsp_bench_memory_" + std::to_string(::getpid()));
    Resident sum;
    double peak = 0;
    for (auto _ : state) {
        LauncherProcess::freshStorage(app, storage);
        std::vector<std::string> args = {"--consent", "accept", "--size", "1280x720", "--data", app.string(), "--storage", storage.string()};
        if (!window) args.insert(args.begin(), {"--headless", "--frames", "100000"});
        LauncherProcess launcher(args);
        char line[4096] = {};
        bool up = false;
        while (!up && std::fgets(line, sizeof line, launcher.output()) != nullptr) up = std::string_view(line).starts_with("map takes touches:");
        launcher.drainOutput();
        if (up) {
            // 400 frames at 60 Hz in a window; headless frames run flat out and are long past.
            ::usleep(window ? 6'700'000 : 1'000'000);
            const Resident r = residentOf(launcher.pid());
            sum.libraries += r.libraries;
            sum.glDriver += r.glDriver;
            sum.glDriverDirty += r.glDriverDirty;
            sum.heap += r.heap;
            sum.largeAnonymous += r.largeAnonymous;
            sum.xShm += r.xShm;
            sum.ffmpeg += r.ffmpeg;
            sum.sdl += r.sdl;
            sum.program += r.program;
            sum.anonymous += r.anonymous;
            sum.other += r.other;
            peak = std::max(peak, LauncherProcess::peakMb(launcher.pid()));
        }
        launcher.stop();
        if (!up) {
            state.SkipWithError("the launcher never took touches on the map");
            break;
        }
    }
    fs::remove_all(storage);
    using C = benchmark::Counter;
    state.counters["libraries_mb"] = C(sum.libraries, C::kAvgIterations);
    state.counters["gl_driver_mb"] = C(sum.glDriver, C::kAvgIterations);
    state.counters["ffmpeg_mb"] = C(sum.ffmpeg, C::kAvgIterations);
    state.counters["sdl_mb"] = C(sum.sdl, C::kAvgIterations);
    state.counters["program_mb"] = C(sum.program, C::kAvgIterations);
    state.counters["anonymous_mb"] = C(sum.anonymous, C::kAvgIterations);
    state.counters["heap_mb"] = C(sum.heap, C::kAvgIterations);
    state.counters["large_anonymous_mb"] = C(sum.largeAnonymous, C::kAvgIterations);
    state.counters["x_shm_mb"] = C(sum.xShm, C::kAvgIterations);
    state.counters["gl_driver_dirty_mb"] = C(sum.glDriverDirty, C::kAvgIterations);
    state.counters["peak_rss_mb"] = peak;

    // The pack's textures that start-up uploads before the map: the start texture list, the
    // fonts and the board's effects library.
    try {
        const wsp::Value config = wsp::Value::parseJson(wsp::Files::readText(app / "data/main_config.json"));
        double start = textureBytes(app / "share/gui/MagicTime1.png");
        for (const wsp::Value& entry : config["environment"]["urls"]["textures"].asArray()) {
            start += textureBytes(pictureOf(app, entry["texture"].asString()));
        }
        for (const char* font : {"MarvinRound", "marvin_bitmap", "marvin_title"}) {
            start += textureBytes(app / "fonts" / (std::string(font) + ".png"));
        }
        state.counters["start_textures_mb"] = start / (1024 * 1024);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_MemoryOnTheMap)->Iterations(3)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
