#pragma once

#include <memory>
#include <string>

#include "core/model/BaseData.h"
#include "map/MapCharacterStatePrototype.h"

namespace wsp {

// A character present on the shown map part: where it was last placed and its last state, shared
// with the scenario step that set it. Never saved.
class UserMapCharacterData : public BaseData {
public:
    UserMapCharacterData(std::string map, std::shared_ptr<MapCharacterStatePrototype> characterProto)
        : _map(std::move(map)), _characterProto(std::move(characterProto)) {}

    const std::string& m_map() const { return _map; }
    void m_map(ModelAccessLevel::Key, std::string map) { _map = std::move(map); }
    const std::shared_ptr<MapCharacterStatePrototype>& m_characterProto() const { return _characterProto; }
    void m_characterProto(ModelAccessLevel::Key, std::shared_ptr<MapCharacterStatePrototype> proto) {
        _characterProto = std::move(proto);
    }

private:
    std::string _map;
    std::shared_ptr<MapCharacterStatePrototype> _characterProto;
};

} // namespace wsp
