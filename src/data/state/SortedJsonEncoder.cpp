/*
 * Serialises a value tree to indented JSON text by recursion: write picks the form by type, and
 * writeObject and writeArray call it again one level deeper. All output is appended to one string
 * passed down by reference. The member lists used for sorting are shared per level through a
 * Scratch that lives for one encode call. Keys and string values go through the same escaping,
 * numbers through appendNumber.
 */
#include "data/state/SortedJsonEncoder.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <deque>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace wsp {

namespace {

// UTF-16 order differs from UTF-8 byte order only where a character above U+FFFF (a surrogate
// pair, 0xD800-0xDBFF) meets one in U+E000-U+FFFF, so keys are compared as UTF-16 units.
std::u16string utf16Units(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        char32_t cp = c;
        std::size_t len = 1;
        // The lead byte gives the length and the first bits. A stray continuation byte (0x80-0xBF)
        // matches no branch and becomes one unit of its own value.
        if (c >= 0xF0) {
            len = 4;
            cp = c & 0x07u;
        } else if (c >= 0xE0) {
            len = 3;
            cp = c & 0x0Fu;
        } else if (c >= 0xC0) {
            len = 2;
            cp = c & 0x1Fu;
        }
        if (len > 1) {
            // A sequence cut off by the end of the text is taken as a single byte, so the loop
            // below never reads past the end.
            if (i + len > text.size()) {
                len = 1;
                cp = c;
            } else {
                for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
            }
        }
        // U+1F600 gives 0x1F600 - 0x10000 = 0xF600, split into 0xD800 + 0x3D = 0xD83D and 0xDC00 +
        // 0x200 = 0xDE00.
        if (cp > 0xFFFF && cp <= 0x10FFFF) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp & 0xFFFF));
        }
        i += len;
    }
    return out;
}

// For keys below 0x80 byte order and UTF-16 order are the same, which lets writeObject sort them
// without converting.
bool plainAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
}

void indent(std::string& out, int level) { out.append(static_cast<std::size_t>(level) * 2, ' '); }

// Member lists, one per nesting level, reused by every object at that level; a deque, so
// growing it for a deeper level keeps the lists of the levels above in place.
using Scratch = std::deque<std::vector<const ValueObject::Entry*>>;

void write(const Value& value, std::string& out, int level, Scratch& scratch);

// The list taken from scratch stays valid while members are written, because nested values use
// deeper levels only. Levels taken by arrays have no list of their own in use; the resize fills
// such gaps.
void writeObject(const Value::Object& object, std::string& out, int level, Scratch& scratch) {
    if (scratch.size() <= static_cast<std::size_t>(level)) scratch.resize(static_cast<std::size_t>(level) + 1);
    std::vector<const ValueObject::Entry*>& members = scratch[static_cast<std::size_t>(level)];
    members.clear();
    bool ascii = true;
    for (const auto& entry : object) {
        // Callables are dropped before the list is counted, so an object holding nothing else
        // becomes "{}" and the comma test below never leaves a trailing comma.
        if (entry.second.isCallable()) continue;
        members.push_back(&entry);
        ascii = ascii && plainAscii(entry.first);
    }
    if (members.empty()) {
        out += "{}";
        return;
    }
    if (ascii) {
        std::sort(members.begin(), members.end(), [](auto* a, auto* b) { return a->first < b->first; });
    } else {
        // Each key is converted once up front rather than in every comparison; the sorted pointers
        // are then copied back so that one loop writes both cases.
        std::vector<std::pair<std::u16string, const ValueObject::Entry*>> keyed;
        keyed.reserve(members.size());
        for (auto* m : members) keyed.emplace_back(utf16Units(m->first), m);
        std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < keyed.size(); ++i) members[i] = keyed[i].second;
    }
    out += "{\n";
    for (std::size_t i = 0; i < members.size(); ++i) {
        indent(out, level + 1);
        SortedJsonEncoder::appendString(members[i]->first, out);
        out += ':';
        write(members[i]->second, out, level + 1, scratch);
        if (i + 1 < members.size()) out += ',';
        out += '\n';
    }
    indent(out, level);
    out += '}';
}

void writeArray(const Value::Array& array, std::string& out, int level, Scratch& scratch) {
    if (array.empty()) {
        out += "[]";
        return;
    }
    out += "[\n";
    for (std::size_t i = 0; i < array.size(); ++i) {
        indent(out, level + 1);
        write(array[i], out, level + 1, scratch);
        if (i + 1 < array.size()) out += ',';
        out += '\n';
    }
    indent(out, level);
    out += ']';
}

