#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/SerializableData.h"
#include "map/ScenarioStepPrototype.h"

namespace wsp {

// A named list of steps that the map screen plays in order; quests name them, events embed them.
class ScenarioPrototype : public SerializableData {
public:
    std::string_view fullClassName() const override { return "wsp::ScenarioPrototype"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::optional<std::string>& m_ident() const { return _ident; }
    const std::vector<std::shared_ptr<ScenarioStepPrototype>>& m_steps() const { return _steps; }
    // The first step of the type, or none.
    std::shared_ptr<ScenarioStepPrototype> getStepByType(std::string_view type) const;

private:
    std::optional<std::string> _ident;
    std::vector<std::shared_ptr<ScenarioStepPrototype>> _steps;
};

} // namespace wsp
