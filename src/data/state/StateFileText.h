#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace wsp {

// Reading the text of a state file. A state is a JSON object; anything else (empty text, broken
// JSON, a bare number) is refused with the byte offset where reading stopped, so an error report
// can say where a file broke without carrying the player's profile.
// A profile is tens of kilobytes; a file over MAX_BYTES is refused like a broken one before it is
// read, so a hostile file cannot cost seconds and gigabytes at every start.
class StateFileText {
public:
    static constexpr std::uint64_t MAX_BYTES = 16 * 1024 * 1024;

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
