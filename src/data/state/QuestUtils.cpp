/*
 * Turns the quest prototypes into a graph of linked nodes and gives the nodes reachable from the
 * first quest the depth of their longest path. The prototypes have to be handed to init before
 * createQuestDatas, which links the nodes, walks them with visit and returns them sorted. The
 * returned pointers refer to nodes held in _owned and dangle after the next createQuestDatas call.
 */
#include "data/state/QuestUtils.h"

#include <algorithm>

#include "core/Logger.h"

namespace wsp {

void QuestUtils::init(const std::vector<MigrationGameData::Quest>* quests) { _quests = quests; }

QuestTempData* QuestUtils::find(const std::string& ident) const {
    for (const auto& node : _owned) {
        if (node->ident == ident) return node.get();
    }
    return nullptr;
}

QuestTempData* QuestUtils::getQuestTempData(const std::string& ident) {
    if (QuestTempData* node = find(ident)) return node;
    std::int32_t stars = 0;
    if (_quests != nullptr) {
        for (const auto& q : *_quests) {
            if (q.ident == ident) {
                stars = q.stars;
                break;
            }
        }
    }
    _owned.push_back(std::make_unique<QuestTempData>(ident, stars));
    return _owned.back().get();
}

const std::vector<QuestTempData*>& QuestUtils::createQuestDatas(const std::string& firstQuestIdent) {
    _owned.clear();
    _sorted.clear();
    _cycleLogged = false;
    if (_quests != nullptr) {
        for (const auto& q : *_quests) {
            QuestTempData* node = getQuestTempData(q.ident);
            // A parent may come later in the data or have no prototype at all. Its node is made
            // here and keeps its address, since _owned moves pointers, not nodes, when it grows.
            for (const std::string& parentIdent : q.parents) {
                QuestTempData* parent = getQuestTempData(parentIdent);
                parent->addChild(node);
                node->addParent(parent);
            }
        }
    }
    visit(getQuestTempData(firstQuestIdent), 1, 1);
    for (const auto& node : _owned) _sorted.push_back(node.get());
    std::stable_sort(_sorted.begin(), _sorted.end(),
                     [](const QuestTempData* a, const QuestTempData* b) { return a->depth < b->depth; });
    return _sorted;
}

// With links from A to B and C and from both to D, A gets branching 1, B and C get 2, and D,
// having two parents, gets 2 - 1 = 1. A visit no deeper than an earlier one stops at once, so D is
// not walked again through C.
void QuestUtils::visit(QuestTempData* node, std::int32_t depth, std::int32_t count) {
    if (depth <= node->depth) return;
    // A longest path visits every quest at most once; deeper means the links loop.
    if (depth > static_cast<std::int32_t>(_owned.size())) {
        if (!_cycleLogged) log("QuestUtils", "quest links form a cycle at", node->ident);
        _cycleLogged = true;
        return;
    }
    node->depth = depth;
    if (node->parents.size() > 1) count -= static_cast<std::int32_t>(node->parents.size()) - 1;
    node->branching = count;
    if (node->childs.size() > 1) count += static_cast<std::int32_t>(node->childs.size()) - 1;
    for (QuestTempData* child : node->childs) visit(child, depth + 1, count);
}

} // namespace wsp
