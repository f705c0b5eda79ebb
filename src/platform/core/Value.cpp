#include "platform/core/Value.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace wsp {

namespace {

using Json = nlohmann::ordered_json;

const Value::Array kEmptyArray;
const Value::Object kEmptyObject;
const std::string kEmptyString;

// Deeper documents are refused rather than risking the stack on hostile input.
constexpr int kMaxDepth = 512;

Value fromJson(const Json& j, int depth = 0) {
    if (depth > kMaxDepth) throw std::runtime_error("JSON parse error: nesting deeper than 512 levels");
    switch (j.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
        return {};
    case Json::value_t::boolean:
        return j.get<bool>();
    case Json::value_t::number_integer:
        return static_cast<double>(j.get<std::int64_t>());
    case Json::value_t::number_unsigned:
        return static_cast<double>(j.get<std::uint64_t>());
    case Json::value_t::number_float:
        return j.get<double>();
    case Json::value_t::string:
        return j.get_ref<const std::string&>();
    case Json::value_t::array: {
        Value::Array out;
        out.reserve(j.size());
        for (const auto& item : j) out.push_back(fromJson(item, depth + 1));
        return out;
    }
    case Json::value_t::object: {
        Value::Object out;
        for (const auto& [key, item] : j.items()) out.set(key, fromJson(item, depth + 1));
        return out;
    }
    case Json::value_t::binary:
        return {};
    }
    return {};
}

Json toJsonTree(const Value& v) {
    switch (v.type()) {
    case Value::Type::Null:
    case Value::Type::Callable:
        return nullptr;
    case Value::Type::Bool:
        return v.asBool();
    case Value::Type::Number: {
        const double n = v.asNumber();
        // Counters and ids are written as integers, as they were read.
        constexpr double kExact = 9007199254740992.0; // 2^53
        if (std::isfinite(n) && std::trunc(n) == n && std::fabs(n) <= kExact) {
            return static_cast<std::int64_t>(n);
        }
        if (!std::isfinite(n)) return nullptr;
        return n;
    }
    case Value::Type::String:
        return v.asString();
    case Value::Type::Array: {
        Json out = Json::array();
        for (const auto& item : v.asArray()) out.push_back(toJsonTree(item));
        return out;
    }
    case Value::Type::Object: {
        Json out = Json::object();
        for (const auto& [key, item] : v.asObject()) out[key] = toJsonTree(item);
        return out;
    }
    }
    return nullptr;
}

} // namespace

const Value& nullValue() {
    static const Value kNull;
    return kNull;
}

ValueObject::ValueObject(std::initializer_list<Entry> entries) {
    for (const auto& e : entries) set(e.first, e.second);
}

std::size_t ValueObject::size() const { return _entries.size(); }
bool ValueObject::empty() const { return _entries.empty(); }
bool ValueObject::contains(std::string_view key) const { return find(key) != nullptr; }
ValueObject::const_iterator ValueObject::begin() const { return _entries.begin(); }
ValueObject::const_iterator ValueObject::end() const { return _entries.end(); }
ValueObject::iterator ValueObject::begin() { return _entries.begin(); }
ValueObject::iterator ValueObject::end() { return _entries.end(); }

const Value* ValueObject::find(std::string_view key) const {
    for (const auto& e : _entries) {
        if (e.first == key) return &e.second;
    }
    return nullptr;
}

Value* ValueObject::find(std::string_view key) {
    for (auto& e : _entries) {
        if (e.first == key) return &e.second;
    }
    return nullptr;
}

Value& ValueObject::set(std::string key, Value value) {
    if (Value* existing = find(key)) {
        *existing = std::move(value);
        return *existing;
    }
    _entries.emplace_back(std::move(key), std::move(value));
    return _entries.back().second;
}

Value& ValueObject::operator[](std::string_view key) {
    if (Value* existing = find(key)) return *existing;
    _entries.emplace_back(std::string(key), Value());
    return _entries.back().second;
}

