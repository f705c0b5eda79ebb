#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/model/SerializableData.h"

namespace wsp {

// One animation-atlas stage of a map item: the atlas applies once its quest is completed, or
// always when it names none.
class MapItemOptimizationStage : public SerializableData {
public:
    std::string_view fullClassName() const override { return "wsp::MapItemOptimizationStage"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::optional<std::string>& m_quest() const { return _quest; }
    const std::optional<std::string>& m_atlas() const { return _atlas; }

private:
    std::optional<std::string> _quest;
    std::optional<std::string> _atlas;
};

} // namespace wsp
