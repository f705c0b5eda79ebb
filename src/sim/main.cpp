// wispendale-sim: plays a level headless through the turn engine and prints one JSON object per
// line. Exit code 2 with one line on stderr for a bad level file or argument.
#include "board/BoardDataError.h"
#include "engine/CheckedLevel.h"
#include "engine/LevelValidator.h"
#include "sim/LevelRunner.h"
#include "sim/PlayableLevel.h"
#include "sim/SimOptions.h"
#include "sim/SimSummary.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

int main(int argc, char** argv)
{
    using namespace wsp;
    // Only the C++ streams write here; unsynchronised they buffer a long run's lines themselves.
    std::ios::sync_with_stdio(false);
    SimOptions options;
    std::shared_ptr<const CheckedLevel> level;
    try {
        options = SimOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
        if (options.wantsHelp) {
            std::cout << SimOptions::help();
            return 0;
        }
        std::error_code ec;
        if (std::filesystem::is_directory(options.levelPath, ec)) {
            throw std::invalid_argument(options.levelPath + ": is a folder; give one level file, e.g. " +
                                        (std::filesystem::path(options.levelPath) / "001.json").string());
        }
        // A device would stream for ever and a pipe would block: only a regular file is read,
        // and no further than the cap.
        if (!std::filesystem::is_regular_file(options.levelPath, ec)) {
            throw std::invalid_argument(options.levelPath + ": is not a level file");
        }
        std::ifstream file(options.levelPath, std::ios::binary);
        if (!file) {
            throw std::invalid_argument(options.levelPath + ": cannot be read");
        }
        std::string text(LevelValidator::MAX_FILE_BYTES + 1, '\0');
        file.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<std::size_t>(file.gcount()));
        if (text.size() > LevelValidator::MAX_FILE_BYTES) {
            throw std::invalid_argument(options.levelPath + ": larger than the " +
                                        std::to_string(LevelValidator::MAX_FILE_BYTES) + " bytes of a level file");
        }
        // Read and checked once; every game shares it.
        level = CheckedLevel::check(LevelValidator::parse(text));
        PlayableLevel::check(level->data());
    } catch (const BoardDataError& error) {
        std::cerr << "wispendale-sim: " << options.levelPath << ": " << error.what() << "\n";
        return 2;
    } catch (const std::invalid_argument& error) {
        // A level the runner refuses names its file; a bad argument stands alone.
        const std::string what = error.what();
        std::cerr << "wispendale-sim: " << (what.rfind("level ", 0) == 0 ? options.levelPath + ": " : "") << what
                  << "\n";
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "wispendale-sim: " << error.what() << "\n";
        return 2;
    }

    LevelRunner::Settings settings;
    settings.attempt = options.attempt;
    settings.startBoosters = options.startBoosters;
    settings.moves = options.hasMoves ? &options.moves : nullptr;
    settings.boosters = options.hasMoves ? &options.boosters : nullptr;
    settings.autoMoves = options.autoMoves;
    settings.log = options.log;

    // Games finish out of order on several threads; each is printed, and dropped, as soon as every
    // game before it has been printed, so a long run with --log does not pile up in memory.
    const auto games = static_cast<std::size_t>(options.games);
    std::vector<std::optional<LevelRunner::Result>> finished(games);
    std::vector<std::string> resultLines(games);
    std::size_t nextToPrint = 0;
    SimSummary summary;
    std::mutex outputMutex;
    std::atomic<std::size_t> nextGame{0};
    std::string error;
    auto worker = [&] {
        for (std::size_t g = nextGame++; g < games; g = nextGame++) {
            try {
                LevelRunner::Result result = LevelRunner::play(level, options.seed + g, settings);
                // The game's line is made before the lock is taken, so threads do not queue for it.
                std::string line = result.toJson().dump();
                std::lock_guard lock(outputMutex);
                finished[g] = std::move(result);
                resultLines[g] = std::move(line);
                while (error.empty() && nextToPrint < games && finished[nextToPrint]) {
                    const LevelRunner::Result& done = *finished[nextToPrint];
                    for (const std::string& line : done.logLines) {
                        std::cout << line << "\n";
                    }
                    std::cout << resultLines[nextToPrint] << "\n";
                    summary.add(done);
                    finished[nextToPrint].reset();
                    resultLines[nextToPrint] = std::string();
                    ++nextToPrint;
                }
            } catch (const std::exception& e) {
                std::lock_guard lock(outputMutex);
                if (error.empty()) {
                    error = e.what();
                }
                nextGame = games;
            }
        }
    };
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    // More threads than cores only share the cores, and each costs a stack.
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const auto threadCount = std::min({static_cast<std::size_t>(options.threads), games, cores});
    std::string threadError;
    for (std::size_t t = 1; t < threadCount; ++t) {
        try {
            threads.emplace_back(worker);
        } catch (const std::system_error& e) {
            // The threads already running stop after their game.
            threadError = "cannot start thread " + std::to_string(t + 1) + " of " + std::to_string(threadCount) +
                          ": " + e.what();
            nextGame = games;
            break;
        }
    }
    if (threadError.empty()) {
        worker();
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    if (!threadError.empty()) {
        std::cout.flush();
        std::cerr << "wispendale-sim: " << threadError << "\n";
        return 2;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!error.empty()) {
        std::cout.flush();
        std::cerr << "wispendale-sim: " << error << "\n";
        return 2;
    }
    if (options.hasGames) {
        std::cout << summary.toJson(seconds).dump() << "\n";
    }
    return 0;
}
