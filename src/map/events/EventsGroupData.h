#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/SerializableData.h"
#include "map/events/EventData.h"
#include "map/events/EventsGroupPrototype.h"

namespace wsp {

// The saved record of one event group the player has met: where its rotation stands and its
// current or last event, an empty record before the first issue. Its prototype is linked at run
// time and is none when the events file no longer has the group.
class EventsGroupData : public SerializableData {
public:
    EventsGroupData();

    std::string_view fullClassName() const override { return "wsp::EventsGroupData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::optional<std::string>& m_groupId() const { return _groupId; }
    void m_groupId(ModelAccessLevel::Key, std::optional<std::string> id) { _groupId = std::move(id); }
    std::int32_t m_currentRotationIndex() const { return _currentRotationIndex; }
    void m_currentRotationIndex(ModelAccessLevel::Key, std::int32_t index) { _currentRotationIndex = index; }
    const std::shared_ptr<EventData>& m_eventData() const { return _eventData; }
    void m_eventData(ModelAccessLevel::Key, std::shared_ptr<EventData> event);
    // Whether the record holds an event: its "protoIdent" is neither absent nor empty.
    bool eventExists() const;

    const std::shared_ptr<EventsGroupPrototype>& m_proto() const { return _proto; }
    void m_proto(ModelAccessLevel::Key, std::shared_ptr<EventsGroupPrototype> proto) { _proto = std::move(proto); }

private:
    std::optional<std::string> _groupId;
    std::int32_t _currentRotationIndex = 0;
    std::shared_ptr<EventData> _eventData = std::make_shared<EventData>();
    std::shared_ptr<EventsGroupPrototype> _proto;
};

} // namespace wsp
