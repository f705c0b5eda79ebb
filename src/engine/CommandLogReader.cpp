/*
 * Walks a byte buffer of records with big-endian fields: a 13-byte header of command, function,
 * delay and argument count, then one tag byte and a payload per argument. next() drives the work:
 * it reads the header, compares the record with the argument table and sends each argument to
 * readArgument() or, when the command is not in the decode mask, to skipArgument(). Both move the
 * shared position m_pos, and the small field readers call need() before they touch a byte. A parse
 * error goes through damaged(), which ends the reading, while a table mismatch is thrown only once
 * the record has been passed.
 */
#include "engine/CommandLogReader.h"

#include "engine/Amf3Codec.h"
#include "engine/CommandLogError.h"
#include "engine/GameFieldThreadProtocol.h"

#include <algorithm>
#include <bit>

namespace wsp {

namespace {

using P = GameFieldThreadProtocol;

} // namespace

// Keeps only the address of buffer, so the vector must outlive the reading. Old entries of
// m_objectAt stay in place but cannot be reached while m_count is 0. The mask, the object setting
// and the slots with their storage carry over to the new batch.
void CommandLogReader::start(const std::vector<uint8_t>& buffer, std::size_t readFrom, std::size_t readTo)
{
    m_buffer = &buffer;
    m_pos = readFrom;
    m_readTo = readTo;
    m_count = 0;
    m_decoded = false;
    m_damaged = false;
}

void CommandLogReader::extend(std::size_t readTo)
{
    if (readTo > m_readTo) {
        m_readTo = readTo;
    }
}

std::string CommandLogReader::name() const { return P::toString(m_command, m_function); }

// need() runs before the position moves, so m_pos names the first byte of the field or payload
// that did not fit.
void CommandLogReader::cutOff() const
{
    throw CommandLogError("command log: record cut off at byte " + std::to_string(m_pos) + " of " +
                          std::to_string(m_buffer->size()));
}

CommandArgument::Object CommandLogReader::object(std::size_t i) const
{
    // A recorded start exists only for an object that was passed over, also in a record whose
    // command is outside the decode mask. Each call decodes it again, working on a copy of the
    // offset so that the reader's own position stays at the next record.
    if (i < m_count && i < m_objectAt.size() && m_objectAt[i] != std::string::npos) {
        std::size_t at = m_objectAt[i];
        return Amf3Codec::decodeObject(m_buffer->data(), m_buffer->size(), at);
    }
    if (m_decoded && i < m_count && m_slots[i].is<CommandArgument::Object>()) {
        return m_slots[i].as<CommandArgument::Object>();
    }
    throw CommandLogError("command log: argument " + std::to_string(i) + " of " + name() + " is no object");
}

void CommandLogReader::visitObject(std::size_t i, Amf3Codec::MemberVisitor visit, void* context) const
{
    if (hasUndecodedObject(i)) {
        std::size_t at = m_objectAt[i];
        Amf3Codec::visitObject(m_buffer->data(), m_buffer->size(), at, visit, context);
        return;
    }
    throw CommandLogError("command log: argument " + std::to_string(i) + " of " + name() + " is no undecoded object");
}

// After a bad length or tag nothing tells where the following record starts, so position and end
// mark both go to the end of the buffer and the next call of next() returns false. The count is
// cleared so that no half-read arguments can be asked for.
void CommandLogReader::damaged(const std::string& what)
{
    m_readTo = m_pos = m_buffer ? m_buffer->size() : 0;
    m_damaged = true;
    m_count = 0;
    m_decoded = false;
    throw CommandLogError(what);
}

uint8_t CommandLogReader::u8()
{
    need(1);
    return (*m_buffer)[m_pos++];
}

uint32_t CommandLogReader::u16()
{
    need(2);
    const uint8_t* p = m_buffer->data() + m_pos;
    m_pos += 2;
    // High byte first: 0x01 0x2C gives 300.
    return (uint32_t{p[0]} << 8) | p[1];
}

// Element counts are signed 16-bit on the reading side.
std::size_t CommandLogReader::count()
{
    // Kept because u16() moves m_pos, and the error is to name the first byte of the count.
    const std::size_t at = m_pos;
    // The bytes FF FE read as 65534 and become -2 here, which is refused; the largest count
    // accepted is 32767.
    const auto value = static_cast<int16_t>(static_cast<uint16_t>(u16()));
    if (value < 0) {
        throw CommandLogError("command log: negative element count at byte " + std::to_string(at));
    }
    return static_cast<std::size_t>(value);
}

uint32_t CommandLogReader::u32()
{
    need(4);
    const uint8_t* p = m_buffer->data() + m_pos;
    m_pos += 4;
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

double CommandLogReader::f64()
{
    // The high half is read in a statement of its own because the operands of | have no fixed
    // order of evaluation; two u32() calls in one expression could swap the halves.
    const uint64_t high = u32();
    return std::bit_cast<double>((high << 32) | u32());
}

template <typename T>
void CommandLogReader::readVector(std::vector<T>* into)
{
    const std::size_t n = count();
    // One check covers the whole payload, so the loop below needs none, and it comes before
    // resize() so that a false count cannot allocate room for entries the buffer does not hold.
    need(4 * n);
    // A null target means the list is only checked and stepped over.
    if (!into) {
        m_pos += 4 * n;
        return;
    }
    into->resize(n);
    const uint8_t* p = m_buffer->data() + m_pos;
    T* out = into->data();
    for (std::size_t i = 0; i < n; ++i, p += 4) {
        out[i] = static_cast<T>((uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3]);
    }
    m_pos += 4 * n;
}

void CommandLogReader::skipArgument(std::size_t index, uint8_t tag)
{
    // The kinds of fixed or counted size are stepped over; the rest take the decoding path with
    // nowhere to decode to, which checks them the same way.
    switch (tag) {
    case P::ARGUMENT_NUMBER:
        need(8);
        m_pos += 8;
        break;
    case P::ARGUMENT_BOOLEAN:
        need(1);
        ++m_pos;
        break;
    case P::ARGUMENT_STRING: {
        // Text lengths are unsigned, up to 65535, unlike element counts, which go through count().
        const std::size_t n = u16();
        need(n);
        m_pos += n;
        break;
    }
    case P::ARGUMENT_VECTOR_UINT:
    case P::ARGUMENT_VECTOR_INT:
        readVector(static_cast<std::vector<uint32_t>*>(nullptr));
        break;
    default:
        // With decode false this also notes where an object starts, so object() and visitObject()
        // work on records that were not decoded.
        readArgument(index, tag, false);
        break;
    }
}

void CommandLogReader::reserveLists(std::size_t values)
{
    // Slots and spares grow together, since stash() uses one index for both.
    if (m_slots.size() < CommandArgumentTable::MAX_ARGUMENTS) {
        m_slots.resize(CommandArgumentTable::MAX_ARGUMENTS);
        m_spares.resize(CommandArgumentTable::MAX_ARGUMENTS);
    }
    // Lists of lists hold short groups of cells: as many groups as values / 16, of 16 cells each.
    const std::size_t groups = values / 16;
    m_spareLists.reserve(groups * CommandArgumentTable::MAX_ARGUMENTS);
    while (m_spareLists.size() < groups) {
        m_spareLists.emplace_back().reserve(16);
    }
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        m_spares[i].lists.reserve(groups);
        m_spares[i].ints.reserve(values);
        m_spares[i].uints.reserve(values);
        m_spares[i].text.reserve(TEXT_ROOM);
        // The slot's own storage needs the room as well: its spare of the same kind is not used as
        // long as the slot keeps that kind.
        if (auto* text = std::get_if<std::string>(&m_slots[i].m_value)) {
            text->reserve(TEXT_ROOM);
        } else if (auto* ints = std::get_if<CommandArgument::VectorInt>(&m_slots[i].m_value)) {
            ints->reserve(values);
        } else if (auto* uints = std::get_if<CommandArgument::VectorUint>(&m_slots[i].m_value)) {
            uints->reserve(values);
        }
    }
}

// Numbers, booleans, nulls and objects have no storage to keep and are left alone. What was moved
// out leaves the slot with an unspecified value, so the caller must give it a new one at once.
void CommandLogReader::stash(std::size_t index)
{
    Spare& spare = m_spares[index];
    CommandArgument::Storage& slot = m_slots[index].m_value;
    if (auto* text = std::get_if<std::string>(&slot)) {
        spare.text = std::move(*text);
    } else if (auto* uints = std::get_if<CommandArgument::VectorUint>(&slot)) {
        spare.uints = std::move(*uints);
    } else if (auto* ints = std::get_if<CommandArgument::VectorInt>(&slot)) {
        spare.ints = std::move(*ints);
    } else if (auto* lists = std::get_if<CommandArgument::VectorVectorInt>(&slot)) {
        spare.lists = std::move(*lists);
    }
}

void CommandLogReader::readArgument(std::size_t index, uint8_t tag, bool decode)
{
    // The slot keeps the alternative it held, so a vector or text of the same kind reuses its
    // storage; a slot switched to another kind parks what it held in its spare and takes the
    // spare's storage of the new kind.
    CommandArgument::Storage* slot = decode ? &m_slots[index].m_value : nullptr;
    // Gives the slot's value as a T, or null when nothing is to be decoded. A slot that already
    // held a T comes back with its old content, so the caller has to overwrite or resize it.
    auto as = [this, slot, index]<typename T>(std::type_identity<T>) -> T* {
        if (!slot) {
            return nullptr;
        }
        if (!std::holds_alternative<T>(*slot)) {
            // Runs only when the slot holds another kind, so it cannot overwrite the spare T that
            // is taken next.
            stash(index);
            Spare& spare = m_spares[index];
            if constexpr (std::is_same_v<T, std::string>) {
                slot->template emplace<T>(std::move(spare.text));
            } else if constexpr (std::is_same_v<T, CommandArgument::VectorUint>) {
                slot->template emplace<T>(std::move(spare.uints));
            } else if constexpr (std::is_same_v<T, CommandArgument::VectorInt>) {
                slot->template emplace<T>(std::move(spare.ints));
            } else {
                slot->template emplace<T>(std::move(spare.lists));
            }
        }
        return &std::get<T>(*slot);
    };
    switch (tag) {
    case P::ARGUMENT_NUMBER: {
        const double value = f64();
        if (slot) {
            stash(index);
            *slot = value;
        }
        break;
    }
    case P::ARGUMENT_BOOLEAN: {
        const bool value = u8() != 0;
        if (slot) {
            stash(index);
            *slot = value;
        }
        break;
    }
    case P::ARGUMENT_STRING: {
        const std::size_t n = u16();
        need(n);
        if (std::string* text = as(std::type_identity<std::string>{})) {
            text->assign(reinterpret_cast<const char*>(m_buffer->data() + m_pos), n);
        }
        m_pos += n;
        break;
    }
    case P::ARGUMENT_VECTOR_UINT:
        readVector(as(std::type_identity<CommandArgument::VectorUint>{}));
        break;
    case P::ARGUMENT_VECTOR_INT:
        readVector(as(std::type_identity<CommandArgument::VectorInt>{}));
        break;
    case P::ARGUMENT_OBJECT:
        if (slot && m_decodeObjects) {
            CommandArgument::Object object = Amf3Codec::decodeObject(m_buffer->data(), m_buffer->size(), m_pos);
            stash(index);
            *slot = std::move(object);
        } else {
            // The start is noted before skipObject() moves m_pos past the object. An index beyond
            // the array has no place for it, so that object is still checked but cannot be fetched
            // later.
            if (index < m_objectAt.size()) {
                m_objectAt[index] = m_pos;
            }
            Amf3Codec::skipObject(m_buffer->data(), m_buffer->size(), m_pos);
            if (slot) {
                stash(index);
                *slot = nullptr;
            }
        }
        break;
    case P::ARGUMENT_NULL:
        if (slot) {
            stash(index);
            *slot = nullptr;
        }
        break;
    case P::ARGUMENT_VECTOR_VECTOR_INT: {
        const std::size_t n = count();
        CommandArgument::VectorVectorInt* lists = as(std::type_identity<CommandArgument::VectorVectorInt>{});
        if (lists) {
            // Surplus inner lists go to the shared pool instead of being freed: going from 5 lists
            // to 3 parks two, and a later record with 4 takes one back. A list from the pool may
            // hold old numbers until readVector() below resizes and fills it.
            while (lists->size() > n) {
                m_spareLists.push_back(std::move(lists->back()));
                lists->pop_back();
            }
            while (lists->size() < n) {
                if (m_spareLists.empty()) {
                    lists->emplace_back();
                } else {
                    lists->push_back(std::move(m_spareLists.back()));
                    m_spareLists.pop_back();
                }
            }
        }
        for (std::size_t i = 0; i < n; ++i) {
            readVector(lists ? &(*lists)[i] : static_cast<std::vector<int32_t>*>(nullptr));
        }
        break;
    }
    default:
        // The tag has already been read, so it lies one byte before m_pos.
        throw CommandLogError("command log: unknown argument tag " + std::to_string(tag) + " at byte " +
                              std::to_string(m_pos - 1));
    }
}

bool CommandLogReader::next()
{
    m_count = 0;
    m_decoded = false;
    // The end mark is tested only between records, so a record that starts below m_readTo is read
    // whole even where it runs past the mark.
    if (!m_buffer || m_pos >= m_readTo) {
        return false;
    }
    // A mismatch is noted rather than thrown on the spot, so that the loop still reaches the end
    // of the record and the caller can go on with the next one.
    std::string mismatch;
    try {
        m_offset = m_pos;
        // The header is 2 + 2 + 8 + 1 = 13 bytes, checked once here. The first comparison keeps
        // the unsigned subtraction from wrapping when the position lies past the end.
        if (m_pos <= m_buffer->size() && m_buffer->size() - m_pos >= 13) {
            const uint8_t* header = m_buffer->data() + m_pos;
            m_command = (uint32_t{header[0]} << 8) | header[1];
            m_function = (uint32_t{header[2]} << 8) | header[3];
            uint64_t delayBits = 0;
            for (int i = 4; i < 12; ++i) {
                delayBits = (delayBits << 8) | header[i];
            }
            m_delay = std::bit_cast<double>(delayBits);
            m_count = header[12];
            m_pos += 13;
        } else {
            // Field by field, so a cut-off is reported where it falls.
            m_command = u16();
            m_function = u16();
            m_delay = f64();
            m_count = u8();
        }
        // commandBit() is 0 for commands from 32 up, so those are never decoded, even with every
        // mask bit set.
        m_decoded = (m_decodeMask & commandBit(m_command)) != 0;
        const CommandArgumentTable::Entry* entry = m_check ? CommandArgumentTable::find(m_command, m_function) : nullptr;
        if (m_check && !entry) {
            mismatch = "no function the engine writes";
        } else if (entry && (m_count < entry->minCount || m_count > entry->maxCount)) {
            mismatch = std::to_string(m_count) + " arguments; it takes " + std::to_string(entry->minCount) +
                       (entry->minCount == entry->maxCount ? "" : " to " + std::to_string(entry->maxCount));
        }
        if (m_decoded && m_slots.size() < m_count) {
            m_slots.resize(m_count);
            m_spares.resize(m_count);
        }
        // Clears the starts noted for the previous record, which would otherwise pass for objects
        // of this one.
        std::fill_n(m_objectAt.begin(), std::min(m_count, m_objectAt.size()), std::string::npos);
        for (std::size_t i = 0; i < m_count; ++i) {
            const uint8_t tag = u8();
            // A wrong count has already filled mismatch, so the table is asked only about
            // positions the function can have. The bound on tag keeps 1u << tag within the eight
            // bits handed to describe(), and only the first mismatch is reported.
            if (entry && mismatch.empty() && tag < 8 && !entry->allows(i, tag)) {
                mismatch = "argument " + std::to_string(i) + " is a " +
                           CommandArgumentTable::describe(static_cast<uint8_t>(1u << tag)) + " where it takes a " +
                           CommandArgumentTable::describe(entry->tags[i]);
            }
            if (m_decoded) {
                readArgument(i, tag, true);
            } else {
                skipArgument(i, tag);
            }
        }
    } catch (const CommandLogError& error) {
        damaged(error.what());
    }
    if (!mismatch.empty()) {
        // Hides the arguments of the refused record, while command, function and offset stay for
        // the report. m_pos is already behind the record and m_damaged stays false, so reading can
        // continue.
        m_count = 0;
        m_decoded = false;
        throw CommandLogError("command log: record " + name() + " at byte " + std::to_string(m_offset) + ": " +
                              mismatch);
    }
    return true;
}

} // namespace wsp
