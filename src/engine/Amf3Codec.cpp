/*
 * Converts flat objects of numbers, strings and booleans to and from AMF3 bytes. Encoding has two
 * routes: a JSON object is appended through Encoder, while member lists and fixed layouts are
 * measured first and then written through a raw pointer, so the size functions and the put
 * functions must agree byte for byte. Decoding runs through Decoder, which can build JSON, call a
 * visitor per member or just step over the object. Repeated strings are sent as references into a
 * table that starts empty for each object, and writer and reader must number its entries alike.
 */
#include "engine/Amf3Codec.h"

#include "engine/CommandLogError.h"

#include <array>
#include <bit>
#include <cstring>
#include <map>
#include <string>
#include <string_view>

namespace wsp {

namespace {

// The largest value a 29-bit integer can hold, also used as a mask. String headers spend their
// lowest bit on a flag, so lengths may use only half this range.
constexpr uint32_t kU29Max = (1u << 29) - 1;
// An object with inline traits, dynamic, no sealed members.
constexpr uint32_t kDynamicAnonymousTraits = 0x0B;

// The thresholds must match those in putU29, since buffers are sized from this result and then
// filled without a bounds check.
std::size_t u29Size(uint32_t value) { return value < 0x80 ? 1 : value < 0x4000 ? 2 : value < 0x200000 ? 3 : 4; }

// Writes the highest bits first, with the top bit of each of the first three bytes saying that
// another follows. 300 becomes 0x82 0x2C. A fourth byte carries eight bits of value, giving 7 + 7
// + 7 + 8 = 29, which is why the last branch shifts by 22, 15 and 8. The caller provides the room
// and keeps value within kU29Max.
uint8_t* putU29(uint8_t* out, uint32_t value)
{
    if (value < 0x80) {
        *out++ = static_cast<uint8_t>(value);
    } else if (value < 0x4000) {
        *out++ = static_cast<uint8_t>((value >> 7) | 0x80);
        *out++ = static_cast<uint8_t>(value & 0x7F);
    } else if (value < 0x200000) {
        *out++ = static_cast<uint8_t>((value >> 14) | 0x80);
        *out++ = static_cast<uint8_t>(((value >> 7) & 0x7F) | 0x80);
        *out++ = static_cast<uint8_t>(value & 0x7F);
    } else {
        *out++ = static_cast<uint8_t>((value >> 22) | 0x80);
        *out++ = static_cast<uint8_t>(((value >> 15) & 0x7F) | 0x80);
        *out++ = static_cast<uint8_t>(((value >> 8) & 0x7F) | 0x80);
        *out++ = static_cast<uint8_t>(value & 0xFF);
    }
    return out;
}

void writeU29(uint32_t value, std::vector<uint8_t>& out)
{
    std::array<uint8_t, 4> bytes;
    out.insert(out.end(), bytes.data(), putU29(bytes.data(), value));
}

void writeDouble(double value, std::vector<uint8_t>& out)
{
    // The bytes go out highest first whatever the machine's own order: 1.0 starts with 0x3F 0xF0,
    // followed by six zero bytes.
    const auto bits = std::bit_cast<uint64_t>(value);
    for (int shift = 56; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>(bits >> shift));
    }
}

// Writes the parts of one object and remembers its strings as views, so the object being written
// must stay alive and unchanged while the encoder is in use. A new object needs a new encoder,
// because reference indexes start again at 0.
class Encoder {
public:
    explicit Encoder(std::vector<uint8_t>& out) : m_out(out) {}

    // UTF-8-vr: a reference to a string sent before, or its length and bytes. The empty string is
    // never referenced.
    void writeString(std::string_view text)
    {
        if (text.empty()) {
            // Length 0 shifted left with the inline bit set gives 1. The string is not remembered,
            // so it takes no reference index; the decoder numbers strings the same way.
            writeU29(1, m_out);
            return;
        }
        for (std::size_t i = 0; i < memberCount; ++i) {
            if (sent(i) == text) {
                // A clear lowest bit marks a reference: the second string remembered has index 1
                // and is sent as 2.
                writeU29(static_cast<uint32_t>(i) << 1, m_out);
                return;
            }
        }
        // The length is shifted left by one below and must still fit in 29 bits.
        if (text.size() > (kU29Max >> 1)) {
            throw CommandLogError("AMF3: a string of " + std::to_string(text.size()) + " bytes is too long");
        }
        // The first 16 strings stay in the inline array; index 16 is element 0 of m_more, as
        // sent() works out.
        if (memberCount < m_first.size()) {
            m_first[memberCount] = text;
        } else {
            m_more.push_back(text);
        }
        ++memberCount;
        // A set lowest bit marks inline text: a 5-byte string gets the header 5 * 2 + 1 = 11.
        writeU29((static_cast<uint32_t>(text.size()) << 1) | 1, m_out);
        m_out.insert(m_out.end(), text.begin(), text.end());
    }

