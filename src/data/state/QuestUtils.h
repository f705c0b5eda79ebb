#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/state/MigrationGameData.h"
#include "data/state/QuestTempData.h"

namespace wsp {

// Builds the quest graph of the migration from the quest prototypes: one node per quest, depths
// and branching computed from the first quest, the nodes sorted by depth (stable, so quests of
// one depth keep the order of the quests data). One instance per migration rather than
// class-wide state. Quest data with a cycle cannot be walked by depth: depths stop growing past
// the number of quests, and the cycle is logged.
class QuestUtils {
public:
    void init(const std::vector<MigrationGameData::Quest>* quests);
    // The sorted node list; it lives until the next call.
    const std::vector<QuestTempData*>& createQuestDatas(const std::string& firstQuestIdent);
    // Made and appended on first use, its stars from the prototype (0 without one).
    QuestTempData* getQuestTempData(const std::string& ident);
    // The node of that ident, or null; never makes one.
    QuestTempData* find(const std::string& ident) const;

private:
    void visit(QuestTempData* node, std::int32_t depth, std::int32_t count);

    const std::vector<MigrationGameData::Quest>* _quests = nullptr;
    std::vector<std::unique_ptr<QuestTempData>> _owned;
    std::vector<QuestTempData*> _sorted;
    bool _cycleLogged = false;
};

} // namespace wsp
