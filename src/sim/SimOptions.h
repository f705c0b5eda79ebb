#pragma once

#include "sim/LevelRunner.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace wsp {

// The command line of the headless level runner, read and checked in one place. parse throws
// std::invalid_argument with one line naming the argument for anything it cannot use.
struct SimOptions {
    std::string levelPath;
    int32_t attempt = 1;
    uint64_t seed = 1;
    std::map<uint32_t, int32_t> startBoosters;
    // The swaps of --moves, in order; empty without --moves.
    std::vector<std::pair<int32_t, int32_t>> moves;
    // The booster:ID:x:y items of --moves, each with the number of swaps listed before it.
    std::vector<LevelRunner::Booster> boosters;
    bool hasMoves = false;
    bool autoMoves = false;
    int32_t games = 1;
    bool hasGames = false;
    int32_t threads = 1;
    bool log = false;
    // -h or --help: print help() and nothing else.
    bool wantsHelp = false;

    static SimOptions parse(const std::vector<std::string>& arguments);
    static const char* usage();
    // Every option with what it does.
    static const char* help();
};

} // namespace wsp