bool ValueObject::erase(std::string_view key) {
    for (auto it = _entries.begin(); it != _entries.end(); ++it) {
        if (it->first == key) {
            _entries.erase(it);
            return true;
        }
    }
    return false;
}

bool ValueObject::operator==(const ValueObject& other) const {
    // Key order does not make two objects different.
    if (_entries.size() != other._entries.size()) return false;
    for (const auto& [key, value] : _entries) {
        const Value* theirs = other.find(key);
        if (theirs == nullptr || !(*theirs == value)) return false;
    }
    return true;
}

bool Value::asBool(bool fallback) const {
    if (const bool* b = std::get_if<bool>(&_data)) return *b;
    return fallback;
}

double Value::asNumber(double fallback) const {
    if (const double* n = std::get_if<double>(&_data)) return *n;
    return fallback;
}

int Value::asInt(int fallback) const {
    const double* n = std::get_if<double>(&_data);
    if (n == nullptr || !std::isfinite(*n)) return fallback;
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    if (*n < lo || *n > hi) return fallback;
    return static_cast<int>(*n);
}

const std::string& Value::asString() const {
    if (const std::string* s = std::get_if<std::string>(&_data)) return *s;
    return kEmptyString;
}

std::string Value::asString(std::string_view fallback) const {
    if (const std::string* s = std::get_if<std::string>(&_data)) return *s;
    return std::string(fallback);
}

const Value::Array& Value::asArray() const {
    if (const Array* a = std::get_if<Array>(&_data)) return *a;
    return kEmptyArray;
}

const Value::Object& Value::asObject() const {
    if (const Object* o = std::get_if<Object>(&_data)) return *o;
    return kEmptyObject;
}

Value::Array& Value::arrayRef() {
    if (!isArray()) _data = Array{};
    return std::get<Array>(_data);
}

Value::Object& Value::objectRef() {
    if (!isObject()) _data = Object{};
    return std::get<Object>(_data);
}

const Value& Value::operator[](std::string_view key) const {
    if (const Object* o = std::get_if<Object>(&_data)) {
        if (const Value* v = o->find(key)) return *v;
    }
    return nullValue();
}

const Value& Value::operator[](std::size_t index) const {
    if (const Array* a = std::get_if<Array>(&_data)) {
        if (index < a->size()) return (*a)[index];
    }
    return nullValue();
}

bool Value::contains(std::string_view key) const {
    const Object* o = std::get_if<Object>(&_data);
    return o != nullptr && o->contains(key);
}

std::size_t Value::size() const {
    if (const Array* a = std::get_if<Array>(&_data)) return a->size();
    if (const Object* o = std::get_if<Object>(&_data)) return o->size();
    return 0;
}

Value& Value::push(Value value) {
    Array& a = arrayRef();
    a.push_back(std::move(value));
    return a.back();
}

Value Value::call(const Array& args) const {
    const Callable* c = std::get_if<Callable>(&_data);
    if (c == nullptr || !*c) return {};
    return (*c)(args);
}

bool Value::operator==(const Value& other) const {
    if (type() != other.type()) return false;
    switch (type()) {
    case Type::Null:
        return true;
    case Type::Bool:
        return asBool() == other.asBool();
    case Type::Number:
        return asNumber() == other.asNumber();
    case Type::String:
        return asString() == other.asString();
    case Type::Array:
        return asArray() == other.asArray();
    case Type::Object:
        return asObject() == other.asObject();
    case Type::Callable:
        return false; // functions have no identity to compare
    }
    return false;
}

std::string Value::toJson(bool pretty) const {
    return toJsonTree(*this).dump(pretty ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

Value Value::parseJson(std::string_view text) {
    try {
        return fromJson(Json::parse(text.begin(), text.end()));
    } catch (const Json::exception& e) {
        throw std::runtime_error(std::string("JSON parse error: ") + e.what());
    }
}

} // namespace wsp
