/*
 * Links quest nodes to their parents and children by pointer, skipping a link that is already
 * there, so the list sizes count distinct quests.
 */
#include "data/state/QuestTempData.h"

#include <algorithm>

namespace wsp {

void QuestTempData::addParent(QuestTempData* parent) {
    if (std::find(parents.begin(), parents.end(), parent) == parents.end()) parents.push_back(parent);
}

void QuestTempData::addChild(QuestTempData* child) {
    if (std::find(childs.begin(), childs.end(), child) == childs.end()) childs.push_back(child);
}

} // namespace wsp
