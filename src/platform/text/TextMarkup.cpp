/*
 * Converts between UTF-8 and code points, and splits text into characters that each carry a
 * colour. parse decodes first and then scans whole code points, keeping a stack of colours that
 * font tags push and pop; tagColor reads the colour out of a tag's body. Malformed bytes are
 * replaced during decoding, so bad input yields substitute characters rather than an error. The
 * functions keep no state between calls.
 */
#include "platform/text/TextMarkup.h"

#include <algorithm>
#include <cctype>

namespace wsp {

std::vector<char32_t> TextMarkup::decodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    // Each pass consumes at least one byte and adds one code point, so the byte count is an upper
    // bound.
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of bytes that follow: 0xC3 has one, 0xE2 two,
        // 0xF0 three. A stray continuation byte such as 0x82 gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // Catches a bad lead byte and a sequence cut off by the end of the string, so the loop
        // below never reads past it. At i 5 with two bytes to follow, a string of 7 bytes is one
        // too short.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
            if (extra != 0) {
                out.push_back(0xFFFD);
                ++i;
                continue;
            }
        }
        // The mask keeps the lead byte's payload bits, and each following byte adds six more. E2
        // 82 AC goes 0x2, 0x82, 0x20AC.
        char32_t code = extra == 0 ? c : (c & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(s[i + k]);
            if ((n & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            code = (code << 6) | (n & 0x3F);
        }
        if (!ok || code > 0x10FFFF) {
            out.push_back(0xFFFD);
            // Just the lead byte is skipped, so valid text after a broken sequence survives: E2 41
            // 42 becomes U+FFFD, A, B.
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// The inverse of the decoder's bit packing, with the length chosen by the size of the value:
// 0x20AC is below 0x10000 and becomes the three bytes E2 82 AC. Values are expected to be at most
// 0x10FFFF, the limit decodeUtf8 keeps.
std::string TextMarkup::encodeUtf8(const std::vector<char32_t>& codes) {
    std::string out;
    for (char32_t c : codes) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The colour of a font tag's body ("font color = #FF0000"), if it names one.
bool tagColor(std::string_view body, std::uint32_t& color) {
    // Lower case lets the digit arithmetic below handle a to f alone, and makes COLOR and 0X match
    // too.
    const std::string l = lower(body);
    const auto at = l.find("color");
    if (at == std::string::npos) return false;
    std::size_t i = l.find('=', at);
    if (i == std::string::npos) return false;
    ++i;
    while (i < l.size() && (l[i] == ' ' || l[i] == '"' || l[i] == '\'')) ++i;
    // i may equal l.size() here when nothing follows the equals sign; compare accepts that
    // position and simply finds no match.
    if (l.compare(i, 1, "#") == 0) {
        i += 1;
    } else if (l.compare(i, 2, "0x") == 0) {
        i += 2;
    }
    std::uint32_t v = 0;
    int digits = 0;
    for (; i < l.size() && digits < 6 && std::isxdigit(static_cast<unsigned char>(l[i])); ++i, ++digits) {
        v = v * 16 + static_cast<std::uint32_t>(std::isdigit(static_cast<unsigned char>(l[i])) ? l[i] - '0' : l[i] - 'a' + 10);
    }
    // Shorter forms such as "#f80" are refused and leave color untouched; of a longer run of
    // digits the first six count.
    if (digits != 6) return false;
    color = v;
    return true;
}

} // namespace

std::vector<StyledChar> TextMarkup::parse(std::string_view text, std::uint32_t baseColor, bool markup) {
    const std::vector<char32_t> codes = decodeUtf8(text);
    std::vector<StyledChar> out;
    out.reserve(codes.size());
    if (!markup) {
        // One output per code point, so an index into the result is also an index into the decoded
        // text.
        for (char32_t c : codes) out.push_back({c, baseColor});
        return out;
    }
    // The top is the current colour. The base colour at the bottom is never popped, so back() is
    // valid even after surplus closing tags.
    std::vector<std::uint32_t> colors{baseColor};
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const char32_t c = codes[i];
        if (c == '<') {
            const auto close = std::find(codes.begin() + static_cast<std::ptrdiff_t>(i), codes.end(), U'>');
            // Without a closing bracket the character is ordinary text, as in "a < b".
            if (close == codes.end()) {
                out.push_back({c, colors.back()});
                continue;
            }
            std::string body;
            for (auto it = codes.begin() + static_cast<std::ptrdiff_t>(i) + 1; it != close; ++it) {
                // One byte per code point is enough, since the tag names and colours looked for
                // are ASCII.
                body += *it < 0x80 ? static_cast<char>(*it) : '?';
            }
            const std::string l = lower(body);
            std::size_t s = l.find_first_not_of(' ');
            // The name ends at a space or an equals sign: "font color=#ff0000" gives "font". If
            // neither is found, the count is huge and substr stops at the end.
            const std::string name = s == std::string::npos ? "" : l.substr(s, l.find_first_of(" =", s) - s);
            if (name == "font") {
                std::uint32_t color = colors.back();
                tagColor(body, color);
                // Pushed even when the tag names no valid colour, repeating the current one, so
                // that its closing tag pops this entry and not an outer tag's.
                colors.push_back(color);
            } else if (name == "/font") {
                if (colors.size() > 1) colors.pop_back();
            } else if (name == "br" || name == "br/") {
                out.push_back({U'\n', colors.back()});
            }
            // Moves to the closing bracket, which the loop's increment then passes. Tags with
            // other names vanish from the output this way.
            i = static_cast<std::size_t>(close - codes.begin());
            continue;
        }
        if (c == '&') {
            static constexpr std::pair<std::u32string_view, char32_t> kEntities[] = {
                {U"&lt;", U'<'}, {U"&gt;", U'>'}, {U"&amp;", U'&'}, {U"&quot;", U'"'}};
            bool matched = false;
            for (const auto& [entity, value] : kEntities) {
                if (codes.size() - i >= entity.size() &&
                    std::equal(entity.begin(), entity.end(), codes.begin() + static_cast<std::ptrdiff_t>(i))) {
                    out.push_back({value, colors.back()});
                    // The loop adds the last step. The produced character is not scanned again, so
                    // "&amp;lt;" comes out as the text "&lt;" and an escaped bracket never opens a
                    // tag.
                    i += entity.size() - 1;
                    matched = true;
                    break;
                }
            }
            if (matched) continue;
        }
        out.push_back({c, colors.back()});
    }
    return out;
}

} // namespace wsp
