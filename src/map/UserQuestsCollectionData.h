/*
 * Declares the list of issued quests with its lookups and the two methods that change its length,
 * push and clear. Both take a ModelAccessLevel::Key as their first argument, which the reading
 * methods do not ask for.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/model/ICollectionData.h"
#include "core/model/SerializableData.h"
#include "map/UserQuestData.h"

namespace wsp {

// The quests issued to the player, in issue order: a new quest goes at the end.
class UserQuestsCollectionData : public SerializableData, public ICollectionData {
public:
    std::string_view fullClassName() const override { return "wsp::UserQuestsCollectionData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    std::uint32_t length() const override { return static_cast<std::uint32_t>(_userQuests.size()); }
    std::shared_ptr<IBaseData> at(std::uint32_t index) const override;
    // Refers to the live list: push and clear can invalidate iterators into it, so a loop over it
    // must not call them.
    const std::vector<std::shared_ptr<UserQuestData>>& m_userQuests() const { return _userQuests; }
    // The typed form of at, for callers that need the quest itself without a cast.
    std::shared_ptr<UserQuestData> questAt(std::uint32_t index) const;
    std::shared_ptr<UserQuestData> getById(std::string_view ident) const;
    bool checkIsCompleted(std::string_view questIdent) const;
    bool haveQuestWithState(std::string_view state) const;
    void push(ModelAccessLevel::Key, std::shared_ptr<UserQuestData> quest);
    // Drops this list's references only; a record that is still held elsewhere lives on.
    void clear(ModelAccessLevel::Key) { _userQuests.clear(); }

private:
    std::vector<std::shared_ptr<UserQuestData>> _userQuests;
};

} // namespace wsp
