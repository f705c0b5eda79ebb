/*
 * Binds the "steps" field to the step list and finds steps by index or id.
 */
#include "level/tutorial/TutorialData.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& TutorialData::fields() {
    static const SerializableFields table{SerializableFields::readOnlyField("steps", &TutorialData::_steps)};
    return table;
}

std::shared_ptr<IBaseData> TutorialData::at(std::uint32_t index) const {
    // Past the end gives null instead of failing.
    if (index >= _steps.size()) return nullptr;
    return _steps[index];
}

std::shared_ptr<TutorialStepData> TutorialData::getTutorialStepDataById(std::string_view id) const {
    for (const auto& step : _steps) {
        // A step without an id matches no search, not even one for an empty id.
        if (step && step->id() == id) return step;
    }
    return nullptr;
}

} // namespace wsp
