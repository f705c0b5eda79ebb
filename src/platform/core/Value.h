#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace wsp {

class Value;

// Object storage of a Value: keys keep the order they were first set in, which is the order JSON
// was read in and the order a layout or a show parameter lists its fields.
//
// Most objects hold a handful of keys and are searched in order. From INDEX_FROM keys on, a hash
// table of entry positions finds a key in constant time, so an object of many thousands of keys
// (a hostile configuration or update description) reads in linear time rather than quadratic.
// Keys must not be changed through the iterators.
class ValueObject {
public:
    using Entry = std::pair<std::string, Value>;

    ValueObject() = default;
    ValueObject(std::initializer_list<Entry> entries);

    using const_iterator = std::vector<Entry>::const_iterator;
    using iterator = std::vector<Entry>::iterator;

    // Bodies live in the .cpp: Value is not complete yet at this point.
    std::size_t size() const;
    bool empty() const;
    bool contains(std::string_view key) const;
    const Value* find(std::string_view key) const;
    Value* find(std::string_view key);
    // Inserts at the end when the key is new, else replaces the value in place.
    Value& set(std::string key, Value value);
    Value& operator[](std::string_view key);
    bool erase(std::string_view key);
    // Keeps the first count entries, and the storage of the rest for the next sets: an object
    // refilled with the same keys every time allocates nothing.
    void truncate(std::size_t count);
    // Room for count entries, so a recycled object reaches its size without growing.
    void reserve(std::size_t count);

    const_iterator begin() const;
    const_iterator end() const;
    iterator begin();
    iterator end();

    bool operator==(const ValueObject& other) const;

    static constexpr std::size_t INDEX_FROM = 16;

private:
    std::size_t position(std::string_view key) const;
    void rebuildIndex();
    void indexEntry(std::size_t position);

    std::vector<Entry> _entries;
    // Open addressing over entry positions; empty below INDEX_FROM entries.
    std::vector<std::uint32_t> _index;
};

// The one untyped value of the game: what parsed JSON gives, what a show parameter or an event
// payload carries. Null, bool, number, string, array, object with ordered keys, or a callable.
// Copies are deep (value semantics), except callables, which share their function.
// Readers never throw: a missing key or a value of another type reads as null or the default.
class Value {
public:
    using Array = std::vector<Value>;
    using Object = ValueObject;
    using Callable = std::function<Value(const Array& args)>;
    enum class Type { Null, Bool, Number, String, Array, Object, Callable };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : _data(b) {}
    Value(int n) : _data(static_cast<double>(n)) {}
    Value(unsigned n) : _data(static_cast<double>(n)) {}
    Value(long n) : _data(static_cast<double>(n)) {}
    Value(long long n) : _data(static_cast<double>(n)) {}
    Value(unsigned long n) : _data(static_cast<double>(n)) {}
    Value(unsigned long long n) : _data(static_cast<double>(n)) {}
    Value(double n) : _data(n) {}
    Value(float n) : _data(static_cast<double>(n)) {}
    Value(const char* s) : _data(std::string(s)) {}
    Value(std::string s) : _data(std::move(s)) {}
    Value(std::string_view s) : _data(std::string(s)) {}
    Value(Array a) : _data(std::move(a)) {}
    Value(Object o) : _data(std::move(o)) {}
    Value(Callable c) : _data(std::move(c)) {}

    static Value array(std::initializer_list<Value> items = {}) { return Value(Array(items)); }
    static Value object(std::initializer_list<ValueObject::Entry> entries = {}) { return Value(Object(entries)); }

    Type type() const { return static_cast<Type>(_data.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isNumber() const { return type() == Type::Number; }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isObject() const { return type() == Type::Object; }
    bool isCallable() const { return type() == Type::Callable; }

    bool asBool(bool fallback = false) const;
    double asNumber(double fallback = 0) const;
    int asInt(int fallback = 0) const;
    const std::string& asString() const; // empty string when not a string
    std::string asString(std::string_view fallback) const;

    const Array& asArray() const;   // empty when not an array
    const Object& asObject() const; // empty when not an object
    // Mutable access converts a null value into an empty array / object first.
    Array& arrayRef();
    Object& objectRef();

    // Object field; null when absent or not an object.
    const Value& operator[](std::string_view key) const;
    // Array element; null when out of range or not an array.
    const Value& operator[](std::size_t index) const;
    const Value& operator[](int index) const { return (*this)[static_cast<std::size_t>(index < 0 ? -1 : index)]; }
    bool contains(std::string_view key) const;
    std::size_t size() const; // elements or fields; 0 for scalars
    Value& set(std::string key, Value value) { return objectRef().set(std::move(key), std::move(value)); }
    Value& push(Value value);

    // Runs a callable; a non-callable returns null.
    Value call(const Array& args = {}) const;

    bool operator==(const Value& other) const;

    // JSON text. Integral numbers are written without a fraction; callables are written as null.
    std::string toJson(bool pretty = false) const;
    // Throws std::runtime_error with a message on malformed text.
    static Value parseJson(std::string_view text);

private:
    std::variant<std::monostate, bool, double, std::string, Array, Object, Callable> _data;
};

// The shared null that readers hand out for missing fields.
const Value& nullValue();

} // namespace wsp
