/*
 * Describes an event's fixed rules, whereas EventData holds a player's progress in it and points
 * here. Values come in through the fields table and are then read through getters, so code outside
 * the class cannot alter them by accident. The type decides how other code treats the event; the
 * event button, for one, has branches of its own for the safe and the level cap. Optional texts
 * tell a missing value from an empty one.
 */
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/SerializableData.h"
#include "map/ScenarioPrototype.h"
#include "map/events/EventsStagePrototype.h"

namespace wsp {

// One timed event of the events file: its type, lives, duration, cash rules, stages and the
// scenarios shown when it starts or falls back.
class EventPrototype : public SerializableData {
public:
    // These are compared by content with m_type, which may hold no value; a missing type matches
    // none of them.
    static constexpr char TYPE_MAP[] = "map";
    static constexpr char TYPE_RULER[] = "ruler";
    static constexpr char TYPE_SAFE[] = "safe";
    static constexpr char TYPE_LEVELCAP[] = "levelcap";

    std::string_view fullClassName() const override { return "wsp::EventPrototype"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::optional<std::string>& m_ident() const { return _ident; }
    // The stem of texture names: the event button adds "_icon" to it, so events with the same
    // shared ident show the same picture.
    const std::optional<std::string>& m_sharedIdent() const { return _sharedIdent; }
    bool m_novinka() const { return _novinka; }
    bool m_thematic() const { return _thematic; }
    bool m_haveMagicTime() const { return _haveMagicTime; }
    const std::optional<std::string>& m_type() const { return _type; }
    const std::optional<std::string>& m_mapIdent() const { return _mapIdent; }
    std::int32_t m_livesStarting() const { return _livesStarting; }
    std::int32_t m_livesMax() const { return _livesMax; }
    // As 32-bit milliseconds this reaches at most 2147483647, a little under 25 days.
    std::int32_t m_liveRechargeMs() const { return _liveRechargeMs; }
    std::int32_t m_livesPrice() const { return _livesPrice; }
    // Hours, whereas the event button is given milliseconds: 48 hours are 172800000 ms. From 597
    // hours on the product no longer fits in 32 signed bits, so convert in double.
    std::int32_t m_durationHours() const { return _durationHours; }
    std::int32_t m_cashRequired() const { return _cashRequired; }
    // The event button counts a safe as full once the cash collected reaches this. Left at 0, a
    // safe reads as full from the start, since 0 >= 0.
    std::int32_t m_cashMax() const { return _cashMax; }
    std::int32_t m_cashMultiplier() const { return _cashMultiplier; }
    double m_price() const { return _price; }
    const std::optional<std::string>& m_bankProduct() const { return _bankProduct; }
    const std::optional<std::string>& m_supportedSeasonThemes() const { return _supportedSeasonThemes; }
    const std::optional<std::string>& m_levelPostfixes() const { return _levelPostfixes; }
    const std::vector<std::shared_ptr<EventsStagePrototype>>& m_stages() const { return _stages; }
    const std::shared_ptr<ScenarioPrototype>& m_startScenario() const { return _startScenario; }
    const std::shared_ptr<ScenarioPrototype>& m_startScenario2() const { return _startScenario2; }
    const std::shared_ptr<ScenarioPrototype>& m_rollBackScenario() const { return _rollBackScenario; }

    // Valid indexes end at stagesCount() - 1. With no stages that subtraction wraps round to
    // 4294967295, so test for 0 first.
    std::uint32_t stagesCount() const { return static_cast<std::uint32_t>(_stages.size()); }
    // None past the last stage.
    std::shared_ptr<EventsStagePrototype> getStage(std::uint32_t index) const;
    std::string toString() const { return _ident.value_or(std::string()); }

private:
    std::optional<std::string> _ident;
    std::optional<std::string> _sharedIdent;
    bool _novinka = false;
    bool _thematic = false;
    bool _haveMagicTime = false;
    std::optional<std::string> _type;
    std::optional<std::string> _mapIdent;
    std::int32_t _livesStarting = 0;
    std::int32_t _livesMax = 0;
    std::int32_t _liveRechargeMs = 0;
    std::int32_t _livesPrice = 0;
    std::optional<std::string> _livesImage;
    std::int32_t _durationHours = 0;
    std::int32_t _cashRequired = 0;
    std::int32_t _cashMax = 0;
    std::int32_t _cashMultiplier = 0;
    // NaN tells a price that was never given from a price of 0. It is unequal even to itself, so
    // test it with std::isnan.
    double _price = std::numeric_limits<double>::quiet_NaN();
    std::optional<std::string> _bankProduct;
    std::optional<std::string> _supportedSeasonThemes;
    std::optional<std::string> _levelPostfixes;
    std::vector<std::shared_ptr<EventsStagePrototype>> _stages;
    // The scenarios begin as default-made objects, so a non-null pointer does not show that the
    // event was given one.
    std::shared_ptr<ScenarioPrototype> _startScenario = std::make_shared<ScenarioPrototype>();
    std::shared_ptr<ScenarioPrototype> _startScenario2 = std::make_shared<ScenarioPrototype>();
    std::shared_ptr<ScenarioPrototype> _rollBackScenario = std::make_shared<ScenarioPrototype>();
};

} // namespace wsp
