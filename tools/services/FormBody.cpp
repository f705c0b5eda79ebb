/*
 * Turns a URL-encoded form body into a JSON object of strings in the order the names first appear,
 * and checks text for valid UTF-8. Decoding does not check the encoding; that is a separate call.
 */
#include "FormBody.h"

#include <cstdint>

namespace wsp::services {

// "%41" becomes "A", while an incomplete or malformed escape stays as it is: "100%" is unchanged.
std::string FormBody::urlDecode(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && hex(s[i + 1]) >= 0 && hex(s[i + 2]) >= 0) {
            out += static_cast<char>(hex(s[i + 1]) * 16 + hex(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

bool FormBody::isUtf8(const std::string& s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t len = 0;
        std::uint32_t cp = 0;
        // C0 and C1 are left out because they could only start overlong forms of ASCII.
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2, cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3, cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4, cp = c & 0x07;
        } else {
            return false;
        }
        if (n - i < len) return false;
        for (std::size_t k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            // Each following byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Rejects overlong forms, surrogates and values past U+10FFFF, which the lead byte alone
        // does not rule out.
        if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))) {
            return false;
        }
        i += len;
    }
    return true;
}

nlohmann::ordered_json FormBody::parse(const std::string& body) {
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    std::size_t start = 0;
    while (start < body.size()) {
        std::size_t amp = body.find('&', start);
        if (amp == std::string::npos) amp = body.size();
        const std::string pair = body.substr(start, amp - start);
        if (!pair.empty()) {
            const std::size_t eq = pair.find('=');
            // Splitting comes before decoding, so an escaped "&" or "=" stays part of its text. A
            // name without "=" gets an empty string, and a repeated name keeps its last value.
            fields[urlDecode(pair.substr(0, eq))] = eq == std::string::npos ? std::string() : urlDecode(pair.substr(eq + 1));
        }
        start = amp + 1;
    }
    return fields;
}

bool FormBody::isUtf8(const nlohmann::ordered_json& fields) {
    for (const auto& [name, value] : fields.items()) {
        if (!isUtf8(name) || !isUtf8(value.get<std::string>())) return false;
    }
    return true;
}

} // namespace wsp::services