    void writeWhole(int64_t number)
    {
        if (number >= Amf3Codec::INTEGER_MIN && number <= Amf3Codec::INTEGER_MAX) {
            m_out.push_back(Amf3Codec::INTEGER_MARKER);
            // The mask keeps the low 29 bits of the two's complement, so -1 is sent as 0x1FFFFFFF
            // and readMember extends its sign again.
            writeU29(static_cast<uint32_t>(number) & kU29Max, m_out);
            return;
        }
        // Out of integer range, the number travels as a double, which is exact up to 2^53 in
        // magnitude and rounded to the nearest double beyond that.
        writeReal(static_cast<double>(number));
    }

    void writeReal(double number)
    {
        m_out.push_back(Amf3Codec::DOUBLE_MARKER);
        writeDouble(number, m_out);
    }

    // Writes the value alone; the name serves the error text, and encodeObject has already sent
    // it.
    void writeMember(const std::string& name, const nlohmann::ordered_json& value)
    {
        using Type = nlohmann::ordered_json::value_t;
        switch (value.type()) {
        case Type::boolean:
            m_out.push_back(value.get<bool>() ? Amf3Codec::TRUE_MARKER : Amf3Codec::FALSE_MARKER);
            return;
        case Type::number_integer:
        case Type::number_unsigned:
            if (value.type() == Type::number_integer) {
                writeWhole(value.get<int64_t>());
                return;
            }
            // Compared as unsigned, because a value above the int64_t range would turn negative if
            // it took the signed path.
            if (value.get<uint64_t>() <= static_cast<uint64_t>(Amf3Codec::INTEGER_MAX)) {
                m_out.push_back(Amf3Codec::INTEGER_MARKER);
                writeU29(static_cast<uint32_t>(value.get<uint64_t>()), m_out);
                return;
            }
            writeReal(value.get<double>());
            return;
        case Type::number_float:
            writeReal(value.get<double>());
            return;
        case Type::string:
            m_out.push_back(Amf3Codec::STRING_MARKER);
            writeString(value.get_ref<const std::string&>());
            return;
        default:
            throw CommandLogError("AMF3: member \"" + name + "\" is a " + value.type_name() +
                                  "; object members must be numbers, strings or booleans");
        }
    }

private:
    // The strings sent so far, by reference index. An object has a handful, so a linear search
    // over views into the object being written beats a map that allocates a node per string.
    std::string_view sent(std::size_t i) const { return i < m_first.size() ? m_first[i] : m_more[i - m_first.size()]; }

    std::vector<uint8_t>& m_out;
    std::array<std::string_view, 16> m_first{};
    std::vector<std::string_view> m_more;
    std::size_t memberCount = 0;
};

// Reads one object from a byte range and advances the caller's position as it goes. After an
// exception the position stays where reading stopped, not at the start of the object. Strings are
// returned as views, so the data must outlive them.
class Decoder {
public:
    Decoder(const uint8_t* data, std::size_t size, std::size_t& pos) : m_data(data), m_size(size), m_pos(pos) {}

    uint8_t byte()
    {
        if (m_pos >= m_size) {
            throw CommandLogError("AMF3: value cut off at byte " + std::to_string(m_pos));
        }
        return m_data[m_pos++];
    }

    uint32_t readU29()
    {
        // Reverses putU29: 0x82 leaves 2, then 0x2C has no continuation bit and gives 2 * 128 + 44
        // = 300. After three continued bytes the fourth is taken whole, with all eight bits as
        // value.
        uint32_t value = 0;
        for (int i = 0; i < 3; ++i) {
            const uint8_t b = byte();
            if ((b & 0x80) == 0) {
                return (value << 7) | b;
            }
            value = (value << 7) | (b & 0x7F);
        }
        return (value << 8) | byte();
    }

