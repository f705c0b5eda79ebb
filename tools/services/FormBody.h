#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace wsp::services {

// A URL-encoded form body as the services read it: its variables in their order (a repeated
// name keeps its last value, "+" is a space, a broken "%" escape stays as it is), and whether
// every name and value is UTF-8 text, which is all the services store and list.
class FormBody {
public:
    static nlohmann::ordered_json parse(const std::string& body);
    // Every byte sequence well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
    static bool isUtf8(const std::string& text);
    static bool isUtf8(const nlohmann::ordered_json& fields);
    static std::string urlDecode(const std::string& s);
};

} // namespace wsp::services
