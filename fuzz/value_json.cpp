// Any bytes as JSON text: parsing either gives a value that writes back and parses to the same
// value, or an error; never a crash.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "platform/core/Value.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    wsp::Value value;
    try {
        value = wsp::Value::parseJson(text);
    } catch (const std::runtime_error&) {
        return 0;
    }
    const std::string written = value.toJson();
    const wsp::Value again = wsp::Value::parseJson(written);
    if (again.toJson() != written) __builtin_trap();
    return 0;
}
