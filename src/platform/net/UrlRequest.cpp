/*
 * Encodes form variables byte by byte, so a space becomes %20 and a two-byte UTF-8 character
 * becomes two escapes.
 */
#include "platform/net/UrlRequest.h"

namespace wsp {

namespace {

void encode(std::string& out, const std::string& text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // For '&' (0x26) the halves 2 and 6 give "%26".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
}

} // namespace

std::string UrlRequest::encodeForm(const Form& form) {
    std::string out;
    for (const auto& [name, value] : form) {
        // Even an empty pair leaves "=", so only the first goes without '&'.
        if (!out.empty()) out += '&';
        encode(out, name);
        out += '=';
        encode(out, value);
    }
    return out;
}

} // namespace wsp
