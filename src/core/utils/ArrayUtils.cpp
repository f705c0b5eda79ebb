/*
 * Treats delimited text as a list without building one: a random pick counts the elements, draws
 * an index and scans again to cut that element out, so both scans must split alike.
 */
#include "core/utils/ArrayUtils.h"

namespace wsp {

// Count must be at least 1, since count - 1 wraps round for 0; both callers rule out empty input
// first.
std::size_t ArrayUtils::pick(std::size_t count, const Random& random) {
    const double r = random ? random() : 0.0;
    const double scaled = static_cast<double>(count) * r;
    // Written as a negated test so that NaN also gives index 0.
    if (!(scaled >= 0)) return 0;
    const auto index = static_cast<std::size_t>(scaled);
    return index < count ? index : count - 1;
}

std::string ArrayUtils::getRandomElementFromStringifiedArray(std::optional<std::string_view> text,
                                                             std::string_view delimiter, const Random& random) {
    if (!text || text->empty()) return "";
    std::size_t count = 1;
    // Searching for an empty delimiter would match at the same place for ever.
    if (!delimiter.empty()) {
        for (std::size_t at = text->find(delimiter); at != std::string_view::npos;
             at = text->find(delimiter, at + delimiter.size())) {
            ++count;
        }
    }
    const int position = static_cast<int>(pick(count, random)) + 1;
    return getElementOfStringifiedArray(*text, position, delimiter).value_or("");
}

std::optional<std::string> ArrayUtils::getElementOfStringifiedArray(std::string_view text, int position,
                                                                    std::string_view delimiter) {
    if (position <= 0) return std::nullopt;
    if (delimiter.empty()) return position == 1 ? std::optional<std::string>(std::string(text)) : std::nullopt;
    std::size_t begin = 0;
    for (int skipped = 1; skipped < position; ++skipped) {
        const std::size_t at = text.find(delimiter, begin);
        if (at == std::string_view::npos) return std::nullopt;
        begin = at + delimiter.size();
    }
    // For "a,b,c" and position 2, begin is 2 and end is 3, which gives "b".
    const std::size_t end = text.find(delimiter, begin);
    return std::string(text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
}

} // namespace wsp
