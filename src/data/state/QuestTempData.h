#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wsp {

// One node of the quest graph that the migration rebuilds quest records from: the quest's price,
// its links, the depth of its longest path from the first quest (0 when unreachable) and how many
// quest lines run side by side at it. The graph that owns the nodes keeps them alive.
class QuestTempData {
public:
    QuestTempData(std::string ident, std::int32_t stars) : ident(std::move(ident)), stars(stars) {}

    const std::string ident;
    const std::int32_t stars;
    std::int32_t depth = 0;
    std::int32_t branching = 0;
    std::vector<QuestTempData*> childs;
    std::vector<QuestTempData*> parents;

    void addParent(QuestTempData* parent);
    void addChild(QuestTempData* child);
};

} // namespace wsp
