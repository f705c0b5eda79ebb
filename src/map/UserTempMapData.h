#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/BaseData.h"
#include "map/MapItemUserData.h"
#include "map/UserMapCharacterData.h"
#include "platform/geom/Point.h"

namespace wsp {

// The state of the map part being shown: its items' labels and variants, its characters, the map
// parts unlocked so far and the camera position. Made anew at every map load by replaying the
// scenarios already shown, changed while a scenario plays, never saved.
class UserTempMapData : public BaseData {
public:
    explicit UserTempMapData(std::string ident) : _ident(std::move(ident)) {}

    const std::string& m_ident() const { return _ident; }
    Point cameraPos;
    std::vector<std::shared_ptr<MapItemUserData>> items;

    std::shared_ptr<MapItemUserData> getItemDataByIdent(std::string_view ident) const;
    // Appends, also when the ident is already there.
    void unlockMap(ModelAccessLevel::Key, std::string ident);
    bool checkIsMapUnlocked(std::string_view mapIdent) const;
    const std::vector<std::string>& unlockedMaps() const { return _unlockedMaps; }

    // The first character of the name, or none.
    std::shared_ptr<UserMapCharacterData> getCharacter(std::string_view name) const;
    void addCharacter(ModelAccessLevel::Key, std::shared_ptr<UserMapCharacterData> character);
    // Removes every character of the name.
    void removeCharacter(ModelAccessLevel::Key, std::string_view name);
    const std::vector<std::shared_ptr<UserMapCharacterData>>& getCharacters() const { return _characters; }

private:
    std::string _ident;
    std::vector<std::shared_ptr<UserMapCharacterData>> _characters;
    std::vector<std::string> _unlockedMaps;
};

} // namespace wsp
