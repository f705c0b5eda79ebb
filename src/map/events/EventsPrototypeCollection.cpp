/*
 * Looks up events and groups by ident in the loaded lists and resolves a group's ident list into
 * event prototypes.
 */
#include "map/events/EventsPrototypeCollection.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& EventsPrototypeCollection::fields() {
    using F = SerializableFields;
    static const SerializableFields table{F::readOnlyField("eventGroups", &EventsPrototypeCollection::_eventGroups),
                                          F::readOnlyField("events", &EventsPrototypeCollection::_events)};
    return table;
}

// A linear search in file order: with duplicate idents the first one wins, and null entries are
// skipped.
std::shared_ptr<EventPrototype> EventsPrototypeCollection::getEvent(std::string_view ident) const {
    for (const auto& event : _events) {
        if (event && event->m_ident() == ident) return event;
    }
    return nullptr;
}

// A group without an id matches no argument, not even an empty one.
std::shared_ptr<EventsGroupPrototype> EventsPrototypeCollection::getGroup(std::string_view id) const {
    for (const auto& group : _eventGroups) {
        if (group && group->m_id() == id) return group;
    }
    return nullptr;
}

// An ident listed twice appears twice. Unknown idents close the gap: for "a,x,b" without x, b sits
// at index 1.
std::vector<std::shared_ptr<EventPrototype>> EventsPrototypeCollection::rotationOf(const EventsGroupPrototype& group) const {
    std::vector<std::shared_ptr<EventPrototype>> rotation;
    for (const std::string& ident : group.eventIdentList()) {
        if (auto event = getEvent(ident)) rotation.push_back(std::move(event));
    }
    return rotation;
}

} // namespace wsp
