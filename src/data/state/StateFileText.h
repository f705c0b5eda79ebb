#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace wsp {

// Reading the text of a state file. A state is a JSON object; anything else (empty text, broken
// JSON, a bare number) is refused with the byte offset where reading stopped, so an error report
// can say where a file broke without carrying the player's profile.
class StateFileText {
public:
    struct Parsed {
        Value state;
        bool valid = false;
        // Byte offset of the failure (0 for empty text); meaningful only when not valid.
        std::size_t errorPosition = 0;
        std::string reason;
    };

    static Parsed parse(std::string_view text);
};

} // namespace wsp
