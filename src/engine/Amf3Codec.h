#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wsp {

// Encodes and decodes the object arguments of the command log in Action Message Format 3: one
// anonymous dynamic object whose members are numbers, strings or booleans. Each value starts with
// fresh reference tables, as every object argument is written on its own; a string met again
// inside it (a member name or a text value) is sent as a reference.
//
// Whole numbers in the 29-bit range travel as AMF3 integers, every other number as a double, so a
// decoded member keeps its integer or real kind. Nested arrays and objects are refused rather than
// half supported: no record carries one.
class Amf3Codec {
public:
    using Object = nlohmann::ordered_json;

    static constexpr uint8_t UNDEFINED_MARKER = 0x00;
    static constexpr uint8_t NULL_MARKER = 0x01;
    static constexpr uint8_t FALSE_MARKER = 0x02;
    static constexpr uint8_t TRUE_MARKER = 0x03;
    static constexpr uint8_t INTEGER_MARKER = 0x04;
    static constexpr uint8_t DOUBLE_MARKER = 0x05;
    static constexpr uint8_t STRING_MARKER = 0x06;
    static constexpr uint8_t OBJECT_MARKER = 0x0A;

    static constexpr int32_t INTEGER_MIN = -(1 << 28);
    static constexpr int32_t INTEGER_MAX = (1 << 28) - 1;

    // Appends the object to out. Throws CommandLogError for a value that is not an object or a
    // member of another kind; out is then unchanged.
    static void encodeObject(const Object& object, std::vector<uint8_t>& out);

    // Reads one object from data starting at pos and moves pos behind it. Throws CommandLogError
    // for anything but an anonymous dynamic object of numbers, strings, booleans and nulls, and
    // for a value cut off by the end of data.
    static Object decodeObject(const uint8_t* data, std::size_t size, std::size_t& pos);
    // Moves pos behind one object as decodeObject reads it, checking it the same way, but
    // building nothing.
    static void skipObject(const uint8_t* data, std::size_t size, std::size_t& pos);
};

} // namespace wsp
