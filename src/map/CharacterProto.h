#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/SerializableData.h"

namespace wsp {

// A character of the organizer: the first key quest unlocks it, and the number of leading key
// quests completed chooses its biography.
class CharacterProto : public SerializableData {
public:
    std::string_view fullClassName() const override { return "wsp::CharacterProto"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::optional<std::string>& m_ident() const { return _ident; }
    const std::vector<std::string>& m_keyQuestIdents() const { return _keyQuestIdents; }

private:
    std::optional<std::string> _ident;
    std::vector<std::string> _keyQuestIdents;
};

} // namespace wsp
