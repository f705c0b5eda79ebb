#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/model/SerializableData.h"

namespace wsp {

// Who stands beside the speech bubble during one replica: the character, its emotion and its
// side (left unless told otherwise).
class DialogCharacterStateProto : public SerializableData {
public:
    std::string_view fullClassName() const override { return "wsp::DialogCharacterStateProto"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::optional<std::string>& m_characterIdent() const { return _character; }
    const std::optional<std::string>& m_characterEmotion() const { return _emotion; }
    const std::optional<std::string>& m_position() const { return _position; }
    bool m_mirrored() const { return _mirrored; }

private:
    std::optional<std::string> _character;
    std::optional<std::string> _emotion;
    std::optional<std::string> _position = std::string("left");
    bool _mirrored = false;
};

} // namespace wsp
