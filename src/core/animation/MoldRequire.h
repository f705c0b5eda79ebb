#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace wsp {

// The value of a key every animation description must have; its absence names the key and shows
// the object it is missing from.
inline const Value& require(const Value& object, std::string_view key) {
    if (!object.contains(key)) {
        throw std::runtime_error("Required field '" + std::string(key) + "' not present in " + object.toJson());
    }
    return object[key];
}

} // namespace wsp
