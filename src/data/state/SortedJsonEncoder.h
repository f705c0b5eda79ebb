#pragma once

#include <string>

#include "platform/core/Value.h"

namespace wsp {

// Writes a profile tree as the text of a state file: members sorted by key in UTF-16 code-unit
// order, two blanks of indent per level, one member or element a line, "{}" and "[]" for empty
// containers. Numbers take the shortest form that reads back to the same double, plain between
// 1e-6 and 1e21 and in exponent form outside; non-finite numbers and callables in arrays become
// null, callable members are left out. The fixed layout lets a saved state be compared byte for
// byte with the shipped base state.
class SortedJsonEncoder {
public:
    static std::string encode(const Value& value);
    // Appends to `out`, so a caller can reuse one buffer for every save.
    static void encode(const Value& value, std::string& out);

    static void appendNumber(double number, std::string& out);
    static void appendString(std::string_view text, std::string& out);
};

} // namespace wsp
