/*
 * Keeps a model's fields sorted by name so that lookup is a binary search. A derived table starts
 * from its base's entries, and add replaces or inserts each declared field in order.
 */
#include "core/model/SerializableFields.h"

#include <algorithm>
#include <stdexcept>

namespace wsp {

namespace {

bool byName(const SerializableFields::FieldPtr& field, std::string_view name) { return field->name() < name; }

} // namespace

SerializableFields::SerializableFields(std::initializer_list<FieldPtr> fields) { add(fields, false); }

SerializableFields::SerializableFields(const SerializableFields& base, std::initializer_list<FieldPtr> fields)
    : _fields(base._fields) {
    add(fields, true);
}

void SerializableFields::add(std::initializer_list<FieldPtr> fields, bool replaceBase) {
    const std::size_t inherited = replaceBase ? _fields.size() : 0;
    std::vector<std::string_view> own;
    for (const FieldPtr& field : fields) {
        if (!field) throw std::logic_error("model field table: empty field");
        // Only names from this call are checked, so redeclaring a base field is no error.
        if (std::find(own.begin(), own.end(), field->name()) != own.end()) {
            throw std::logic_error("model field table: field '" + field->name() + "' declared twice");
        }
        own.push_back(field->name());
        auto at = std::lower_bound(_fields.begin(), _fields.end(), field->name(), byName);
        // Base {a, c} extended with {b, c}: b is inserted at 1, then c replaces the base's c at 2.
        if (at != _fields.end() && (*at)->name() == field->name() && inherited > 0) {
            *at = field;
        } else {
            _fields.insert(at, field);
        }
    }
}

const SerializableField* SerializableFields::find(std::string_view name) const {
    auto at = std::lower_bound(_fields.begin(), _fields.end(), name, byName);
    // The search may land on a later name: asking {a, c} for b finds c, hence the equality test.
    return at != _fields.end() && (*at)->name() == name ? at->get() : nullptr;
}

} // namespace wsp
