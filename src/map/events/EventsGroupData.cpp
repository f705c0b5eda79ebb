/*
 * Ties a group's saved record to its serialization table and decides when that record counts as
 * holding an event.
 */
#include "map/events/EventsGroupData.h"

#include "core/model/SerializableFields.h"

namespace wsp {

EventsGroupData::EventsGroupData() {
    for (const char* name : {"groupId", "currentRotationIndex", "eventData"}) addSerializableName(modelKey(), name);
}

const SerializableFields& EventsGroupData::fields() {
    using F = SerializableFields;
    using M = EventsGroupData;
    static const SerializableFields table{F::field("groupId", &M::_groupId),
                                          F::countField("currentRotationIndex", &M::_currentRotationIndex),
                                          F::readOnlyField("eventData", &M::_eventData)};
    return table;
}

// Null is replaced by a fresh empty event, so passing none clears the record and readers still get
// an object.
void EventsGroupData::m_eventData(ModelAccessLevel::Key, std::shared_ptr<EventData> event) {
    _eventData = event ? std::move(event) : std::make_shared<EventData>();
}

// An empty record also has an EventData object, so the ident decides, not the pointer.
bool EventsGroupData::eventExists() const {
    return _eventData && _eventData->m_protoIdent() && !_eventData->m_protoIdent()->empty();
}

} // namespace wsp
