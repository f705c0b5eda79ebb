#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace wsp {

class ILevelPrototypeCollection;

// The game data that the migration of an older profile reads: the level chain, the quests with
// their prices and links, the chapters' sizes, the scenarios' map steps and the tutorial's step
// ids. Filled from the game data after it is read and before the state is resolved.
struct MigrationGameData {
    struct Quest {
        std::string ident;
        std::int32_t stars = 0;
        std::vector<std::string> parents;
        std::string startScenario;
        std::string finishScenario;
    };
    struct ScenarioStep {
        std::string type; // "change_map", "repair_map_item", ...
        std::string data;
        bool choseVariants = false;
    };

    const ILevelPrototypeCollection* levels = nullptr;
    std::vector<Quest> quests; // in the order of the quests data
    std::map<std::string, std::int32_t> chapterQuestCounts; // "chapter_1" -> number of quests
    std::map<std::string, std::vector<ScenarioStep>> scenarios;
    std::set<std::string> tutorialStepIds;

    const Quest* quest(const std::string& ident) const {
        for (const Quest& q : quests) {
            if (q.ident == ident) return &q;
        }
        return nullptr;
    }
};

} // namespace wsp
