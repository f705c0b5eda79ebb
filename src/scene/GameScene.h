#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace wsp {

// The level scene: what it reads from a level before the engine runs, and how it turns the
// engine's goal reports into progress. (The scene's lifecycle over the board view, the engine
// bridge and the current-game record joins this class when the board view exists.)
//
// Goal idents are "_target_" + type, with "_" + val2 behind when val2 is above 0; missing val1 or
// val2 read 0. Four idents take their need or start from the board: runes (5), chocolate (7),
// water (13, counted as already done) and open cells (21, counted down from the start).
class GameScene {
public:
    struct Goal {
        std::string ident;
        int32_t need = 0;
        int32_t startProgress = 0;
        int32_t startedCount = 0;
    };
    // What one goal report turns into: the need to show and the progress since the last report.
    struct GoalUpdate {
        int32_t target = 0;
        int32_t delta = 0;
    };

    static std::string goalIdent(int32_t type, int32_t subType);
    // The level's goals in order, with the board's counts applied.
    static std::vector<Goal> buildGoals(const nlohmann::json& level);
    // Every kind of board entity the level holds, each once, in order of discovery.
    static std::vector<std::string> buildFieldEntities(const nlohmann::json& level);

    // Per goal ident, the last count the engine reported; made at the first report.
    class GoalProgress {
    public:
        GoalUpdate report(const Goal& goal, int32_t type, int32_t num, int32_t target);
        void clear() { _lastGoalsValues.clear(); }

    private:
        std::map<std::string, int32_t> _lastGoalsValues;
    };
};

} // namespace wsp
