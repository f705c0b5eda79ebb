#include "map/events/EventData.h"

#include "core/model/SerializableFields.h"

namespace wsp {

EventData::EventData() {
    for (const char* name : {"protoIdent", "currentStage", "displayingStage", "maxDisplayedStage", "completed", "lives",
                             "startTime", "openedLevelTime", "hasOpenedLevel", "isNew", "version", "startLevel",
                             "completionTime", "cashCollected"}) {
        addSerializableName(modelKey(), name);
    }
}

const SerializableFields& EventData::fields() {
    using F = SerializableFields;
    using M = EventData;
    static const SerializableFields table{F::field("protoIdent", &M::_protoIdent),
                                          F::field("currentStage", &M::_currentStage),
                                          F::field("displayingStage", &M::_displayingStage),
                                          F::field("maxDisplayedStage", &M::_maxDisplayedStage),
                                          F::field("completed", &M::_completed),
                                          F::readOnlyField("lives", &M::_lives),
                                          F::field("startTime", &M::_startTime),
                                          F::field("openedLevelTime", &M::_openedLevelTime),
                                          F::field("hasOpenedLevel", &M::_hasOpenedLevel),
                                          F::field("isNew", &M::_isNew),
                                          F::field("version", &M::_version),
                                          F::field("startLevel", &M::_startLevel),
                                          F::field("completionTime", &M::_completionTime),
                                          F::field("cashCollected", &M::_cashCollected)};
    return table;
}

} // namespace wsp
