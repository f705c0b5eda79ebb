/*
 * Turns a stretch of the command log into a list of records that stand on their own. The reader
 * walks the buffer, and toRecord copies out the record it currently points at, adding the readable
 * names of the command and function.
 */
#include "engine/CommandLogDecoder.h"

#include "engine/CommandLogReader.h"
#include "engine/GameFieldThreadProtocol.h"

namespace wsp {

std::vector<CommandRecord> CommandLogDecoder::decode(const std::vector<uint8_t>& buffer, std::size_t readFrom,
                                                     std::size_t readTo)
{
    std::vector<CommandRecord> records;
    // Unchecked: tests and logs also read records that no engine function writes.
    CommandLogReader reader(false);
    reader.start(buffer, readFrom, readTo);
    while (reader.next()) {
        records.push_back(toRecord(reader));
    }
    return records;
}

std::vector<CommandRecord> CommandLogDecoder::decode(const std::vector<uint8_t>& buffer)
{
    return decode(buffer, 0, buffer.size());
}

// Works on the reader's current record, so next() must have returned true before the call.
CommandRecord CommandLogDecoder::toRecord(const CommandLogReader& reader)
{
    CommandRecord record;
    record.offset = reader.offset();
    record.commandId = reader.commandId();
    record.functionId = reader.functionId();
    record.command = GameFieldThreadProtocol::toStringCommand(record.commandId);
    record.function = GameFieldThreadProtocol::functionName(record.commandId, record.functionId);
    record.delay = reader.delay();
    const auto arguments = reader.arguments();
    // Copied because the reader reuses its arguments for the records that follow.
    record.arguments.assign(arguments.begin(), arguments.end());
    return record;
}

} // namespace wsp
