/*
 * Finds, adds and resets the video-ad records of the player's placements. Lookups scan the list in
 * order and return shared pointers to the stored records, so changes made through a result reach
 * the collection. A missing placement gives nullptr, or 0 when only the cool-down is asked for;
 * adding a record is a separate, explicit step.
 */
#include "data/UserVideoAdCollectionData.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& UserVideoAdCollectionData::fields() {
    static const SerializableFields table{
        SerializableFields::readOnlyField("videoAdSettings", &UserVideoAdCollectionData::_videoAdSettings)};
    return table;
}

std::shared_ptr<UserVideoAdData> UserVideoAdCollectionData::at(std::size_t index) const {
    return index < _videoAdSettings.size() ? _videoAdSettings[index] : nullptr;
}

std::shared_ptr<UserVideoAdData> UserVideoAdCollectionData::getUserVideoAdDataByType(const std::string& type) const {
    for (const auto& record : _videoAdSettings) {
        // Null entries are skipped here, as they are in fullReset().
        if (record && record->m_typeVideo() == type) return record;
    }
    return nullptr;
}

double UserVideoAdCollectionData::getCoolDownByType(const std::string& type) const {
    const auto record = getUserVideoAdDataByType(type);
    // A result of 0 does not tell a missing record from one without a cool-down; call
    // getUserVideoAdDataByType() where that matters.
    return record ? record->m_coolDown() : 0;
}

// Look the placement up before adding. No duplicate check is made here, so after adding "map"
// twice the list holds two records and lookups return only the earlier one.
std::shared_ptr<UserVideoAdData> UserVideoAdCollectionData::addUserVideoAdData(ModelAccessLevel::Key, const std::string& type) {
    auto record = std::make_shared<UserVideoAdData>(type);
    _videoAdSettings.push_back(record);
    // This is the same object the list holds, so the caller can go on filling it in.
    return record;
}

// Sets attempts and cool-down to 0 in place. The records stay in the list with their placement
// type and linked settings, so pointers held elsewhere remain valid.
void UserVideoAdCollectionData::fullReset(ModelAccessLevel::Key key) {
    for (const auto& record : _videoAdSettings) {
        if (record) record->reset(key);
    }
}

} // namespace wsp
