#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/model/BaseData.h"
#include "core/model/ISerializableData.h"
#include "platform/core/Value.h"

namespace wsp {

class SerializableFields;

// Base of every model that is filled from plain data by field name and written back.
//
// C++ has no reflection, so each model class declares its fields once, in a SerializableFields
// table (name, member, kind) that reading, updating and writing walk; a class that derives from a
// model extends its base's table. The same class also names itself: warnings about keys that no
// field takes give the full class name, and C++ has none at run time.
//
//   class LevelData : public SerializableData {
//   public:
//       std::string_view fullClassName() const override { return "wsp::LevelData"; }
//       const SerializableFields& serializableFields() const override { return fields(); }
//       static const SerializableFields& fields() {
//           static const SerializableFields table{
//               SerializableFields::field("id", &LevelData::_id),
//               SerializableFields::readOnlyField("rewards", &LevelData::_rewards)};
//           return table;
//       }
//   ...
//
// The model remembers every name it has read (serializable_names) and writes exactly those back,
// so a saved state keeps every key it was read with. Reading appends to lists; updating resizes
// them and keeps the element models that stay. A key that names no field is logged and dropped.
// A value that its field refuses (a text where a record belongs, NaN or a text that is no number
// for a number field) is logged and the field keeps its default, but the name stays:
// dropping it would leave the record out of every later save. No error leaves readExternal or
// updateExternal.
class SerializableData : public BaseData, public ISerializableData {
public:
    void readExternal(const Value& source) override;
    virtual void updateExternal(const Value& source);
    Value& writeExternal(Value& target) const override;

    // Names a field that is written even when no read has met it. Throws when the model declares
    // no field of that name, since writing it could only fail later.
    void addSerializableName(ModelAccessLevel::Key, std::string_view name);
    std::vector<std::string> getSerializableNames(ModelAccessLevel::Key) const { return _serializableNames; }
    // The keys of the last read or update whose value was refused, in this record or in a record
    // held under that key, so a caller can take that record from elsewhere.
    const std::vector<std::string>& refusedNames() const { return _refused; }

    // The qualified class name, for the warnings: every model class overrides it.
    virtual std::string_view fullClassName() const { return "wsp::SerializableData"; }
    // The class name without its namespace, for log lines.
    std::string_view logName() const;

    // The model's fields, its bases' included.
    virtual const SerializableFields& serializableFields() const;
    static const SerializableFields& fields();

protected:
    SerializableData() = default;

private:
    enum class Mode { Read, Update };
    void fill(const Value& source, Mode mode);
    void appendName(const std::string& name);
    // Puts every declared field, nested records' too, on the saved names.
    void nameEveryField();

    std::vector<std::string> _serializableNames;
    std::vector<std::string> _refused;
};

} // namespace wsp
