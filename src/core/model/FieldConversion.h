#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace wsp::fieldconversion {

// The conversions a plain value goes through when it is stored into a typed model field, as the
// data files were written against them: numbers truncate and wrap, strings parse, null is zero or
// no string. Only null, booleans, numbers and strings are converted; callers refuse other kinds.

// Text to number: surrounding blanks are ignored, the empty text is 0, decimal and "0x" hex are
// read, "Infinity" with an optional sign; anything else is NaN.
double parseNumber(std::string_view text);
// Truncated toward zero and wrapped modulo 2^32; NaN and infinities give 0.
std::int32_t numberToInt32(double number);
std::uint32_t numberToUint32(double number);
// Truncated toward zero and held within +-2^53 (every whole number a double holds exactly), never
// wrapped; NaN gives 0. For counts shown or compared, where a wrapped value would change sign.
std::int64_t numberToInt64(double number);
// The shortest decimal text: whole numbers without a fraction, "NaN", "Infinity".
std::string numberToText(double number);

std::int32_t toInt32(const Value& value);
std::uint32_t toUint32(const Value& value);
double toNumber(const Value& value);
bool toBoolean(const Value& value);
// Null gives no string.
std::optional<std::string> toText(const Value& value);

// Whether the value is one the conversions take.
inline bool isScalar(const Value& value) {
    return value.isNull() || value.isBool() || value.isNumber() || value.isString();
}

// Whether a number field can take the value: null (which reads as 0), a boolean, a number that is
// not NaN, or a text that reads as one. Other texts and NaN would store NaN or 0 over the field's
// default.
bool isNumberValue(const Value& value);

} // namespace wsp::fieldconversion
