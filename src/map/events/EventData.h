/*
 * Keeps a player's progress in one event, with the links and flags of the current run beside it.
 * Saved values pass through the table given by fields(), while game code uses the getters and the
 * setters that ask for a model access key. The prototype supplies the fixed rules this progress is
 * measured against, such as the number of stages or the cash maximum. The remaining run-time
 * members are public and can be changed without a key.
 */
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/SerializableData.h"
#include "data/LiveData.h"
#include "map/events/EventPrototype.h"

namespace wsp {

// The saved record of one issued event: its stage, lives, times and cash. Every key is named at
// construction so a record is always written whole. A time never set is NaN, which the state
// encoder writes as null and which reads back as 0. The prototype and the other run-time fields
// are linked by the events controller and never saved.
class EventData : public SerializableData {
public:
    EventData();

    std::string_view fullClassName() const override { return "wsp::EventData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::optional<std::string>& m_protoIdent() const { return _protoIdent; }
    void m_protoIdent(ModelAccessLevel::Key, std::optional<std::string> ident) { _protoIdent = std::move(ident); }
    std::int32_t m_currentStage() const { return _currentStage; }
    void m_currentStage(ModelAccessLevel::Key, std::int32_t stage) { _currentStage = stage; }
    std::int32_t m_displayingStage() const { return _displayingStage; }
    void m_displayingStage(ModelAccessLevel::Key, std::int32_t stage) { _displayingStage = stage; }
    // The accessor's name differs from the saved key: this value is stored as "maxDisplayedStage".
    std::int32_t m_maxShowedStage() const { return _maxDisplayedStage; }
    void m_maxShowedStage(ModelAccessLevel::Key, std::int32_t stage) { _maxDisplayedStage = stage; }
    bool m_completed() const { return _completed; }
    void m_completed(ModelAccessLevel::Key, bool completed) { _completed = completed; }
    // Gives a changeable object even from a const record, and there is no setter to replace it.
    // The dereference relies on _lives being non-null, which its initializer provides.
    LiveData& m_lives() const { return *_lives; }
    // NaN on a fresh record. Every ordered comparison with NaN is false, so a test such as `time
    // <= 0` does not catch a start that was never set.
    double m_startTime() const { return _startTime; }
    void m_startTime(ModelAccessLevel::Key, double time) { _startTime = time; }
    double m_openedLevelTime() const { return _openedLevelTime; }
    void m_openedLevelTime(ModelAccessLevel::Key, double time) { _openedLevelTime = time; }
    bool m_hasOpenedLevel() const { return _hasOpenedLevel; }
    void m_hasOpenedLevel(ModelAccessLevel::Key, bool open) { _hasOpenedLevel = open; }
    bool m_isNew() const { return _isNew; }
    void m_isNew(ModelAccessLevel::Key, bool isNew) { _isNew = isNew; }
    std::int32_t m_startLevel() const { return _startLevel; }
    void m_startLevel(ModelAccessLevel::Key, std::int32_t level) { _startLevel = level; }
    double m_completionTime() const { return _completionTime; }
    void m_completionTime(ModelAccessLevel::Key, double time) { _completionTime = time; }
    std::int32_t m_cashCollected() const { return _cashCollected; }
    void m_cashCollected(ModelAccessLevel::Key, std::int32_t cash) { _cashCollected = cash; }

    // Run time only.
    const std::shared_ptr<EventPrototype>& m_proto() const { return _proto; }
    // Null until linked, so a reader tests it first, as EventButtonControl::setTimeLeft does.
    void m_proto(ModelAccessLevel::Key, std::shared_ptr<EventPrototype> proto) { _proto = std::move(proto); }
    std::int32_t issuesCounter = 0;
    std::int32_t cashCollectedPrev = 0;
    // For a level cap, makes the event button show the stage or the cooldown in place of the
    // general texts.
    bool infiniteMode = false;
    std::optional<std::string> actualMapIdent;
    bool dontShowStartWindow = false;

private:
    std::optional<std::string> _protoIdent;
    // Shown as stored, with nothing added: a fresh level cap of ten stages in infinite mode reads
    // "0/10" on its button.
    std::int32_t _currentStage = 0;
    // Lies below the first stage index, 0, so it points at no stage.
    std::int32_t _displayingStage = -1;
    std::int32_t _maxDisplayedStage = -1;
    bool _completed = false;
    std::shared_ptr<LiveData> _lives = std::make_shared<LiveData>();
    double _startTime = std::numeric_limits<double>::quiet_NaN();
    double _openedLevelTime = 0;
    bool _hasOpenedLevel = false;
    bool _isNew = false;
    // Has no accessor; the fields table is the way to it.
    std::int32_t _version = 0;
    std::int32_t _startLevel = 0;
    double _completionTime = std::numeric_limits<double>::quiet_NaN();
    std::int32_t _cashCollected = 0;
    std::shared_ptr<EventPrototype> _proto;
};

} // namespace wsp
