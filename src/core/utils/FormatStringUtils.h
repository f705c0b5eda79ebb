#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wsp {

// True for no text or the empty text.
inline bool isNullOrEmpty(const std::optional<std::string_view>& text) { return !text || text->empty(); }
inline bool isNullOrEmpty(const char* text) { return text == nullptr || *text == '\0'; }

// Text helpers for typing marked-up text out word by word: blanks and newlines inside tags
// ("<" up to the next ">") do not end words.
class FormatStringUtils {
public:
    // Without its leading "0" characters.
    static std::string removeZerosAtLeft(std::string_view text);
    // The first blank or newline at or after startIndex outside tags, or -1.
    static int getNextWordIndexIgnoreHTML(std::string_view source, int startIndex = 0);
    // Scanning back from startIndex: one past the first blank or newline outside tags, or 0.
    static int getStartWordIndexIgnoreHTML(std::string_view source, int startIndex = 0);
    // An amount as counters show it: digits grouped in threes by a blank, a minus only below zero.
    static std::string groupDigits(std::int64_t value);
    // A held amount as a whole number: rounded, kept within what a counter can show (a value
    // beyond it shows as the nearest end, nothing as 0).
    static std::int64_t wholeAmount(double amount);
};

} // namespace wsp
