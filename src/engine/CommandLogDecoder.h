#pragma once

#include "engine/CommandRecord.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wsp {

// Turns a batch of the command log back into records, the way the presentation reads it: from
// readFrom, record after record, while the position is below readTo (the mark just behind the
// command id of the batch's last record). Tests and the headless runner read the engine's output
// with it. Every length is checked against the buffer, so a damaged batch gives a CommandLogError
// naming the offset, never a read past its end.
class CommandLogDecoder {
public:
    static std::vector<CommandRecord> decode(const std::vector<uint8_t>& buffer, std::size_t readFrom,
                                             std::size_t readTo);
    // Every record of the buffer.
    static std::vector<CommandRecord> decode(const std::vector<uint8_t>& buffer);
};

} // namespace wsp
