/*
 * Converts loosely typed values to numbers, booleans and text without ever throwing on a bad type.
 * The Value overloads look at the type and hand text to parseNumber; the integer conversions then
 * take the resulting double and bring it into range before casting. Unreadable text shows up as
 * NaN from parseNumber and toNumber, and turns into 0 only in the integer conversions.
 */
#include "core/model/FieldConversion.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/Logger.h"

namespace wsp::fieldconversion {

namespace {

constexpr double kTwoTo32 = 4294967296.0;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

// Blank text is 0, and text that is not a number as a whole is NaN. One sign may precede a decimal
// number or "Infinity", but not a hexadecimal one: "-0x10" is NaN.
double parseNumber(std::string_view text) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    text = trim(text);
    if (text.empty()) return 0.0;
    // A bare "0x" is too short for this branch and ends as NaN below, since the "x" is left
    // unread.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        double result = 0.0;
        for (char c : text.substr(2)) {
            int digit = -1;
            if (isDigit(c)) digit = c - '0';
            else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            if (digit < 0) return nan;
            // "0x1F" goes 1, then 1 * 16 + 15 = 31. Summing in a double lets long texts lose
            // precision instead of wrapping.
            result = result * 16.0 + digit;
        }
        return result;
    }
    bool negative = false;
    std::string_view body = text;
    // from_chars takes no leading "+", so the sign is removed here and applied at the end.
    if (body.front() == '+' || body.front() == '-') {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (body == "Infinity") {
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    // from_chars also takes "inf" and "nan", which are not numbers here: the text must start with
    // a digit or a point followed by a digit.
    if (body.empty()) return nan;
    if (!isDigit(body.front()) && !(body.front() == '.' && body.size() > 1 && isDigit(body[1]))) return nan;
    double result = 0.0;
    const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), result);
    // Leftover characters spoil the number: "12px" is NaN, not 12.
    if (end != body.data() + body.size()) return nan;
    if (error == std::errc::result_out_of_range) {
        // Too large overflows to infinity, too small underflows to zero, as a double does.
        const std::size_t e = body.find_first_of("eE");
        // from_chars reports both directions with one error, so the exponent's sign tells them
        // apart: "1e-400" gives 0, "1e400" infinity.
        const bool tiny = e != std::string_view::npos && e + 1 < body.size() && body[e + 1] == '-';
        result = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (error != std::errc()) {
        return nan;
    }
    return negative ? -result : result;
}

// Drops the fraction and wraps modulo 2^32: 4294967297 gives 1 and -1 gives 4294967295. The result
// lies in range before the cast, which would otherwise be undefined.
std::uint32_t numberToUint32(double number) {
    if (!std::isfinite(number)) return 0;
    double wrapped = std::fmod(std::trunc(number), kTwoTo32);
    if (wrapped < 0) wrapped += kTwoTo32;
    return static_cast<std::uint32_t>(wrapped);
}

// The upper half of the unsigned range becomes negative: 3000000000 gives -1294967296.
std::int32_t numberToInt32(double number) {
    return static_cast<std::int32_t>(numberToUint32(number));
}

// Clamps instead of wrapping, to plus or minus 2^53, so infinity gives 9007199254740992. NaN is
// handled first because clamp would pass it through to the cast.
std::int64_t numberToInt64(double number) {
    constexpr double kMaxExact = 9007199254740992.0;
    if (std::isnan(number)) return 0;
    return static_cast<std::int64_t>(std::trunc(std::clamp(number, -kMaxExact, kMaxExact)));
}

std::string numberToText(double number) {
    std::string text;
    logtext::appendNumber(text, number);
    return text;
}

double toNumber(const Value& value) {
    switch (value.type()) {
    case Value::Type::Number:
        return value.asNumber();
    case Value::Type::String:
        return parseNumber(value.asString());
    case Value::Type::Bool:
        return value.asBool() ? 1.0 : 0.0;
    default:
        return 0.0;
    }
}

std::int32_t toInt32(const Value& value) {
    // An empty or non-numeric text parses to 0 or NaN, and NaN converts to 0.
    return numberToInt32(toNumber(value));
}

std::uint32_t toUint32(const Value& value) { return numberToUint32(toNumber(value)); }

// Null and booleans count as numbers, and so does blank text, which parses to 0.
bool isNumberValue(const Value& value) {
    switch (value.type()) {
    case Value::Type::Null:
    case Value::Type::Bool:
        return true;
    case Value::Type::Number:
        return !std::isnan(value.asNumber());
    case Value::Type::String:
        return !std::isnan(parseNumber(value.asString()));
    default:
        return false;
    }
}

// Text is true whenever it is not empty, so "0" and "false" are both true.
bool toBoolean(const Value& value) {
    switch (value.type()) {
    case Value::Type::Number: {
        const double n = value.asNumber();
        return n != 0.0 && !std::isnan(n);
    }
    case Value::Type::String:
        return !value.asString().empty();
    case Value::Type::Bool:
        return value.asBool();
    default:
        return false;
    }
}

// Null, arrays, objects and callables have no text here; a caller must check before using the
// result.
std::optional<std::string> toText(const Value& value) {
    switch (value.type()) {
    case Value::Type::Number:
        return numberToText(value.asNumber());
    case Value::Type::String:
        return value.asString();
    case Value::Type::Bool:
        return std::string(value.asBool() ? "true" : "false");
    default:
        return std::nullopt;
    }
}

} // namespace wsp::fieldconversion
