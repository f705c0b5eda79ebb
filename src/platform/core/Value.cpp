/*
 * Reads JSON text into a Value, gives lenient typed access to it and writes it back as JSON.
 * parseJson feeds the parser's events to ValueBuilder, which puts each value into the innermost
 * open container; toJson goes the other way through an ordered_json tree. Objects keep their
 * entries in a vector and, from INDEX_FROM keys on, a hash table of positions in that vector,
 * which must be updated whenever entries are added or removed. Typed readers fall back to a
 * default or a shared empty or null constant.
 */
#include "platform/core/Value.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace wsp {

namespace {

using Json = nlohmann::ordered_json;

// asArray, asObject and asString return references, so their fallbacks need objects that outlive
// the call.
const Value::Array kEmptyArray;
const Value::Object kEmptyObject;
const std::string kEmptyString;

// Deeper documents are refused rather than risking the stack on hostile input.
constexpr int kMaxDepth = 512;

// Builds the Value straight from the parser's events: an ordered_json tree in between would
// search its keys linearly for every member and make a large object quadratic to read.
class ValueBuilder : public nlohmann::json_sax<Json> {
public:
    Value result;

    bool null() override { return put(Value()); }
    bool boolean(bool b) override { return put(Value(b)); }
    // Every number becomes a double, so integers beyond 2^53 may be rounded: 9007199254740993
    // reads as 9007199254740992.
    bool number_integer(number_integer_t n) override { return put(Value(static_cast<double>(n))); }
    bool number_unsigned(number_unsigned_t n) override { return put(Value(static_cast<double>(n))); }
    bool number_float(number_float_t n, const string_t&) override { return put(Value(n)); }
    bool string(string_t& s) override { return put(Value(std::move(s))); }
    bool binary(binary_t&) override { return put(Value()); }
    bool start_object(std::size_t) override { return open(Value::object()); }
    // The name waits in _key until its value arrives. A nested object uses it up when it opens,
    // before its own keys overwrite it.
    bool key(string_t& k) override {
        _key = std::move(k);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Value::array()); }
    bool end_array() override { return close(); }
    // Throws instead of returning false, so parseJson has no result to check.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        throw std::runtime_error(std::string("JSON parse error: ") + e.what());
    }

private:
    // Where the next value goes: the member named by the last key, the next element, or the root.
    Value* slot(Value value) {
        // The stack is empty only for the root value, as strict parsing allows just one.
        if (_stack.empty()) {
            result = std::move(value);
            return &result;
        }
        Value& parent = *_stack.back();
        if (parent.isArray()) return &parent.push(std::move(value));
        // A repeated key replaces the earlier value but keeps its place: {"a":1,"b":2,"a":3} gives
        // a=3, then b=2.
        return &parent.objectRef().set(std::move(_key), std::move(value));
    }
    bool put(Value value) {
        slot(std::move(value));
        return true;
    }
    bool open(Value container) {
        // The size is tested before the push, so 512 nested containers are accepted and the 513th
        // is refused.
        if (_stack.size() >= static_cast<std::size_t>(kMaxDepth)) {
            throw std::runtime_error("JSON parse error: nesting deeper than 512 levels");
        }
        // Children are added through this pointer only until the container closes, and nothing
        // else is added to its parent meanwhile, so the pointer stays valid.
        _stack.push_back(slot(std::move(container)));
        return true;
    }
    bool close() {
        _stack.pop_back();
        return true;
    }

    std::vector<Value*> _stack;
    std::string _key;
};

// Recurses once per nesting level. The depth limit applies to parsed text only, so a Value built
// in code can go deeper.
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
        // 3.0 is written as 3, while 2.5 and 1e300 stay doubles. The range check also keeps the
        // cast to int64 defined.
        if (std::isfinite(n) && std::trunc(n) == n && std::fabs(n) <= kExact) {
            return static_cast<std::int64_t>(n);
        }
        // JSON has no NaN or infinity, so both are written as null.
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
        // The keys are unique already: appended without the map's linear search.
        auto& members = static_cast<Json::object_t::Container&>(out.get_ref<Json::object_t&>());
        members.reserve(v.asObject().size());
        for (const auto& [key, item] : v.asObject()) members.emplace_back(key, toJsonTree(item));
        return out;
    }
    }
    return nullptr;
}

} // namespace

const Value& nullValue() {
    // Built on first use, so it can be called during static initialisation of other files.
    static const Value kNull;
    return kNull;
}

ValueObject::ValueObject(std::initializer_list<Entry> entries) {
    // Going through set keeps keys unique: with a repeated key the last value wins.
    for (const auto& e : entries) set(e.first, e.second);
}

std::size_t ValueObject::size() const { return _entries.size(); }
bool ValueObject::empty() const { return _entries.empty(); }
bool ValueObject::contains(std::string_view key) const { return find(key) != nullptr; }
ValueObject::const_iterator ValueObject::begin() const { return _entries.begin(); }
ValueObject::const_iterator ValueObject::end() const { return _entries.end(); }
ValueObject::iterator ValueObject::begin() { return _entries.begin(); }
ValueObject::iterator ValueObject::end() { return _entries.end(); }

namespace {
// Marks an empty slot; entry positions must stay below it.
constexpr std::uint32_t kFree = 0xffffffffu;
std::size_t hashKey(std::string_view key) { return std::hash<std::string_view>{}(key); }
} // namespace

