#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace wsp {

// The one table of what every function of the command log carries: for each command and function
// id the engine writes, how many arguments a record has and which argument tags may stand at each
// position. Optional arguments are the trailing ones (addChip has 4 or 5, activateChip 1 or 2,
// updateChip 2 or 3, showCollectEffect 6 or 7, a dispatched event 1 or 3); a position that takes
// more than one tag lists them all (the sound flags are a boolean or the number 0, a dispatched
// event's data an object or a text, a chip path a vector or null).
//
// The record reader checks every record against it, so a reader of the log can trust the kinds
// and counts of the arguments of any record it is handed. Functions nothing writes are not in the
// table: a record of one is refused like any other damaged record.
class CommandArgumentTable {
public:
    static constexpr std::size_t MAX_ARGUMENTS = 7;

    struct Entry {
        uint32_t command = 0;
        uint32_t function = 0;
        uint8_t minCount = 0;
        uint8_t maxCount = 0;
        // Per position, a bit for each tag allowed there (bit t for tag t).
        std::array<uint8_t, MAX_ARGUMENTS> tags{};

        bool allows(std::size_t position, uint8_t tag) const
        {
            return position < maxCount && tag < 8 && (tags[position] >> tag & 1u) != 0;
        }
    };

    // The entry of a function, or nullptr for one the engine never writes.
    static const Entry* find(uint32_t command, uint32_t function);
    // Every entry, ordered by command and function.
    static std::span<const Entry> entries();
    // The tags allowed at a position as text, "number or boolean", for error messages.
    static std::string describe(uint8_t tagMask);
};

} // namespace wsp