    double readDouble()
    {
        uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) {
            bits = (bits << 8) | byte();
        }
        return std::bit_cast<double>(bits);
    }

    // A reference names a string met before in this object; views point into data.
    std::string_view readString()
    {
        const uint32_t header = readU29();
        if ((header & 1) == 0) {
            const uint32_t index = header >> 1;
            if (index >= m_stringCount) {
                throw CommandLogError("AMF3: string reference " + std::to_string(index) + " to no string");
            }
            return index < m_first.size() ? m_first[index] : m_more[index - m_first.size()];
        }
        const std::size_t length = header >> 1;
        // Reading the header has already kept m_pos within m_size, so this subtraction cannot
        // wrap. The check comes before the view is made, so no view reaches past the data.
        if (length > m_size - m_pos) {
            throw CommandLogError("AMF3: string of " + std::to_string(length) + " bytes cut off at byte " +
                                  std::to_string(m_pos));
        }
        const std::string_view text(reinterpret_cast<const char*>(m_data + m_pos), length);
        m_pos += length;
        // Counting an empty string would shift later indexes away from those the writer used.
        if (!text.empty()) {
            if (m_stringCount < m_first.size()) {
                m_first[m_stringCount] = text;
            } else {
                m_more.push_back(text);
            }
            ++m_stringCount;
        }
        return text;
    }

    Amf3Codec::MemberValue readMember()
    {
        using Kind = Amf3Codec::MemberValue::Kind;
        Amf3Codec::MemberValue member;
        const std::size_t at = m_pos;
        switch (const uint8_t marker = byte()) {
        case Amf3Codec::UNDEFINED_MARKER:
        // Both markers leave the member as it was constructed and consume no further bytes.
        case Amf3Codec::NULL_MARKER:
            break;
        case Amf3Codec::FALSE_MARKER:
        case Amf3Codec::TRUE_MARKER:
            member.kind = Kind::Boolean;
            member.flag = marker == Amf3Codec::TRUE_MARKER;
            break;
        case Amf3Codec::INTEGER_MARKER: {
            const uint32_t raw = readU29();
            // Sign-extend the 29-bit two's complement.
            member.kind = Kind::Whole;
            // Bit 28 is the sign. For 0x1FFFFFFF it is set, and filling the three bits above the
            // mask gives 0xFFFFFFFF, which is -1; 5 has it clear and stays 5.
            member.whole = (raw & (1u << 28)) ? static_cast<int32_t>(raw | ~kU29Max) : static_cast<int32_t>(raw);
            break;
        }
        case Amf3Codec::DOUBLE_MARKER:
            member.kind = Kind::Real;
            member.real = readDouble();
            break;
        case Amf3Codec::STRING_MARKER:
            member.kind = Kind::Text;
            member.text = readString();
            break;
        default:
            throw CommandLogError("AMF3: marker " + std::to_string(marker) + " at byte " + std::to_string(at) +
                                  " is not a number, string, boolean or null");
        }
        return member;
    }

    void visitObject(Amf3Codec::MemberVisitor visit, void* context)
    {
        const std::size_t at = m_pos;
        if (byte() != Amf3Codec::OBJECT_MARKER) {
            throw CommandLogError("AMF3: no object at byte " + std::to_string(at));
        }
        // Just this one header is accepted, so references to earlier objects or traits and objects
        // with sealed members end here.
        if (readU29() != kDynamicAnonymousTraits) {
            throw CommandLogError("AMF3: object at byte " + std::to_string(at) +
                                  " is not an inline dynamic object without sealed members");
        }
        if (!readString().empty()) {
            throw CommandLogError("AMF3: object at byte " + std::to_string(at) + " has a class name");
        }
        for (;;) {
            const std::string_view name = readString();
            if (name.empty()) {
                return;
            }
            const Amf3Codec::MemberValue member = readMember();
            // The visitor gets each member as soon as it is read. If a later member turns out
            // broken, the exception comes after the earlier ones were already handed over.
            visit(context, name, member);
        }
    }

