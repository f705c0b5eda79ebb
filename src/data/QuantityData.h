#pragma once

#include <string_view>

#include "core/model/SerializableData.h"

namespace wsp {

class SerializableFields;

// An amount of something: a price, a reward, the user's cash or boosters. Every amount in the game
// is one of these records, so all of them announce "change" the same way.
//
// A quantity never stands for its number: arithmetic and comparison on the record itself do not
// compile, and an explicit conversion raises an error, so callers always read getValue().
// increase() is virtual because some records count their changes in their own way.
class QuantityData : public SerializableData {
public:
    static constexpr char CHANGE[] = "change";

    QuantityData() = default;

    std::string_view fullClassName() const override { return "wsp::QuantityData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    double getValue() const { return _value; }
    double m_value() const { return _value; }
    // Stores the value; "change" only when it differs from the old one.
    void m_value(ModelAccessLevel::Key key, double value);
    virtual void increase(ModelAccessLevel::Key key, double amount);
    // Without "change", for fix-ups of a loaded profile that nothing is listening to yet.
    void setValueQuietly(ModelAccessLevel::Key, double value) { _value = value; }
    void reset(ModelAccessLevel::Key key);

    // Always throws std::logic_error: use getValue().
    [[noreturn]] explicit operator double() const;

protected:
    double _value = 0;
};

} // namespace wsp
