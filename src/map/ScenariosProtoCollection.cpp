/*
 * Gives the scenarios list its serialized name and looks scenarios up by position or by ident;
 * either lookup gives null when nothing fits.
 */
#include "map/ScenariosProtoCollection.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& ScenariosProtoCollection::fields() {
    static const SerializableFields table{
        SerializableFields::readOnlyField("mapScenarios", &ScenariosProtoCollection::_mapScenarios)};
    return table;
}

std::shared_ptr<IBaseData> ScenariosProtoCollection::at(std::uint32_t index) const {
    return index < _mapScenarios.size() ? _mapScenarios[index] : nullptr;
}

std::shared_ptr<ScenarioPrototype> ScenariosProtoCollection::getScenarioById(std::string_view ident) const {
    for (const auto& scenario : _mapScenarios) {
        // An unset ident equals no text, not even an empty one, so a scenario without an ident is
        // never returned here.
        if (scenario && scenario->m_ident() == ident) return scenario;
    }
    return nullptr;
}

} // namespace wsp