    nlohmann::ordered_json readObject()
    {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        auto add = [&object](std::string_view name, const Amf3Codec::MemberValue& member) {
            using Kind = Amf3Codec::MemberValue::Kind;
            // A name that occurs twice finds the same slot, so the last value wins while the
            // member keeps its first place in the order.
            nlohmann::ordered_json& slot = object[std::string(name)];
            switch (member.kind) {
            case Kind::Null: slot = nullptr; break;
            case Kind::Boolean: slot = member.flag; break;
            case Kind::Whole: slot = member.whole; break;
            case Kind::Real: slot = member.real; break;
            case Kind::Text: slot = std::string(member.text); break;
            }
        };
        // A lambda without captures can serve as a plain callback, so `add` travels through the
        // context pointer. It lives on this stack frame, which outlasts the call.
        visitObject([](void* context, std::string_view name, const Amf3Codec::MemberValue& member) {
            (*static_cast<decltype(add)*>(context))(name, member);
        }, &add);
        return object;
    }

    // The same walk as readObject, keeping nothing: only the count of strings a reference may name.
    void skipObject()
    {
        const std::size_t at = m_pos;
        if (byte() != Amf3Codec::OBJECT_MARKER) {
            throw CommandLogError("AMF3: no object at byte " + std::to_string(at));
        }
        if (readU29() != kDynamicAnonymousTraits) {
            throw CommandLogError("AMF3: object at byte " + std::to_string(at) +
                                  " is not an inline dynamic object without sealed members");
        }
        if (!skipString()) {
            throw CommandLogError("AMF3: object at byte " + std::to_string(at) + " has a class name");
        }
        // The condition itself reads the next name; the empty one ends the object.
        while (!skipString()) {
            const std::size_t member = m_pos;
            switch (const uint8_t marker = byte()) {
            case Amf3Codec::UNDEFINED_MARKER:
            case Amf3Codec::NULL_MARKER:
            case Amf3Codec::FALSE_MARKER:
            case Amf3Codec::TRUE_MARKER:
                break;
            case Amf3Codec::INTEGER_MARKER:
                readU29();
                break;
            case Amf3Codec::DOUBLE_MARKER:
                readDouble();
                break;
            case Amf3Codec::STRING_MARKER:
                // The result is ignored because an empty string is a valid value and ends nothing
                // here.
                skipString();
                break;
            default:
                throw CommandLogError("AMF3: marker " + std::to_string(marker) + " at byte " + std::to_string(member) +
                                      " is not a number, string, boolean or null");
            }
        }
    }

private:
    // True for the empty string (a reference never names it).
    bool skipString()
    {
        const uint32_t header = readU29();
        if ((header & 1) == 0) {
            // References are checked as strictly as in readString, although the text is not looked
            // up, so a bad index is refused when skipping too.
            if ((header >> 1) >= m_skippedStrings) {
                throw CommandLogError("AMF3: string reference " + std::to_string(header >> 1) + " to no string");
            }
            return false;
        }
        const std::size_t length = header >> 1;
        if (length > m_size - m_pos) {
            throw CommandLogError("AMF3: string of " + std::to_string(length) + " bytes cut off at byte " +
                                  std::to_string(m_pos));
        }
        m_pos += length;
        m_skippedStrings += length > 0 ? 1 : 0;
        return length == 0;
    }

    const uint8_t* m_data;
    std::size_t m_size;
    std::size_t& m_pos;
    // The strings met so far, by reference index: a handful per object, so most stay inline.
    std::array<std::string_view, 16> m_first{};
    std::vector<std::string_view> m_more;
    std::size_t m_stringCount = 0;
    // Kept apart from m_stringCount because skipString stores no views. Reading and skipping must
    // therefore not be mixed within one object, or the reference checks would miss strings.
    std::size_t m_skippedStrings = 0;
};

} // namespace

