#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/SerializableData.h"

namespace wsp {

// One quest of the story: its star cost, picture, the scenarios played when it is issued and
// completed, and the quests that must all be completed before it is issued.
class MapQuestPrototype : public SerializableData {
public:
    std::string_view fullClassName() const override { return "wsp::MapQuestPrototype"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::optional<std::string>& m_ident() const { return _ident; }
    std::uint32_t m_stars() const { return _stars; }
    const std::optional<std::string>& m_picture() const { return _picture; }
    const std::optional<std::string>& m_startScenario() const { return _startScenario; }
    const std::optional<std::string>& m_finishScenario() const { return _finishScenario; }
    const std::vector<std::string>& m_parents() const { return _parents; }

private:
    std::optional<std::string> _ident;
    std::uint32_t _stars = 0;
    std::optional<std::string> _picture;
    std::optional<std::string> _startScenario;
    std::optional<std::string> _finishScenario;
    std::vector<std::string> _parents;
};

} // namespace wsp
