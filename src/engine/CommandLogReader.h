#pragma once

#include "engine/Amf3Codec.h"
#include "engine/CommandArgument.h"
#include "engine/CommandArgumentTable.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace wsp {

// Reads the command log one record at a time, the way the presentation replays a batch: from
// readFrom, record after record, while the position is below readTo (the mark just behind the
// command id of the batch's last record, as the host announces it).
//
//     CommandLogReader reader;
//     reader.start(*params.buffer, params.readFrom, params.readTo);
//     while (reader.next()) {
//         switch (reader.commandId()) { ... reader.arguments()[0].as<double>() ... }
//         if (reader.functionId() == P::SYSTEM_FUNCTION_WAITING_FOR_BOARD) break; // resume later
//     }
//
// Stopping and resuming: the reader keeps its position between calls, so a caller that pauses
// after a WAITING_FOR_BOARD simply calls next() again once the board rests. The buffer is held by
// reference and may grow meanwhile; a later announcement over the same buffer moves the end mark
// on with extend().
//
// No allocation per record: the arguments are decoded into one vector that is reused, each slot
// keeping the storage of the vectors and texts it held (an object argument, carried only by
// dispatched events, is decoded afresh). The arguments are valid until the next call to next().
// Records whose command is not in the decode mask are read past without decoding their arguments
// (their tags and lengths are still checked); a headless player that acts only on SYSTEM records
// asks for those alone.
//
// With checking on (the default), every record is held against CommandArgumentTable: an unknown
// function, a count outside the function's range or a tag it does not take at that position
// throws CommandLogError naming the record and its offset. The reader is then already behind the
// record, so the caller may report it and read on, as the presentation does with a record whose
// handling fails. A damaged buffer (a record cut off by readTo or the end of the buffer, an unknown
// tag, a negative count) throws CommandLogError too and ends the reading: next() returns false.
//
// Records aimed at a cell with no chip view (an expiring countdown bomb's updateChipCounter comes
// 0.2 s after its removeChip) are well-formed records; making them harmless is the board view's
// job, not the reader's.
class CommandLogReader {
public:
    explicit CommandLogReader(bool checkArguments = true) : m_check(checkArguments) {}

    // Reads buffer from readFrom while the position is below readTo.
    void start(const std::vector<uint8_t>& buffer, std::size_t readFrom, std::size_t readTo);
    // Moves the end mark to readTo (never back), for a later announcement over the same buffer.
    void extend(std::size_t readTo);
    // Bit c set: the arguments of command c are decoded. All commands by default.
    void decodeOnly(uint32_t commandMask) { m_decodeMask = commandMask; }
    static constexpr uint32_t commandBit(uint32_t command) { return command < 32 ? 1u << command : 0u; }
    // Off: object arguments (the data of dispatched events) are checked and passed over, their
    // slot holds null, and object() decodes one on demand. On by default.
    void decodeObjects(bool on) { m_decodeObjects = on; }
    // Room in every argument slot for number lists of up to values entries, so the first records
    // of a board-wide list do not grow them, and for texts as long as the log's longer names
    // (TEXT_ROOM bytes). Lists of lists still grow on their first use.
    void reserveLists(std::size_t values);
    static constexpr std::size_t TEXT_ROOM = 64;

    // The next record, false when the position has reached readTo (or after a damaged buffer).
    bool next();

    // The current record.
    std::size_t offset() const { return m_offset; }
    uint32_t commandId() const { return m_command; }
    uint32_t functionId() const { return m_function; }
    double delay() const { return m_delay; }
    // Arguments the record has, decoded or not.
    std::size_t argumentCount() const { return m_count; }
    // Whether arguments() holds this record's arguments (its command is in the decode mask).
    bool decoded() const { return m_decoded; }
    // Exactly argumentCount() entries when decoded(), none otherwise.
    std::span<const CommandArgument> arguments() const
    {
        return {m_slots.data(), m_decoded ? m_count : std::size_t{0}};
    }
    // Decodes object argument i of the current record from the buffer; throws CommandLogError
    // when argument i is not an object.
    CommandArgument::Object object(std::size_t i) const;
    // With objects not decoded: hands the members of object argument i to visit, in order, as
    // Amf3Codec::visitObject does; throws CommandLogError when argument i is not such an object.
    void visitObject(std::size_t i, Amf3Codec::MemberVisitor visit, void* context) const;
    bool hasUndecodedObject(std::size_t i) const
    {
        return i < m_count && i < m_objectAt.size() && m_objectAt[i] != std::string::npos;
    }
    template <typename F>
    void visitObject(std::size_t i, F& visit) const
    {
        visitObject(
            i,
            [](void* context, std::string_view name, const Amf3Codec::MemberValue& member) {
                (*static_cast<F*>(context))(name, member);
            },
            &visit);
    }
    // "BOARD : addChip", for error reports.
    std::string name() const;

    // Where the next record starts.
    std::size_t position() const { return m_pos; }
    bool atEnd() const { return m_pos >= m_readTo; }
    // The last next() met a damaged buffer (not merely a record its argument table refuses).
    bool damaged() const { return m_damaged; }

private:
    void need(std::size_t bytes) const
    {
        if (bytes > m_buffer->size() || m_pos > m_buffer->size() - bytes) {
            cutOff();
        }
    }
    [[noreturn]] void cutOff() const;
    uint8_t u8();
    uint32_t u16();
    std::size_t count();
    uint32_t u32();
    double f64();
    [[noreturn]] void damaged(const std::string& what);
    void readArgument(std::size_t index, uint8_t tag, bool decode);
    void skipArgument(std::size_t index, uint8_t tag);
    template <typename T>
    void readVector(std::vector<T>* into);

    const std::vector<uint8_t>* m_buffer = nullptr;
    std::size_t m_pos = 0;
    std::size_t m_readTo = 0;
    bool m_check = true;
    uint32_t m_decodeMask = ~0u;
    bool m_decodeObjects = true;
    // Per argument, where its object starts (when objects are not decoded), else npos.
    std::array<std::size_t, CommandArgumentTable::MAX_ARGUMENTS> m_objectAt{};

    std::size_t m_offset = 0;
    uint32_t m_command = 0;
    uint32_t m_function = 0;
    double m_delay = 0;
    std::size_t m_count = 0;
    bool m_decoded = false;
    bool m_damaged = false;
    // Never shrinks, so each slot keeps its storage from record to record.
    std::vector<CommandArgument> m_slots;
    // Per slot, the storage of the kinds it does not hold now: a slot that carries a text in one
    // record and a list in the next switches without allocating once it has had both.
    struct Spare {
        std::string text;
        CommandArgument::VectorUint uints;
        CommandArgument::VectorInt ints;
        CommandArgument::VectorVectorInt lists;
    };
    std::vector<Spare> m_spares;
    // Inner lists of lists that a shorter record left over, kept with their storage.
    std::vector<std::vector<int32_t>> m_spareLists;
    // Moves what slot index holds into its spare, before the slot takes another kind.
    void stash(std::size_t index);
};

} // namespace wsp
