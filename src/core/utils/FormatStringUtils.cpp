#include "core/utils/FormatStringUtils.h"

namespace wsp {

namespace {

bool breaksWord(char c) { return c == ' ' || c == '\n'; }

void count(char c, int& depth) {
    if (c == '<') ++depth;
    else if (c == '>') --depth;
}

} // namespace

std::string FormatStringUtils::removeZerosAtLeft(std::string_view text) {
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
    for (std::size_t i = last + 1; i-- > 0;) {
        count(source[i], depth);
        if (depth == 0 && breaksWord(source[i])) return static_cast<int>(i) + 1;
    }
    return 0;
}

} // namespace wsp