namespace {

// The object's frame around its members; out is left as it was when a member is refused.
template <typename WriteMembers>
void encodeFramed(std::vector<uint8_t>& out, WriteMembers&& writeMembers)
{
    // Bytes already in `out` before this object survive a failure, since the rollback cuts back to
    // this length and no further.
    const std::size_t start = out.size();
    try {
        Encoder encoder(out);
        out.push_back(Amf3Codec::OBJECT_MARKER);
        writeU29(kDynamicAnonymousTraits, out);
        encoder.writeString("");
        writeMembers(encoder);
        encoder.writeString("");
    } catch (...) {
        out.resize(start);
        throw;
    }
}

void checkName(std::string_view name)
{
    if (name.empty()) {
        // The empty name ends the member list, so it cannot name a member.
        throw CommandLogError("AMF3: an object member needs a name");
    }
}

} // namespace

void Amf3Codec::encodeObject(const Object& object, std::vector<uint8_t>& out)
{
    if (!object.is_object()) {
        throw CommandLogError(std::string("AMF3: a ") + object.type_name() + " is not an object");
    }
    encodeFramed(out, [&](Encoder& encoder) {
        // Names and text values share one string table, so a value equal to an earlier name, as in
        // {"a": "a"}, is sent as reference 0.
        for (const auto& [name, value] : object.items()) {
            checkName(name);
            encoder.writeString(name);
            encoder.writeMember(name, value);
        }
    });
}

namespace {

// Where name was first sent among the members before position i, as a reference index (the
// names are the only strings of such an object), or -1.
bool sameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0;
}

// Finds the first occurrence of the name, then counts the different names ahead of it, because a
// repeat was itself sent as a reference and took no index. For a, b, a, c, c the last c first
// occurs at position 3, with a and b before it, so its reference is 2.
int32_t sentBefore(Amf3Codec::Members members, std::size_t i)
{
    std::size_t first = 0;
    while (first < i && !sameName(members[first].name, members[i].name)) {
        ++first;
    }
    if (first == i) {
        return -1;
    }
    int32_t sent = 0;
    for (std::size_t j = 0; j < first; ++j) {
        std::size_t k = 0;
        while (k < j && !sameName(members[k].name, members[j].name)) {
            ++k;
        }
        sent += k == j ? 1 : 0;
    }
    return sent;
}

// The usual case, checked once per object rather than once per member.
bool namesDistinct(Amf3Codec::Members members)
{
    // Compares each pair of names. The result is passed on as `distinct`, which lets nameSize and
    // putName skip the search in sentBefore for each member.
    for (std::size_t i = 1; i < members.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (sameName(members[i].name, members[j].name)) {
                return false;
            }
        }
    }
    return true;
}

bool wholeFits(int32_t number) { return number >= Amf3Codec::INTEGER_MIN && number <= Amf3Codec::INTEGER_MAX; }

} // namespace

