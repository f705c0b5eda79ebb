/*
 * Gives the quest and chapter lists their serialized names and searches them by ident. The
 * searches are linear, skip null entries and return the stored records themselves, not copies.
 * Access by position covers the quests only; chapters are reached by ident or through their own
 * list.
 */
#include "map/QuestsData.h"

#include <algorithm>

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& QuestsData::fields() {
    using F = SerializableFields;
    static const SerializableFields table{F::readOnlyField("mapQuests", &QuestsData::_mapQuests),
                                          F::readOnlyField("chapters", &QuestsData::_chapters)};
    return table;
}

std::shared_ptr<IBaseData> QuestsData::at(std::uint32_t index) const {
    return index < _mapQuests.size() ? _mapQuests[index] : nullptr;
}

std::shared_ptr<MapQuestPrototype> QuestsData::getByIdent(std::string_view ident) const {
    for (const auto& quest : _mapQuests) {
        if (quest && quest->m_ident() == ident) return quest;
    }
    return nullptr;
}

std::shared_ptr<ChapterPrototype> QuestsData::getChapterByIdent(std::string_view chapterIdent) const {
    for (const auto& chapter : _chapters) {
        if (chapter && chapter->m_ident() == chapterIdent) return chapter;
    }
    return nullptr;
}

// Gives direct children only: if c names b as parent and b names a, asking for a gives b and not
// c.
std::vector<std::shared_ptr<MapQuestPrototype>> QuestsData::getChildrenById(std::string_view ident) const {
    std::vector<std::shared_ptr<MapQuestPrototype>> children;
    for (const auto& quest : _mapQuests) {
        if (!quest) continue;
        const auto& parents = quest->m_parents();
        // The search stops at the first hit, so a quest that names the same parent twice is still
        // added once.
        if (std::find(parents.begin(), parents.end(), ident) != parents.end()) children.push_back(quest);
    }
    return children;
}

void QuestsData::addQuest(ModelAccessLevel::Key, std::shared_ptr<MapQuestPrototype> quest) {
    _mapQuests.push_back(std::move(quest));
}

// Compares pointers, not idents, and erases at most one entry; a quest that is not in the list
// changes nothing.
void QuestsData::removeQuest(ModelAccessLevel::Key, const std::shared_ptr<MapQuestPrototype>& quest) {
    const auto found = std::find(_mapQuests.begin(), _mapQuests.end(), quest);
    if (found != _mapQuests.end()) _mapQuests.erase(found);
}

} // namespace wsp
