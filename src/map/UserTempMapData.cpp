/*
 * Searches the items by ident, the unlocked maps by ident and the characters by name, each with a
 * walk from the front, and changes the last two lists.
 */
#include "map/UserTempMapData.h"

#include <algorithm>

namespace wsp {

namespace {

// Used for both finding and removing, so the two agree on what a name matches. The tests run left
// to right and stop before a null pointer is read.
bool named(const std::shared_ptr<UserMapCharacterData>& character, std::string_view name) {
    return character && character->m_characterProto() && character->m_characterProto()->m_name() == name;
}

} // namespace

std::shared_ptr<MapItemUserData> UserTempMapData::getItemDataByIdent(std::string_view ident) const {
    for (const auto& item : items) {
        if (item && item->itemIdent == ident) return item;
    }
    return nullptr;
}

// Does not look for the ident first: unlocking a map twice stores it twice, and checkIsMapUnlocked
// answers the same.
void UserTempMapData::unlockMap(ModelAccessLevel::Key, std::string ident) { _unlockedMaps.push_back(std::move(ident)); }

bool UserTempMapData::checkIsMapUnlocked(std::string_view mapIdent) const {
    return std::find(_unlockedMaps.begin(), _unlockedMaps.end(), mapIdent) != _unlockedMaps.end();
}

std::shared_ptr<UserMapCharacterData> UserTempMapData::getCharacter(std::string_view name) const {
    for (const auto& character : _characters) {
        if (named(character, name)) return character;
    }
    return nullptr;
}

void UserTempMapData::addCharacter(ModelAccessLevel::Key, std::shared_ptr<UserMapCharacterData> character) {
    if (character) _characters.push_back(std::move(character));
}

void UserTempMapData::removeCharacter(ModelAccessLevel::Key, std::string_view name) {
    // Removes every character of the name, since addCharacter lets duplicates in; getCharacter
    // gives only the first.
    std::erase_if(_characters, [&](const auto& character) { return named(character, name); });
}

} // namespace wsp
