/*
 * Tracks level progress with two main-map lists, the opened records and the idents still open,
 * plus a list of event-map records. Completion is not stored: finishing a level erases its ident
 * from the open list and leaves its record, and the count follows from the two sizes. Opening a
 * main-map level therefore takes both a record and an open ident.
 */
#include "data/UserLevelCollectionData.h"

#include <algorithm>

#include "core/events/UserDataEvent.h"
#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& UserLevelCollectionData::fields() {
    using F = SerializableFields;
    static const SerializableFields table{F::readOnlyField("userLevels", &UserLevelCollectionData::_userLevels),
                                          F::readOnlyField("lastUserLevels", &UserLevelCollectionData::_lastUserLevels),
                                          F::readOnlyField("additionalLevels", &UserLevelCollectionData::_additionalLevels)};
    return table;
}

std::shared_ptr<IBaseData> UserLevelCollectionData::at(std::uint32_t index) const {
    if (index >= _userLevels.size()) return nullptr;
    return _userLevels[index];
}

std::shared_ptr<UserLevelData> UserLevelCollectionData::getByIdent(std::string_view ident) const {
    // Index access and the completed count ignore the event-map list that is searched here.
    // Records without an ident never match.
    for (const auto* list : {&_userLevels, &_additionalLevels}) {
        for (const auto& level : *list) {
            if (level && level->m_ident() == ident) return level;
        }
    }
    return nullptr;
}

std::int32_t UserLevelCollectionData::completedLevelCount() const {
    // Both sizes become signed before the subtraction, so it cannot wrap as unsigned sizes would.
    // With 12 records and 2 open idents, 10 levels are complete.
    return static_cast<std::int32_t>(_userLevels.size()) - static_cast<std::int32_t>(_lastUserLevels.size());
}

std::optional<std::string> UserLevelCollectionData::nextUserLevelIdent() const {
    if (_lastUserLevels.empty()) return std::nullopt;
    return _lastUserLevels.front();
}

void UserLevelCollectionData::nextUserLevelIdent(const std::string& ident) {
    if (_lastUserLevels.empty()) {
        _lastUserLevels.push_back(ident);
    } else {
        _lastUserLevels.front() = ident;
    }
}

std::int32_t UserLevelCollectionData::indexOfUncompletedLevelByIdent(std::string_view ident) const {
    auto found = std::find(_lastUserLevels.begin(), _lastUserLevels.end(), ident);
    if (found == _lastUserLevels.end()) return -1;
    return static_cast<std::int32_t>(found - _lastUserLevels.begin());
}

void UserLevelCollectionData::removeUncompletedLevelByIdent(std::string_view ident) {
    auto found = std::find(_lastUserLevels.begin(), _lastUserLevels.end(), ident);
    if (found == _lastUserLevels.end()) return;
    // The erase comes before the event so that the event carries the new count: 12 records with 2
    // open idents now give 11. Only the first match is removed.
    _lastUserLevels.erase(found);
    dispatchEventWith(UserDataEvent::COMPLETED_LEVEL_COUNT_CHANGE, false,
                      Value::object({{"completedLevelCount", completedLevelCount()}}));
}

} // namespace wsp
