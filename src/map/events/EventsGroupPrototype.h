#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/SerializableData.h"
#include "map/events/EventPrototype.h"

namespace wsp {

// A group of timed events: for whom (completed levels, payments) and how often (cooldown) its
// events are issued, and their rotation. The open upper bound is 1410065407, as the shipped data
// writes it. The rotation's prototypes are linked once by the events controller.
class EventsGroupPrototype : public SerializableData {
public:
    static constexpr std::int32_t OPEN_BOUND = 1410065407;

    std::string_view fullClassName() const override { return "wsp::EventsGroupPrototype"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::optional<std::string>& m_id() const { return _id; }
    double m_cooldownHours() const { return _cooldownHours; }
    const std::optional<std::string>& m_previousGroupIdent() const { return _previousGroupIdent; }
    std::int32_t m_levelMin() const { return _levelMin; }
    std::int32_t m_levelMax() const { return _levelMax; }
    std::int32_t m_paidMin() const { return _paidMin; }
    std::int32_t m_paidMax() const { return _paidMax; }
    const std::optional<std::string>& m_eventIdents() const { return _eventIdents; }
    std::int32_t m_disableIfCloseToLastLevelBy() const { return _disableIfCloseToLastLevelBy; }
    // The idents of "eventIdents", in order, empty ones left out.
    std::vector<std::string> eventIdentList() const;

    const std::vector<std::shared_ptr<EventPrototype>>& eventPrototypes() const { return _eventPrototypes; }
    void eventPrototypes(ModelAccessLevel::Key, std::vector<std::shared_ptr<EventPrototype>> prototypes) {
        _eventPrototypes = std::move(prototypes);
    }

    std::string toString() const { return "Group " + _id.value_or(std::string()); }

private:
    std::optional<std::string> _id;
    double _cooldownHours = 0;
    std::optional<std::string> _previousGroupIdent;
    std::int32_t _levelMin = 0;
    std::int32_t _levelMax = OPEN_BOUND;
    std::int32_t _paidMin = 0;
    std::int32_t _paidMax = OPEN_BOUND;
    std::optional<std::string> _eventIdents;
    std::int32_t _disableIfCloseToLastLevelBy = 0;
    std::vector<std::shared_ptr<EventPrototype>> _eventPrototypes;
};

} // namespace wsp
