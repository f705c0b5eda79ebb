/*
 * Ties the record's saved keys to its members: the constructor names the keys, and the table says
 * which member each one belongs to and what kind of value it is. The same keys stand in both
 * lists, so a new saved value has to be added to both.
 */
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
    // Stages that begin at -1 are index fields, while counters that begin at 0 are count fields.
    // The two times that begin as NaN take extra arguments; openedLevelTime begins at 0 and goes
    // without them.
    static const SerializableFields table{F::field("protoIdent", &M::_protoIdent),
                                          F::countField("currentStage", &M::_currentStage),
                                          F::indexField("displayingStage", &M::_displayingStage),
                                          F::indexField("maxDisplayedStage", &M::_maxDisplayedStage),
                                          F::field("completed", &M::_completed),
                                          F::readOnlyField("lives", &M::_lives),
                                          F::timeField("startTime", &M::_startTime, -1, true),
                                          F::timeField("openedLevelTime", &M::_openedLevelTime),
                                          F::field("hasOpenedLevel", &M::_hasOpenedLevel),
                                          F::field("isNew", &M::_isNew),
                                          F::countField("version", &M::_version),
                                          F::countField("startLevel", &M::_startLevel),
                                          F::timeField("completionTime", &M::_completionTime, -1, true),
                                          F::countField("cashCollected", &M::_cashCollected)};
    return table;
}

} // namespace wsp
