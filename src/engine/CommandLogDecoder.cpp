#include "engine/CommandLogDecoder.h"

#include "engine/Amf3Codec.h"
#include "engine/CommandLogError.h"
#include "engine/GameFieldThreadProtocol.h"

#include <bit>
#include <string>

namespace wsp {

namespace {

class Reader {
public:
    Reader(const std::vector<uint8_t>& buffer, std::size_t pos) : m_buffer(buffer), m_pos(pos) {}

    std::size_t pos() const { return m_pos; }
    std::size_t& position() { return m_pos; }

    void need(std::size_t bytes) const
    {
        if (bytes > m_buffer.size() || m_pos > m_buffer.size() - bytes) {
            throw CommandLogError("command log: record cut off at byte " + std::to_string(m_pos) + " of " +
                                  std::to_string(m_buffer.size()));
        }
    }
    uint8_t u8()
    {
        need(1);
        return m_buffer[m_pos++];
    }
    uint32_t u16()
    {
        need(2);
        const uint32_t value = (uint32_t{m_buffer[m_pos]} << 8) | m_buffer[m_pos + 1];
        m_pos += 2;
        return value;
    }
    // Element counts are signed 16-bit on the reading side.
    std::size_t count()
    {
        const std::size_t at = m_pos;
        const auto value = static_cast<int16_t>(static_cast<uint16_t>(u16()));
        if (value < 0) {
            throw CommandLogError("command log: negative element count at byte " + std::to_string(at));
        }
        return static_cast<std::size_t>(value);
    }
    uint32_t u32()
    {
        need(4);
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            value = (value << 8) | m_buffer[m_pos++];
        }
        return value;
    }
    double f64()
    {
        const uint64_t high = u32();
        return std::bit_cast<double>((high << 32) | u32());
    }
    template <typename T>
    std::vector<T> vector()
    {
        const std::size_t n = count();
        need(4 * n);
        std::vector<T> out;
        out.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            out.push_back(static_cast<T>(u32()));
        }
        return out;
    }
    std::string string()
    {
        const std::size_t n = u16();
        need(n);
        std::string out(reinterpret_cast<const char*>(m_buffer.data() + m_pos), n);
        m_pos += n;
        return out;
    }
    const std::vector<uint8_t>& buffer() const { return m_buffer; }

private:
    const std::vector<uint8_t>& m_buffer;
    std::size_t m_pos;
};

CommandArgument readArgument(Reader& in)
{
    const std::size_t at = in.pos();
    switch (const uint8_t tag = in.u8()) {
    case GameFieldThreadProtocol::ARGUMENT_NUMBER:
        return in.f64();
    case GameFieldThreadProtocol::ARGUMENT_BOOLEAN:
        return in.u8() != 0;
    case GameFieldThreadProtocol::ARGUMENT_STRING:
        return in.string();
    case GameFieldThreadProtocol::ARGUMENT_VECTOR_UINT:
        return in.vector<uint32_t>();
    case GameFieldThreadProtocol::ARGUMENT_VECTOR_INT:
        return in.vector<int32_t>();
    case GameFieldThreadProtocol::ARGUMENT_OBJECT:
        return Amf3Codec::decodeObject(in.buffer().data(), in.buffer().size(), in.position());
    case GameFieldThreadProtocol::ARGUMENT_NULL:
        return nullptr;
    case GameFieldThreadProtocol::ARGUMENT_VECTOR_VECTOR_INT: {
        const std::size_t n = in.count();
        CommandArgument::VectorVectorInt out;
        for (std::size_t i = 0; i < n; ++i) {
            out.push_back(in.vector<int32_t>());
        }
        return out;
    }
    default:
        throw CommandLogError("command log: unknown argument tag " + std::to_string(tag) + " at byte " +
                              std::to_string(at));
    }
}

} // namespace

std::vector<CommandRecord> CommandLogDecoder::decode(const std::vector<uint8_t>& buffer, std::size_t readFrom,
                                                     std::size_t readTo)
{
    std::vector<CommandRecord> records;
    Reader in(buffer, readFrom);
    while (in.pos() < readTo) {
        CommandRecord record;
        record.offset = in.pos();
        record.commandId = in.u16();
        record.functionId = in.u16();
        record.command = GameFieldThreadProtocol::toStringCommand(record.commandId);
        record.function = GameFieldThreadProtocol::functionName(record.commandId, record.functionId);
        record.delay = in.f64();
        const uint8_t count = in.u8();
        for (uint8_t i = 0; i < count; ++i) {
            record.arguments.push_back(readArgument(in));
        }
        records.push_back(std::move(record));
    }
    return records;
}

std::vector<CommandRecord> CommandLogDecoder::decode(const std::vector<uint8_t>& buffer)
{
    return decode(buffer, 0, buffer.size());
}

} // namespace wsp
