#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/model/SerializableData.h"
#include "map/events/EventPrototype.h"
#include "map/events/EventsGroupPrototype.h"

namespace wsp {

// The events file: the event groups and the events, in file order.
class EventsPrototypeCollection : public SerializableData {
public:
    std::string_view fullClassName() const override { return "wsp::EventsPrototypeCollection"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::vector<std::shared_ptr<EventPrototype>>& m_events() const { return _events; }
    const std::vector<std::shared_ptr<EventsGroupPrototype>>& m_eventGroups() const { return _eventGroups; }
    std::shared_ptr<EventPrototype> getEvent(std::string_view ident) const;
    std::shared_ptr<EventsGroupPrototype> getGroup(std::string_view id) const;
    // The group's rotation: the events its "eventIdents" name, in that order, unknown ones left out.
    std::vector<std::shared_ptr<EventPrototype>> rotationOf(const EventsGroupPrototype& group) const;

private:
    std::vector<std::shared_ptr<EventsGroupPrototype>> _eventGroups;
    std::vector<std::shared_ptr<EventPrototype>> _events;
};

} // namespace wsp