// Returns the entry's position, or _entries.size() when the key is absent; find and erase test for
// that.
std::size_t ValueObject::position(std::string_view key) const {
    if (_index.empty()) {
        for (std::size_t i = 0; i < _entries.size(); ++i) {
            if (_entries[i].first == key) return i;
        }
        return _entries.size();
    }
    // The table size is a power of two, so the mask wraps the probe: with 64 slots, slot 63 is
    // followed by slot 0.
    const std::size_t mask = _index.size() - 1;
    for (std::size_t slot = hashKey(key) & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t at = _index[slot];
        // A free slot ends the search, as the key would have been placed there. At least half the
        // slots are free, so the loop ends.
        if (at == kFree) return _entries.size();
        if (_entries[at].first == key) return at;
    }
}

// Does not look for duplicates or check for room: the key must be new to the table and a slot must
// be free.
void ValueObject::indexEntry(std::size_t at) {
    const std::size_t mask = _index.size() - 1;
    std::size_t slot = hashKey(_entries[at].first) & mask;
    while (_index[slot] != kFree) slot = (slot + 1) & mask;
    _index[slot] = static_cast<std::uint32_t>(at);
}

void ValueObject::rebuildIndex() {
    // An object that shrinks below the threshold goes back to the linear search, which position
    // chooses when _index is empty.
    if (_entries.size() < INDEX_FROM) {
        _index.clear();
        return;
    }
    // At most half full, so probes stay short.
    std::size_t slots = 64;
    while (slots < _entries.size() * 2) slots *= 2;
    // 16 to 32 entries get 64 slots, 33 get 128.
    _index.assign(slots, kFree);
    for (std::size_t i = 0; i < _entries.size(); ++i) indexEntry(i);
}

const Value* ValueObject::find(std::string_view key) const {
    const std::size_t at = position(key);
    return at < _entries.size() ? &_entries[at].second : nullptr;
}

Value* ValueObject::find(std::string_view key) {
    const std::size_t at = position(key);
    return at < _entries.size() ? &_entries[at].second : nullptr;
}

// The returned reference lasts only until entries are added or removed, since the vector may move
// them.
Value& ValueObject::set(std::string key, Value value) {
    if (Value* existing = find(key)) {
        *existing = std::move(value);
        return *existing;
    }
    _entries.emplace_back(std::move(key), std::move(value));
    if (_entries.size() >= INDEX_FROM) {
        // The 16th key finds an empty table and builds it with 64 slots. Keys 17 to 32 are just
        // added; the 33rd needs 66 and triggers a rebuild.
        if (_index.size() < _entries.size() * 2) {
            rebuildIndex();
        } else {
            indexEntry(_entries.size() - 1);
        }
    }
    return _entries.back().second;
}

// A missing key is inserted with a null value, so use find to look without changing the object.
Value& ValueObject::operator[](std::string_view key) {
    if (Value* existing = find(key)) return *existing;
    return set(std::string(key), Value());
}

bool ValueObject::erase(std::string_view key) {
    const std::size_t at = position(key);
    if (at >= _entries.size()) return false;
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(at));
    // Positions after it moved: the index is made again.
    if (!_index.empty()) rebuildIndex();
    return true;
}

void ValueObject::reserve(std::size_t count) { _entries.reserve(count); }

void ValueObject::truncate(std::size_t count) {
    if (count >= _entries.size()) return;
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(count), _entries.end());
    // The table still holds positions of the removed entries, which position would read past the
    // end.
    if (!_index.empty()) rebuildIndex();
}

bool ValueObject::operator==(const ValueObject& other) const {
    // Key order does not make two objects different.
    if (_entries.size() != other._entries.size()) return false;
    // Keys are unique and the sizes match, so finding each of our keys in the other object is
    // enough.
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

// Drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2. NaN, infinity and values outside
// int, such as 3e9, give the fallback, since casting them would be undefined.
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
    // Any other type is replaced, not only null: a string loses its text here. objectRef does the
    // same.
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
    // Returning null rather than failing lets lookups be chained: v["a"]["b"] is null when "a" is
    // missing.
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

// The reference is valid until the array next grows. ValueBuilder relies on this for its open
// containers.
Value& Value::push(Value value) {
    Array& a = arrayRef();
    a.push_back(std::move(value));
    return a.back();
}

Value Value::call(const Array& args) const {
    const Callable* c = std::get_if<Callable>(&_data);
    // An empty std::function would throw when called, so it gives null like a non-callable.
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
        // NaN differs from itself, so a Value containing one is not equal to its own copy.
        return asNumber() == other.asNumber();
    case Type::String:
        return asString() == other.asString();
    case Type::Array:
        return asArray() == other.asArray();
    case Type::Object:
        return asObject() == other.asObject();
    case Type::Callable:
        // This also makes any array or object holding a callable unequal to its copy.
        return false; // functions have no identity to compare
    }
    return false;
}

std::string Value::toJson(bool pretty) const {
    // An indent of -1 writes everything on one line. The replace handler turns invalid UTF-8 into
    // U+FFFD where dump would otherwise throw.
    return toJsonTree(*this).dump(pretty ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

Value Value::parseJson(std::string_view text) {
    ValueBuilder builder;
    try {
        // The last two arguments make text after the root value an error and refuse comments.
        Json::sax_parse(text.begin(), text.end(), &builder, Json::input_format_t::json, true, false);
    } catch (const Json::exception& e) {
        throw std::runtime_error(std::string("JSON parse error: ") + e.what());
    }
    // result is a member of the builder, so without the move the whole tree would be copied.
    return std::move(builder.result);
}

} // namespace wsp
