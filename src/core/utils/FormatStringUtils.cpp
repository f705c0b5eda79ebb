/*
 * Finds word borders in marked-up text and turns amounts into counter text. Both word scans share
 * one tag counter and accept a border only where it stands at zero. For amounts, a double is first
 * brought into the 64-bit range by wholeAmount(), and groupDigits() can then print any such value.
 */
#include "core/utils/FormatStringUtils.h"

#include <cmath>
#include <limits>

namespace wsp {

namespace {

bool breaksWord(char c) { return c == ' ' || c == '\n'; }

void count(char c, int& depth) {
    if (c == '<') ++depth;
    else if (c == '>') --depth;
}

} // namespace

std::string FormatStringUtils::removeZerosAtLeft(std::string_view text) {
    // "007" becomes "7", while a text of zeros alone becomes empty.
    const std::size_t first = text.find_first_not_of('0');
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

int FormatStringUtils::getNextWordIndexIgnoreHTML(std::string_view source, int startIndex) {
    int depth = 0;
    for (std::size_t i = startIndex < 0 ? 0 : static_cast<std::size_t>(startIndex); i < source.size(); ++i) {
        count(source[i], depth);
        if (depth == 0 && breaksWord(source[i])) return static_cast<int>(i);
    }
    return -1;
}

int FormatStringUtils::getStartWordIndexIgnoreHTML(std::string_view source, int startIndex) {
    if (source.empty() || startIndex < 0) return 0;
    int depth = 0;
    const std::size_t last = static_cast<std::size_t>(startIndex) < source.size() ? static_cast<std::size_t>(startIndex)
                                                                                  : source.size() - 1;
    // The decrement inside the condition lets the unsigned index reach 0 without wrapping. Going
    // backwards, ">" is met first, so the depth is -1 inside a tag and returns to 0 at "<". In "go
    // <b x>now" from index 10, the blank at 5 is skipped and the one at 2 gives 3.
    for (std::size_t i = last + 1; i-- > 0;) {
        count(source[i], depth);
        if (depth == 0 && breaksWord(source[i])) return static_cast<int>(i) + 1;
    }
    return 0;
}

std::string FormatStringUtils::groupDigits(std::int64_t value) {
    // The magnitude as unsigned: the lowest value has no positive twin.
    const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    std::string out = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A blank goes in where the digits left are a multiple of three: 1234567 becomes "1 234
        // 567".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return out;
}

std::int64_t FormatStringUtils::wholeAmount(double amount) {
    using Limits = std::numeric_limits<std::int64_t>;
    if (std::isnan(amount)) return 0;
    // 2^63 is the first double past the top; the bottom, -2^63, is exact.
    if (amount >= 9223372036854775808.0) return Limits::max();
    if (amount <= static_cast<double>(Limits::min())) return Limits::min();
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3.
    return static_cast<std::int64_t>(std::llround(amount));
}

} // namespace wsp
