#pragma once

#include "engine/CommandRecord.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wsp {

class CommandLogReader;

// Turns a batch of the command log back into a list of records, for tests and readable logs: it
// reads with CommandLogReader (without the argument table, so any well-formed record comes back)
// and copies each record out. Every length is checked against the buffer, so a damaged batch gives
// a CommandLogError naming the offset, never a read past its end. Players of the log read with
// the reader itself, which neither allocates per record nor decodes what it is not asked for.
class CommandLogDecoder {
public:
    static std::vector<CommandRecord> decode(const std::vector<uint8_t>& buffer, std::size_t readFrom,
                                             std::size_t readTo);
    // Every record of the buffer.
    static std::vector<CommandRecord> decode(const std::vector<uint8_t>& buffer);
    // The reader's current record as a record of its own; its arguments must have been decoded.
    static CommandRecord toRecord(const CommandLogReader& reader);
};

} // namespace wsp
