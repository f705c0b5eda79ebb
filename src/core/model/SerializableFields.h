#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/SerializableField.h"

namespace wsp {

// The field table of one model class: every field it and its bases declare, found by name.
// Built once per class (a function-local constant) from member pointers; see SerializableData for
// how a model declares it. A class that derives from a model passes its base's table first; a
// field it declares under a name of the base replaces the base's. One name twice in the same
// list is a mistake in the declaration and throws std::logic_error when the table is built.
class SerializableFields {
public:
    using FieldPtr = std::shared_ptr<const SerializableField>;

    SerializableFields() = default;
    SerializableFields(std::initializer_list<FieldPtr> fields);
    SerializableFields(const SerializableFields& base, std::initializer_list<FieldPtr> fields);

    const SerializableField* find(std::string_view name) const;
    std::size_t size() const { return _fields.size(); }
    const std::vector<FieldPtr>& all() const { return _fields; }

    template <class Owner, class T>
    static FieldPtr field(std::string name, T Owner::*member) {
        return std::make_shared<MemberField<Owner, T>>(std::move(name), member, false);
    }
    template <class Owner, class T>
    static FieldPtr readOnlyField(std::string name, T Owner::*member) {
        return std::make_shared<MemberField<Owner, T>>(std::move(name), member, true);
    }
    // The most a saved count holds: what a 32-bit whole number, and so the HUD, holds.
    static constexpr double MAX_COUNT = 2147483647.0;
    // The latest saved time or the longest duration, in milliseconds: past the year 5000, and a
    // whole number a double holds exactly.
    static constexpr double MAX_TIME_MS = 1e14;

    // A saved number from minimum to maximum (and within its type): anything else is refused,
    // never converted or wrapped.
    template <class Owner, class T>
    static FieldPtr savedField(std::string name, T Owner::*member, double minimum, double maximum) {
        return std::make_shared<MemberField<Owner, T>>(std::move(name), member, false,
                                                       SerializableField::Limits{true, minimum, maximum});
    }
    // A saved count: from 0 to MAX_COUNT.
    template <class Owner, class T>
    static FieldPtr countField(std::string name, T Owner::*member) {
        return savedField(std::move(name), member, 0.0, MAX_COUNT);
    }
    // A saved list of numbers, filled in place, each from minimum to maximum: one outside refuses the list.
    template <class Owner, class T>
    static FieldPtr savedListField(std::string name, T Owner::*member, double minimum, double maximum) {
        return std::make_shared<MemberField<Owner, T>>(std::move(name), member, true,
                                                       SerializableField::Limits{true, minimum, maximum});
    }
    // A saved index or id whose "none" is -1.
    template <class Owner, class T>
    static FieldPtr indexField(std::string name, T Owner::*member) {
        return savedField(std::move(name), member, -1.0, MAX_COUNT);
    }
    // A saved time or duration in milliseconds, from `minimum` (0, or -1 for "none") to
    // MAX_TIME_MS; `notSet` takes the null the game writes for a time it has not set.
    template <class Owner, class T>
    static FieldPtr timeField(std::string name, T Owner::*member, double minimum = 0.0, bool notSet = false) {
        return std::make_shared<MemberField<Owner, T>>(std::move(name), member, false,
                                                       SerializableField::Limits{true, minimum, MAX_TIME_MS, notSet});
    }

private:
    void add(std::initializer_list<FieldPtr> fields, bool replaceBase);

    // Sorted by name for the lookup.
    std::vector<FieldPtr> _fields;
};

} // namespace wsp
