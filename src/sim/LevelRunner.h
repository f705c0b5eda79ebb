#pragma once

#include "engine/CommandRecord.h"
#include "engine/OneThreadEvent.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace wsp {

class CheckedLevel;
class ThreadedGameFieldController;

// Plays one level through the engine's host in same-thread mode, acting as the presentation: it
// answers "ready" with updateState, takes the board as at rest as soon as a wait for the player
// arrives, and makes the next move from a given list or from the engine's own possible moves.
// Listed boosters are used between the listed swaps, each on a board at rest.
//
// With automatic moves, a listed move that the turn charges no move for is not tried again on that
// board; the runner tries the other listed moves, and a board where none of them does anything is
// ended as lost, so no game runs forever.
class LevelRunner {
public:
    // An in-level booster aimed at column x, row y, used once beforeMove listed swaps are made.
    struct Booster {
        std::size_t beforeMove = 0;
        std::string ident;
        int32_t x = 0;
        int32_t y = 0;
    };
    struct Settings {
        int32_t attempt = 1;
        std::map<uint32_t, int32_t> startBoosters;
        const std::vector<std::pair<int32_t, int32_t>>* moves = nullptr;
        // In the order given; a booster whose target is off the board throws std::invalid_argument.
        const std::vector<Booster>* boosters = nullptr;
        bool autoMoves = false;
        bool log = false;
    };
    struct Goal {
        int32_t type = 0;
        int32_t target = 0;
        int32_t value = 0;
    };
    struct Result {
        std::string result; // "win", "noMoves" or "stopped"
        uint64_t seed = 0;
        int32_t movesMade = 0;
        int32_t movesLeft = 0;
        std::vector<Goal> goals;
        int64_t records = 0;
        // One JSON line per record and host message, with Settings::log.
        std::vector<std::string> logLines;
        nlohmann::ordered_json toJson() const;
    };

    // level: a checked level object. Throws std::invalid_argument for a listed move the board
    // cannot make (off the board, not neighbours, a chip that cannot be swapped, an edge closed
    // by a no-swap code).
    static Result play(const nlohmann::json& level, uint64_t seed, const Settings& settings);
    // The same on a level checked once for many games.
    static Result play(std::shared_ptr<const CheckedLevel> level, uint64_t seed, const Settings& settings);

    // The record as a log line object: command, function without prefix, delay, arguments.
    static nlohmann::ordered_json recordToJson(const CommandRecord& record);
};

} // namespace wsp
