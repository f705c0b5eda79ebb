/*
 * Keeps running sums as games are added and divides them only in toJson, so no game's result has
 * to be held. Wins and losses feed separate sums, each divided by its own count.
 */
#include "sim/SimSummary.h"

#include <algorithm>

namespace wsp {

void SimSummary::add(const LevelRunner::Result& game)
{
    ++_games;
    _moves += game.movesMade;
    if (game.result == "win") {
        ++_wins;
        _movesLeftOnWins += game.movesLeft;
        return;
    }
    // Any result but "win" counts as a loss, "stopped" included.
    ++_losses;
    if (_progressOnLosses.size() < game.goals.size()) {
        _progressOnLosses.resize(game.goals.size(), 0.0);
    }
    for (std::size_t i = 0; i < game.goals.size(); ++i) {
        const LevelRunner::Goal& goal = game.goals[i];
        // A target of 0 is met from the start.
        const double progress =
            goal.target <= 0 ? 1.0 : std::min(1.0, static_cast<double>(goal.value) / static_cast<double>(goal.target));
        // A sum of shares: 5 of 10 in one loss and 10 of 10 in another make 1.5, which toJson
        // divides by 2 losses to give 0.75.
        _progressOnLosses[i] += progress;
    }
}

nlohmann::ordered_json SimSummary::toJson(double seconds) const
{
    auto mean = [](double sum, int64_t count) -> nlohmann::ordered_json {
        if (count == 0) {
            return nullptr;
        }
        return sum / static_cast<double>(count);
    };
    nlohmann::ordered_json progress = nlohmann::ordered_json::array();
    for (double sum : _progressOnLosses) {
        progress.push_back(mean(sum, _losses));
    }
    return {{"games", _games},
            {"wins", _wins},
            {"win_rate", mean(static_cast<double>(_wins), _games)},
            {"mean_moves_made", mean(static_cast<double>(_moves), _games)},
            {"mean_moves_left_on_win", mean(static_cast<double>(_movesLeftOnWins), _wins)},
            {"mean_goal_progress_on_loss", progress},
            {"moves_per_second", seconds > 0 ? static_cast<double>(_moves) / seconds : 0.0},
            {"seconds", seconds}};
}

} // namespace wsp
