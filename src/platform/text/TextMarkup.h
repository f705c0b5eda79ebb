#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wsp {

// One character of a text with the colour it is drawn in.
struct StyledChar {
    char32_t code = 0;
    std::uint32_t color = 0xFFFFFF;
};

// Turns a field's text into coloured characters. In markup mode `<font color = #FF0000>` ...
// `</font>` colours what it encloses (nested tags restore the outer colour; "#RRGGBB" and
// "0xRRGGBB" both work, quoted or not), `<br>` breaks the line, `&lt;` `&gt;` `&amp;` `&quot;`
// are unescaped and other tags are dropped. An unclosed "<" is shown as text. Without markup
// the text is taken literally. Malformed UTF-8 bytes become U+FFFD.
class TextMarkup {
public:
    static std::vector<StyledChar> parse(std::string_view text, std::uint32_t baseColor, bool markup);
    static std::vector<char32_t> decodeUtf8(std::string_view text);
    static std::string encodeUtf8(const std::vector<char32_t>& codes);
};

} // namespace wsp
