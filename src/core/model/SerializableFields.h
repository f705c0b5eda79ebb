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
    // A saved number that must fit its type: one outside the range is refused, not wrapped.
    template <class Owner, class T>
    static FieldPtr savedField(std::string name, T Owner::*member) {
        return std::make_shared<MemberField<Owner, T>>(std::move(name), member, false,
                                                       SerializableField::Limits{true, std::nullopt});
    }
    // A saved count: in its type's range and never below 0.
    template <class Owner, class T>
    static FieldPtr countField(std::string name, T Owner::*member) {
        return std::make_shared<MemberField<Owner, T>>(std::move(name), member, false,
                                                       SerializableField::Limits{true, 0.0});
    }

private:
    void add(std::initializer_list<FieldPtr> fields, bool replaceBase);

    // Sorted by name for the lookup.
    std::vector<FieldPtr> _fields;
};

} // namespace wsp
