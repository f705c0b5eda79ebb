// Peak resident memory of a long session in a window: a new player from the consent dialog on
// through the intro movie, levels 001 to 010 with their quests, lessons and event windows, the
// shoe event's map and its three levels, the well's quest, a house advert
// watched to its reward and a pack bought in the bank. The journeys' own scripts (their screenshots,
// turns and checks left out) with the steps after them that a player would take; the services program
// of the build hands out the advert and runs the sandbox store, as the journeys' driver does.
//
// The script plays faster than a person (the window draws every frame without waiting for the
// clock, the levels' swaps come at once): what a session holds at its peak is a matter of the
// content it has shown, not of how long it took. A player's 46 minutes of it take a minute or two
// here. The chapter's end is not part of it: a new player's stars do not reach its quest within
// these levels (the chapter_end journey starts from a profile of its own).
//
// Counters: peak_rss_mb (the launcher's maxrss), levels (level ends the launcher reported).
// Run it under a display, e.g. xvfb-run -s "-screen 0 1280x1024x24".
#include <benchmark/benchmark.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/files/Files.h"
#include "support/LauncherProcess.h"
#include "support/ServicesProcess.h"

namespace {

namespace fs = std::filesystem;
using wsp::bench::LauncherProcess;
using wsp::bench::ServicesProcess;

std::string readFile(const fs::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What comes after the journeys: the map's video button and the bank.
constexpr const char* kAfterJourneys = R"(wait shown component_main_play/_playBtn 60
wait shown component_video_ad_btn 60
tap component_video_ad_btn/videoButton
wait shown house_advert/house_advert_picture 30
wait shown component_take_reward 30
tap house_advert/house_advert_close
wait hidden house_advert
wait shown component_take_reward
wait 1
tap component_take_reward
wait hidden component_take_reward 30
wait shown component_main_cash/_mapBankBtn
tap component_main_cash/_mapBankBtn
wait shown component_new_bank/_moreItemsButton
tap component_new_bank/_moreItemsButton
wait shown component_new_bank/bank_pack_2
tap component_new_bank/bank_pack_2
wait shown dialog/dialog_option_1
tap dialog/dialog_option_1
wait shown component_take_reward
wait hidden component_new_bank
wait 1
tap component_take_reward
wait hidden component_take_reward 30
wait shown component_main_play/_playBtn
)";

std::string sessionScript() {
    const fs::path journeys = fs::path(WISPENDALE_SOURCE_DIR) / "tests/journey";
    std::string script;
    for (const char* part : {"first_launch", "level_one", "more_levels", "event", "event_end", "well"}) {
        std::istringstream lines(readFile(journeys / (std::string(part) + ".txt")));
        for (std::string line; std::getline(lines, line);) {
            // The parts' checks of the profile hold for their own journeys, not for this order.
            if (line.starts_with("screenshot") || line.starts_with("turn") || line.starts_with("expect")) continue;
            script += (line.starts_with("play auto") ? std::string("play auto") : line) + "\n";
        }
    }
    return script + kAfterJourneys;
}

struct Session {
    double seconds = 0;
    double peakMb = 0;
    int levels = 0;
};

Session playSession(const fs::path& dir, const fs::path& scriptFile, double limit) {
    // The services of the journeys' driver: the house adverts and the sandbox store.
    const fs::path app = WISPENDALE_ASSET_DIR;
    const fs::path key = dir / "store.key";
    const ServicesProcess services(dir / "services",
                                   {"--ads", (app / "video/ads").string(), "--catalogue", (app / "data/main_config.json").string(),
                                    "--store-key-file", key.string()},
                                   dir / "services.log");
    // The program writes its key before its port.
    std::string storeKey;
    std::ifstream(key) >> storeKey;
    if (services.port() == 0 || storeKey.empty()) throw std::runtime_error("the services program did not start");
    const std::string base = services.baseURL();
    wsp::Files::writeAtomically(dir / "settings.json",
                                R"({"houseAdsServerURL": ")" + base + R"(/ads/", "storeServiceURL": ")" + base +
                                    R"(/store/", "serverPurchaseValidatorUrl": ")" + base +
                                    R"(/androidPurchaseValidate2", "androidBillingKey": ")" + storeKey + "\"}");
    fs::create_directories(dir / "storage");
    const auto started = std::chrono::steady_clock::now();
    LauncherProcess game({"--backend", "window", "--fast", "--seed", "1", "--consent", "show", "--size", "480x720", "--data",
                          app.string(), "--storage", (dir / "storage").string(), "--settings", (dir / "settings.json").string(),
                          "--script", scriptFile.string()},
                         dir / "game.log");
    // Read on the pipe's own descriptor, so the wait for a line keeps to the time limit.
    const int out = ::fileno(game.output());
    Session session;
    std::string pending, last;
    bool done = false;
    while (!done) {
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() > limit) break;
        pollfd p{out, POLLIN, 0};
        if (::poll(&p, 1, 200) <= 0) continue;
        char buffer[4096];
        const ssize_t n = ::read(out, buffer, sizeof buffer);
        if (n <= 0) break;
        pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            const std::string line = pending.substr(0, end);
            if (line.starts_with("analytics:")) continue;
            last = line;
            if (line.starts_with("level end:")) ++session.levels;
            if (line == "script done") done = true;
        }
    }
    session.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (done) {
        // A script that is done ends the game by itself: its output closes as it exits.
        char rest[4096];
        while (::read(out, rest, sizeof rest) > 0) {
        }
    } else {
        game.drainOutput();
    }
    game.stop();
    session.peakMb = game.exitPeakMb();
    if (!done) {
        // The launcher tells on its standard error which step of the script failed.
        std::istringstream log(readFile(dir / "game.log"));
        for (std::string line; std::getline(log, line);) {
            if (line.starts_with("wispendale:")) last = line;
        }
        throw std::runtime_error("the session did not reach its end: " + last);
    }
    return session;
}

void BM_PeakMemoryWindowSession(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        state.SkipWithError("no display: run it under xvfb-run");
        return;
    }
    const fs::path root = fs::temp_directory_path() / ("wsp_bench_session_" + std::to_string(::getpid()));
    double peak = 0;
    int levels = 0;
    for (auto _ : state) {
        fs::remove_all(root);
        fs::create_directories(root);
        try {
            wsp::Files::writeAtomically(root / "script.txt", sessionScript());
            const Session session = playSession(root, root / "script.txt", 900);
            state.SetIterationTime(session.seconds);
            peak = std::max(peak, session.peakMb);
            levels = session.levels;
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
    }
    state.counters["peak_rss_mb"] = peak;
    state.counters["levels"] = levels;
    fs::remove_all(root);
}
BENCHMARK(BM_PeakMemoryWindowSession)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
