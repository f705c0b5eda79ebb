#pragma once

#include "sim/LevelRunner.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <vector>

namespace wsp {

// The last line of a run of several games: wins and win rate, the mean moves used, the mean moves
// left on a win, and for each goal (in the level's order) its mean progress on a loss, the value
// reached over the target (1 for a goal met), so a designer sees which goal the lost games missed.
// Means over no games are null. Games are added in order as they are printed.
class SimSummary {
public:
    void add(const LevelRunner::Result& game);
    nlohmann::ordered_json toJson(double seconds) const;

private:
    int64_t _games = 0;
    int64_t _wins = 0;
    int64_t _moves = 0;
    int64_t _movesLeftOnWins = 0;
    int64_t _losses = 0;
    std::vector<double> _progressOnLosses;
};

} // namespace wsp
