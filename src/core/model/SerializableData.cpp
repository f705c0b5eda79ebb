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

void SerializableData::readExternal(const Value& source) { fill(source, Mode::Read); }

void SerializableData::updateExternal(const Value& source) { fill(source, Mode::Update); }

void SerializableData::fill(const Value& source, Mode mode) {
    // Anything but an object has no keys to read.
    if (!source.isObject()) return;
    const SerializableFields& table = serializableFields();
    const auto fieldMode = mode == Mode::Read ? SerializableField::Mode::Read : SerializableField::Mode::Update;
    for (const auto& [key, value] : source.asObject()) {
        appendName(key);
        bool stored = false;
        if (const SerializableField* field = table.find(key)) {
            try {
                stored = field->fill(*this, value, fieldMode);
            } catch (...) {
                // A nested model (or its override) refused: this key fails, whatever was stored
                // before the error stays.
                stored = false;
            }
        }
        if (!stored) {
            removeName(key);
            log(*this, "***WARNING :: MODEL :: Property '" + key + "' not found on " + std::string(fullClassName()) +
                           " and there is no default value.");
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

void SerializableData::appendName(const std::string& name) {
    if (std::find(_serializableNames.begin(), _serializableNames.end(), name) == _serializableNames.end()) {
        _serializableNames.push_back(name);
    }
}

void SerializableData::removeName(std::string_view name) {
    std::erase(_serializableNames, name);
}

} // namespace wsp