namespace {

// Must stay in step with putValue. The whole number 300 takes a marker and two bytes, so 3; -1
// needs all four integer bytes, so 5; a number outside the integer range takes 9 as a double.
std::size_t valueSize(const Amf3Codec::Member& member)
{
    switch (member.kind) {
    case Amf3Codec::Member::Kind::Whole:
        return wholeFits(member.whole) ? 1 + u29Size(static_cast<uint32_t>(member.whole) & kU29Max) : 9;
    case Amf3Codec::Member::Kind::Real:
        return 9;
    case Amf3Codec::Member::Kind::Boolean:
        return 1;
    }
    return 0;
}

// Writes without a bounds check and returns the position after the value; the room comes from
// valueSize.
uint8_t* putValue(const Amf3Codec::Member& member, uint8_t* out)
{
    const auto putReal = [&out](double value) {
        *out++ = Amf3Codec::DOUBLE_MARKER;
        const uint64_t bits = std::bit_cast<uint64_t>(value);
        for (int shift = 56; shift >= 0; shift -= 8) {
            *out++ = static_cast<uint8_t>(bits >> shift);
        }
    };
    switch (member.kind) {
    case Amf3Codec::Member::Kind::Whole:
        if (wholeFits(member.whole)) {
            *out++ = Amf3Codec::INTEGER_MARKER;
            out = putU29(out, static_cast<uint32_t>(member.whole) & kU29Max);
        } else {
            putReal(static_cast<double>(member.whole));
        }
        break;
    case Amf3Codec::Member::Kind::Real:
        putReal(member.real);
        break;
    case Amf3Codec::Member::Kind::Boolean:
        *out++ = member.flag ? Amf3Codec::TRUE_MARKER : Amf3Codec::FALSE_MARKER;
        break;
    }
    return out;
}

// Holds the checks for empty and overlong names, which putName does not repeat, so a list has to
// be measured before it is written. A new 5-byte name takes 6 bytes, while a repeat with a
// reference index below 64 takes 1.
std::size_t nameSize(Amf3Codec::Members members, std::size_t i, bool distinct)
{
    const Amf3Codec::Member& member = members[i];
    checkName(member.name);
    if (member.name.size() > (kU29Max >> 1)) {
        throw CommandLogError("AMF3: a string of " + std::to_string(member.name.size()) + " bytes is too long");
    }
    const int32_t reference = distinct ? -1 : sentBefore(members, i);
    return reference >= 0 ? u29Size(static_cast<uint32_t>(reference) << 1)
                          : u29Size((static_cast<uint32_t>(member.name.size()) << 1) | 1) + member.name.size();
}

uint8_t* putName(Amf3Codec::Members members, std::size_t i, bool distinct, uint8_t* out)
{
    const Amf3Codec::Member& member = members[i];
    if (const int32_t reference = distinct ? -1 : sentBefore(members, i); reference >= 0) {
        return putU29(out, static_cast<uint32_t>(reference) << 1);
    }
    out = putU29(out, (static_cast<uint32_t>(member.name.size()) << 1) | 1);
    std::memcpy(out, member.name.data(), member.name.size());
    return out + member.name.size();
}

// Marker, traits, empty class name; the closing empty name.
constexpr std::size_t kObjectFrame = 4;

// Writes three of the four bytes of kObjectFrame: marker, traits and the empty class name, whose
// header is 0x01. The caller adds the fourth, the closing empty name, after the members.
uint8_t* putObjectStart(uint8_t* out)
{
    *out++ = Amf3Codec::OBJECT_MARKER;
    out = putU29(out, kDynamicAnonymousTraits);
    *out++ = 0x01;
    return out;
}

} // namespace

std::size_t Amf3Codec::membersSize(Members members)
{
    std::size_t bytes = kObjectFrame;
    const bool distinct = namesDistinct(members);
    for (std::size_t i = 0; i < members.size(); ++i) {
        bytes += nameSize(members, i, distinct) + valueSize(members[i]);
    }
    return bytes;
}

// Needs room for membersSize bytes, computed from the same unchanged list. It returns the position
// after the object.
uint8_t* Amf3Codec::putMembers(Members members, uint8_t* out)
{
    out = putObjectStart(out);
    const bool distinct = namesDistinct(members);
    for (std::size_t i = 0; i < members.size(); ++i) {
        // The inner putName call runs first and hands its end position to putValue, which places
        // the name ahead of its value.
        out = putValue(members[i], putName(members, i, distinct, out));
    }
    *out++ = 0x01;
    return out;
}

// Encodes the names once so that putLaidOut can copy them for each object. They lie end to end in
// `names`, and ends[i] is the offset after name i: "id" and "count" take 3 and 6 bytes, so the
// ends are 3 and 9. A repeated name is stored as its reference.
Amf3Codec::Layout::Layout(std::initializer_list<std::string_view> memberNames)
{
    if (memberNames.size() > kMaxMembers) {
        throw CommandLogError("AMF3: a layout of " + std::to_string(memberNames.size()) + " names (at most " +
                              std::to_string(kMaxMembers) + ")");
    }
    // The zero values are placeholders, since only the names of these members are encoded.
    std::array<Member, kMaxMembers> members{Member({}, 0), Member({}, 0), Member({}, 0), Member({}, 0),
                                            Member({}, 0), Member({}, 0), Member({}, 0), Member({}, 0)};
    std::size_t n = 0;
    for (const std::string_view name : memberNames) {
        members[n++].name = name;
    }
    const Members list(members.data(), n);
    const bool distinct = namesDistinct(list);
    std::size_t at = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t bytes = nameSize(list, i, distinct);
        // Tested before putName writes, because putName does not know where the buffer ends.
        if (at + bytes > kMaxNameBytes) {
            throw CommandLogError("AMF3: the names of a layout take more than " + std::to_string(kMaxNameBytes) +
                                  " bytes");
        }
        putName(list, i, distinct, names.data() + at);
        at += bytes;
        ends[i] = static_cast<uint8_t>(at);
    }
    memberCount = n;
}

