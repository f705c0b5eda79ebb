#include "core/model/SerializableData.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "core/Logger.h"
#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& SerializableData::fields() {
    static const SerializableFields none;
    return none;
}

const SerializableFields& SerializableData::serializableFields() const { return fields(); }

std::string_view SerializableData::logName() const {
    std::string_view name = fullClassName();
    const std::size_t colons = name.rfind("::");
    if (colons != std::string_view::npos) name.remove_prefix(colons + 2);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos) name.remove_prefix(dot + 1);
    return name;
}

namespace {

// A refused value as the log shows it: enough to recognise it, never a whole hostile file.
std::string shortText(const Value& value) {
    constexpr std::size_t limit = 80;
    std::string text = value.toJson();
    if (text.size() > limit) text = text.substr(0, limit) + "...";
    return text;
}

} // namespace

void SerializableData::readExternal(const Value& source) { fill(source, Mode::Read); }

void SerializableData::updateExternal(const Value& source) { fill(source, Mode::Update); }

void SerializableData::fill(const Value& source, Mode mode) {
    _refused.clear();
    // Anything but an object has no keys to read.
    if (!source.isObject()) return;
    const SerializableFields& table = serializableFields();
    const auto fieldMode = mode == Mode::Read ? SerializableField::Mode::Read : SerializableField::Mode::Update;
    for (const auto& [key, value] : source.asObject()) {
        const SerializableField* field = table.find(key);
        if (field == nullptr) {
            log(*this, "***WARNING :: MODEL :: Property '" + key + "' not found on " + std::string(fullClassName()) +
                           " and there is no default value.");
            continue;
        }
        // A declared field stays on the saved names whatever the file held: a value it refuses
        // leaves the field at its default, and the next save writes that like any other field.
        appendName(key);
        bool stored = false;
        try {
            stored = field->fill(*this, value, fieldMode);
        } catch (...) {
            // A nested model (or its override) refused: whatever was stored before the error stays.
            stored = false;
        }
        SerializableData* held = field->nestedModel(*this);
        // A record held, or one of a list of records, that refused a value makes this key refused
        // too, so the caller takes the whole record from elsewhere.
        if (!stored || (held != nullptr && !held->refusedNames().empty()) || field->listPartlyRefused(*this)) {
            _refused.push_back(key);
        }
        if (!stored) {
            // A record kept at its default is written whole, not as the empty object its names
            // (which only a read would have filled) would give.
            if (SerializableData* nested = field->nestedModel(*this)) nested->nameEveryField();
            log(*this, "***WARNING :: MODEL :: Property '" + key + "' of " + std::string(fullClassName()) +
                           " refused the value " + shortText(value) + "; its default is kept.");
        }
    }
}

Value& SerializableData::writeExternal(Value& target) const {
    Value::Object& object = target.objectRef();
    const SerializableFields& table = serializableFields();
    for (const std::string& name : _serializableNames) {
        const SerializableField* field = table.find(name);
        if (field == nullptr) {
            throw std::logic_error("writeExternal: " + std::string(fullClassName()) + " has no field '" + name + "'");
        }
        object.set(name, field->write(*this));
    }
    return target;
}

void SerializableData::addSerializableName(ModelAccessLevel::Key, std::string_view name) {
    if (serializableFields().find(name) == nullptr) {
        throw std::logic_error("addSerializableName: " + std::string(fullClassName()) + " has no field '" +
                               std::string(name) + "'");
    }
    appendName(std::string(name));
}

void SerializableData::nameEveryField() {
    for (const SerializableFields::FieldPtr& field : serializableFields().all()) {
        appendName(field->name());
        if (SerializableData* nested = field->nestedModel(*this)) nested->nameEveryField();
    }
}

void SerializableData::appendName(const std::string& name) {
    if (std::find(_serializableNames.begin(), _serializableNames.end(), name) == _serializableNames.end()) {
        _serializableNames.push_back(name);
    }
}

} // namespace wsp
