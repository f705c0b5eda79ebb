/*
 * Gives the player's issued quests their serialized name and answers questions on them by
 * position, ident and state. With two records of one ident, getById and so checkIsCompleted see
 * only the first, whereas haveQuestWithState considers both.
 */
#include "map/UserQuestsCollectionData.h"

#include "core/model/SerializableFields.h"
#include "map/QuestState.h"

namespace wsp {

const SerializableFields& UserQuestsCollectionData::fields() {
    static const SerializableFields table{
        SerializableFields::readOnlyField("userQuests", &UserQuestsCollectionData::_userQuests)};
    return table;
}

std::shared_ptr<IBaseData> UserQuestsCollectionData::at(std::uint32_t index) const { return questAt(index); }

std::shared_ptr<UserQuestData> UserQuestsCollectionData::questAt(std::uint32_t index) const {
    return index < _userQuests.size() ? _userQuests[index] : nullptr;
}

std::shared_ptr<UserQuestData> UserQuestsCollectionData::getById(std::string_view ident) const {
    for (const auto& quest : _userQuests) {
        if (quest && quest->m_ident() == ident) return quest;
    }
    return nullptr;
}

bool UserQuestsCollectionData::checkIsCompleted(std::string_view questIdent) const {
    const auto quest = getById(questIdent);
    // A quest that was not issued and one without a state both count as not completed.
    return quest && quest->m_state() == QuestState::COMPLETED;
}

bool UserQuestsCollectionData::haveQuestWithState(std::string_view state) const {
    for (const auto& quest : _userQuests) {
        if (quest && quest->m_state() == state) return true;
    }
    return false;
}

void UserQuestsCollectionData::push(ModelAccessLevel::Key, std::shared_ptr<UserQuestData> quest) {
    // Null and the video-advert row are dropped silently, which keeps that row out of the
    // serialized list. A repeated ident is not checked for and is added again.
    if (quest && !quest->isFakeForVideoAd()) _userQuests.push_back(std::move(quest));
}

} // namespace wsp