// A callable reaches this switch only as an array element or as the root, since writeObject
// filters its members. Null keeps the positions of the other elements.
void write(const Value& value, std::string& out, int level, Scratch& scratch) {
    switch (value.type()) {
    case Value::Type::Null:
    case Value::Type::Callable:
        out += "null";
        break;
    case Value::Type::Bool:
        out += value.asBool() ? "true" : "false";
        break;
    case Value::Type::Number:
        SortedJsonEncoder::appendNumber(value.asNumber(), out);
        break;
    case Value::Type::String:
        SortedJsonEncoder::appendString(value.asString(), out);
        break;
    case Value::Type::Array:
        writeArray(value.asArray(), out, level, scratch);
        break;
    case Value::Type::Object:
        writeObject(value.asObject(), out, level, scratch);
        break;
    }
}

} // namespace

std::string SortedJsonEncoder::encode(const Value& value) {
    std::string out;
    encode(value, out);
    return out;
}

// Text already in the buffer is kept, so a caller reusing it has to clear it first. No line break
// follows the last bracket.
void SortedJsonEncoder::encode(const Value& value, std::string& out) {
    Scratch scratch;
    write(value, out, 0, scratch);
}

void SortedJsonEncoder::appendNumber(double number, std::string& out) {
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    if (number == 0) {
        out += '0'; // also -0, as the usual JSON writers do
        return;
    }
    std::array<char, 64> buffer{};
    // Whole numbers (counts, dates in ms) are most of a profile: written straight as integers.
    if (std::fabs(number) < 1e15 && std::trunc(number) == number) {
        // Below 1e15 a whole double fits a long long exactly, so the cast loses nothing:
        // 1700000000000 is written as it stands.
        const auto done = std::to_chars(buffer.data(), buffer.data() + buffer.size(), static_cast<long long>(number));
        out.append(buffer.data(), done.ptr);
        return;
    }
    // The shortest round-trip digits in exponent form, e.g. "1.5e-07", re-laid by magnitude.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number, std::chars_format::scientific);
    std::string_view sci(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    bool negative = false;
    if (!sci.empty() && sci.front() == '-') {
        negative = true;
        sci.remove_prefix(1);
    }
    const std::size_t ePos = sci.find('e');
    std::array<char, 32> digitBuffer{};
    std::size_t count = 0;
    // Keeps the digits without the point: "1.25e+01" gives "125" with exponent 1. The shortest
    // form of a double has at most 17 digits, so 32 places are enough.
    for (char ch : sci.substr(0, ePos)) {
        if (ch != '.' && count < digitBuffer.size()) digitBuffer[count++] = ch;
    }
    const std::string_view digits(digitBuffer.data(), count);
    int exponent = 0;
    const std::string_view expText = sci.substr(ePos + 1);
    // from_chars accepts a minus sign but not a plus, so a plus has to be stepped over or the
    // exponent would stay 0.
    std::from_chars(expText.data() + (expText.front() == '+' ? 1 : 0), expText.data() + expText.size(), exponent);
    if (negative) out += '-';
    const int n = static_cast<int>(count);
    // The exponent is written without padding zeros: "1.5e-07" becomes "1.5e-7", and 1e21 becomes
    // "1e+21".
    if (exponent >= 21 || exponent < -6) {
        out += digits[0];
        if (n > 1) {
            out += '.';
            out.append(digits.substr(1));
        }
        out += 'e';
        out += exponent < 0 ? '-' : '+';
        const auto done = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::abs(exponent));
        out.append(buffer.data(), done.ptr);
    } else if (exponent < 0) {
        out += "0.";
        // 0.05 has digit "5" and exponent -2, so one zero goes between the point and the digit.
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out.append(digits);
    } else if (exponent + 1 >= n) {
        // The digits end before the decimal point, so zeros fill the gap: 1.5e15 has digits "15"
        // and gets 15 + 1 - 2 = 14 zeros.
        out.append(digits);
        out.append(static_cast<std::size_t>(exponent + 1 - n), '0');
    } else {
        // The point falls inside the digits: "125" with exponent 1 is split after two digits and
        // gives 12.5.
        out.append(digits.substr(0, static_cast<std::size_t>(exponent + 1)));
        out += '.';
        out.append(digits.substr(static_cast<std::size_t>(exponent + 1)));
    }
}

void SortedJsonEncoder::appendString(std::string_view text, std::string& out) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (ch) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 0xF];
            } else {
                out += ch;
            }
        }
    }
    out += '"';
}

} // namespace wsp
