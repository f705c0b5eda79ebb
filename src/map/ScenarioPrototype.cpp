/*
 * Maps a scenario's ident and steps to their serialized names and finds a step by type with a walk
 * from the front, passing over null steps and steps without a type.
 */
#include "map/ScenarioPrototype.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& ScenarioPrototype::fields() {
    using F = SerializableFields;
    static const SerializableFields table{F::field("ident", &ScenarioPrototype::_ident),
                                          F::readOnlyField("steps", &ScenarioPrototype::_steps)};
    return table;
}

std::shared_ptr<ScenarioStepPrototype> ScenarioPrototype::getStepByType(std::string_view type) const {
    for (const auto& step : _steps) {
        if (step && step->m_type() == type) return step;
    }
    return nullptr;
}

} // namespace wsp
