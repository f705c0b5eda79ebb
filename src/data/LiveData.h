#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/model/SerializableData.h"
#include "data/QuantityData.h"
#include "data/SavedQuantityData.h"

namespace wsp {

// Lives: the count held, when the running recharge started (0: none), when the unlimited
// period ends (0: none) and an unlimited duration won but not yet applied. The profile has one;
// each map event keeps its own. Like a quantity it never stands for its number.
class LiveData : public SerializableData {
public:
    static constexpr char CHANGE[] = "change";

    LiveData();

    std::string_view fullClassName() const override { return "wsp::LiveData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    std::int32_t getValue() const { return _value; }
    std::int32_t m_value() const { return _value; }
    // "change" only when the value differs.
    void m_value(ModelAccessLevel::Key key, std::int32_t value);
    void increment(ModelAccessLevel::Key key, std::int32_t delta);
    // Without "change": the lives rules fill the count during an unlimited period, which the
    // counters show on their own.
    void setValueQuietly(ModelAccessLevel::Key, std::int32_t value) { _value = value; }

    double getLastLifeTimer() const { return _lastLifeTimer; }
    void setLastLifeTimer(ModelAccessLevel::Key, double time) { _lastLifeTimer = time; }
    QuantityData& unlimLifeTimer() { return *_unlimLifeTimer; }
    const QuantityData& unlimLifeTimer() const { return *_unlimLifeTimer; }
    double getSavedUnlimLifeTimer() const { return _savedUnlimLifeTimer; }
    void setSavedUnlimLifeTimer(ModelAccessLevel::Key, double duration) { _savedUnlimLifeTimer = duration; }

    // Always throws std::logic_error: use getValue().
    [[noreturn]] explicit operator double() const;

private:
    std::int32_t _value = 0;
    double _lastLifeTimer = 0;
    std::shared_ptr<SavedQuantityData> _unlimLifeTimer = std::make_shared<SavedQuantityData>();
    double _savedUnlimLifeTimer = 0;
};

} // namespace wsp