void Amf3Codec::refuseLaidOut(const LaidOut& object)
{
    throw CommandLogError("AMF3: " + std::to_string(object.members.size()) + " values for a layout of " +
                          std::to_string(object.layout.memberCount) + " names");
}

std::size_t Amf3Codec::laidOutSize(const LaidOut& object)
{
    // putLaidOut indexes the layout's ends by member without checking, so a differing number of
    // values has to be refused here, while measuring.
    if (object.members.size() != object.layout.memberCount) {
        refuseLaidOut(object);
    }
    std::size_t bytes = kObjectFrame + object.layout.namesSize();
    for (const Member& member : object.members) {
        bytes += valueSize(member);
    }
    return bytes;
}

namespace {

// A member name's bytes (length and text) are a few bytes to a dozen: two overlapping fixed-size
// copies that stay inside [out, out + n) cost a handful of stores where a library call costs dozens,
// and a counter event has six names.
void copyName(uint8_t* out, const uint8_t* from, std::size_t n)
{
    // For 11 bytes the copies cover 0 to 7 and 3 to 10; the overlap is written twice with the same
    // content. The next branch does likewise with 4-byte halves, so 5 bytes are covered by 0 to 3
    // and 1 to 4.
    if (n >= 8 && n <= 16) {
        std::memcpy(out, from, 8);
        std::memcpy(out + n - 8, from + n - 8, 8);
    } else if (n >= 4 && n < 8) {
        std::memcpy(out, from, 4);
        std::memcpy(out + n - 4, from + n - 4, 4);
    } else {
        std::memcpy(out, from, n);
    }
}

} // namespace

// Alternates a stored name with its value, taking each name's bytes from the end of the previous
// one up to its own end. The room must come from laidOutSize for the same object.
uint8_t* Amf3Codec::putLaidOut(const LaidOut& object, uint8_t* out)
{
    out = putObjectStart(out);
    const uint8_t* names = object.layout.names.data();
    uint32_t from = 0;
    for (std::size_t i = 0; i < object.members.size(); ++i) {
        const uint32_t to = object.layout.ends[i];
        copyName(out, names + from, to - from);
        out += to - from;
        const Member& member = object.members[i];
        // Counters are mostly small whole numbers: one byte after the marker.
        if (member.kind == Member::Kind::Whole && static_cast<uint32_t>(member.whole) < 0x80) {
            // The unsigned comparison sends negative numbers to putValue, since -1 becomes a huge
            // value there. What remains fits in a single integer byte and matches what putValue
            // would write.
            out[0] = INTEGER_MARKER;
            out[1] = static_cast<uint8_t>(member.whole);
            out += 2;
        } else {
            out = putValue(member, out);
        }
        from = to;
    }
    *out++ = 0x01;
    return out;
}

void Amf3Codec::encodeMembers(Members members, std::vector<uint8_t>& out)
{
    // Measured before `out` grows, so a refused name throws while the buffer is still unchanged.
    const std::size_t bytes = membersSize(members);
    const std::size_t at = out.size();
    out.resize(at + bytes);
    putMembers(members, out.data() + at);
}

Amf3Codec::Object Amf3Codec::decodeObject(const uint8_t* data, std::size_t size, std::size_t& pos)
{
    // The decoder advances `pos` itself, so after success it stands just past the object and a
    // following one can be read from there. Each call starts with an empty string table.
    Decoder decoder(data, size, pos);
    return decoder.readObject();
}

void Amf3Codec::visitObject(const uint8_t* data, std::size_t size, std::size_t& pos, MemberVisitor visit,
                            void* context)
{
    // The visitor receives views into `data`; whatever it keeps beyond the life of that buffer has
    // to be copied.
    Decoder decoder(data, size, pos);
    decoder.visitObject(visit, context);
}

void Amf3Codec::skipObject(const uint8_t* data, std::size_t size, std::size_t& pos)
{
    // Moves `pos` past the object with the same structural checks as the reading calls, but builds
    // no JSON and stores no strings.
    Decoder decoder(data, size, pos);
    decoder.skipObject();
}

} // namespace wsp
