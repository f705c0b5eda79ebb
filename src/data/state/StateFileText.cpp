/*
 * Parses state text into a Value and accepts it only when the root is an object. Parsed text that
 * fails is scanned a second time by PositionProbe, which keeps nothing but the error offset.
 * Failures come back as a reason in the result, with an empty state.
 */
#include "data/state/StateFileText.h"

#include <nlohmann/json.hpp>

namespace wsp {

namespace {

// Finds where a broken text stops being JSON without building anything.
struct PositionProbe : nlohmann::json_sax<nlohmann::json> {
    std::size_t position = 0;
    // The callbacks return true because false would end the scan before the broken place is
    // reached.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t pos, const std::string&, const nlohmann::detail::exception&) override {
        position = pos;
        return false;
    }
};

} // namespace

StateFileText::Parsed StateFileText::parse(std::string_view text) {
    Parsed out;
    if (text.empty()) {
        out.reason = "empty";
        return out;
    }
    try {
        out.state = Value::parseJson(text);
    } catch (const std::exception&) {
        PositionProbe probe;
        // The strict flag makes text after the end of the root value an error too, and comments
        // are not skipped.
        nlohmann::json::sax_parse(text.begin(), text.end(), &probe, nlohmann::json::input_format_t::json, true, false);
        out.errorPosition = probe.position;
        out.reason = "syntax error";
        out.state = Value();
        return out;
    }
    // Here the text was well-formed JSON, so there is no offset to report and errorPosition stays
    // 0.
    if (!out.state.isObject()) {
        out.reason = "not an object";
        out.state = Value();
        return out;
    }
    out.valid = true;
    return out;
}

} // namespace wsp
