/*
 * Pins the byte form that Amf3Codec gives one flat object and checks that its ways of writing and
 * reading that form agree. encodeObject, encodeMembers and putLaidOut are compared with bytes
 * written by hand or with each other's output. On the way back, decodeObject, visitObject and
 * skipObject take a buffer, its length and a position that they advance past the object. Refusals
 * are CommandLogError, and a refusal by either appending encoder has to leave the output buffer as
 * it was. The tests share no state beyond the helpers encode, decode and member.
 */
#include "engine/Amf3Codec.h"
#include "engine/CommandLogError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wsp {
namespace {

using Bytes = std::vector<uint8_t>;
using Object = Amf3Codec::Object;

// encodeObject appends to its output, so starting from an empty vector gives the bytes of this
// object alone.
Bytes encode(const Object& object)
{
    Bytes out;
    Amf3Codec::encodeObject(object, out);
    return out;
}

// Runs both readers over the same bytes, so a test that decodes also checks skipping. The position
// must end exactly at the buffer's end, which means bytes has to hold one object and nothing after
// it.
Object decode(const Bytes& bytes)
{
    std::size_t pos = 0;
    Object object = Amf3Codec::decodeObject(bytes.data(), bytes.size(), pos);
    EXPECT_EQ(pos, bytes.size());
    std::size_t skipped = 0;
    Amf3Codec::skipObject(bytes.data(), bytes.size(), skipped);
    EXPECT_EQ(skipped, bytes.size()) << "skipping reads exactly what decoding reads";
    return object;
}

// An object of one member "v": marker, inline dynamic anonymous traits, empty class name,
// the name "v", then the value bytes and the closing empty name.
Bytes member(const Bytes& value)
{
    // 0x0B is 1011 in binary: inline object, inline traits, not externalizable, dynamic, with a
    // sealed count of 0 in the bits above. 0x03 is the name's length 1 with the inline bit behind
    // it, (1 << 1) | 1.
    Bytes out{0x0A, 0x0B, 0x01, 0x03, 'v'};
    out.insert(out.end(), value.begin(), value.end());
    out.push_back(0x01);
    return out;
}

TEST(Amf3Codec, NumbersTakeTheShortestIntegerFormOrADouble)
{
    struct Case {
        const char* name;
        Object value;
        Bytes bytes;
    };
    // In the shorter integer forms a byte carries 7 bits and its top bit says that another
    // follows: 128 is 1 * 128 + 0, hence 0x81 0x00. A fourth byte carries 8 whole bits, 29 in all,
    // so 2097152, which is 1 << 21, puts its bit in the second byte as 0xC0. Negative integers go
    // out as value + (1 << 29).
    const std::vector<Case> cases{
        {"0", 0, {0x04, 0x00}},
        {"127, one byte", 127, {0x04, 0x7F}},
        {"128, two bytes", 128, {0x04, 0x81, 0x00}},
        {"16383", 16383, {0x04, 0xFF, 0x7F}},
        {"16384, three bytes", 16384, {0x04, 0x81, 0x80, 0x00}},
        {"2097151", 2097151, {0x04, 0xFF, 0xFF, 0x7F}},
        {"2097152, four bytes", 2097152, {0x04, 0x80, 0xC0, 0x80, 0x00}},
        {"largest integer", 268435455, {0x04, 0xBF, 0xFF, 0xFF, 0xFF}},
        {"-1, 29-bit two's complement", -1, {0x04, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"smallest integer", -268435456, {0x04, 0xC0, 0x80, 0x80, 0x00}},
        {"past the integer range", 268435456, {0x05, 0x41, 0xB0, 0, 0, 0, 0, 0, 0}},
        {"unsigned past the range", 4294967295u, {0x05, 0x41, 0xEF, 0xFF, 0xFF, 0xFF, 0xE0, 0, 0}},
        {"real", 0.5, {0x05, 0x3F, 0xE0, 0, 0, 0, 0, 0, 0}},
        {"whole real stays a double", 2.0, {0x05, 0x40, 0x00, 0, 0, 0, 0, 0, 0}},
        {"true", true, {0x03}},
        {"false", false, {0x02}},
        {"string", "ab", {0x06, 0x05, 'a', 'b'}},
        {"empty string", "", {0x06, 0x01}},
    };
    for (const Case& c : cases) {
        const Object object{{"v", c.value}};
        // The byte check is the strict one: JSON numbers compare equal across integer and double,
        // so comparing decoded objects alone would not tell 2 from 2.0.
        EXPECT_EQ(encode(object), member(c.bytes)) << c.name;
        EXPECT_EQ(decode(member(c.bytes)), object) << c.name;
    }
}

TEST(Amf3Codec, MembersKeepTheirOrderAndRepeatedStringsAreReferences)
{
    // "turns" is first sent as a name, then as a value: the value is reference 0. "delay" is
    // reference 1 when used again.
    const Object object{{"turns", "turns"}, {"delay", 0}, {"x", "delay"}};
    // A reference is the table index shifted left with the low bit clear: index 0 gives 0x00 and
    // index 1 gives 0x02. Names and text values share one table, otherwise a value could not point
    // back at a name.
    const Bytes expected{0x0A, 0x0B, 0x01,
                         0x0B, 't', 'u', 'r', 'n', 's', 0x06, 0x00,
                         0x0B, 'd', 'e', 'l', 'a', 'y', 0x04, 0x00,
                         0x03, 'x', 0x06, 0x02,
                         0x01};
    EXPECT_EQ(encode(object), expected);
    EXPECT_EQ(decode(expected), object);
    EXPECT_EQ(encode(Object::object()), (Bytes{0x0A, 0x0B, 0x01, 0x01}));
}

TEST(Amf3Codec, VisitingHandsOverTheMembersDecodingBuildsReferencesPastTheInlineTableIncluded)
{
    // Twenty names, then values naming them back: references 16 and up lie past the decoder's
    // inline string table.
    Object object = Object::object();
    // i = 3 stores the integer 3 and i = 4 the double 2.0, so whole reals and integers both pass
    // through the visitor. The dump comparison below tells them apart where == would not.
    for (int i = 0; i < 20; ++i) object["name" + std::to_string(i)] = i % 3 == 0 ? Object(i) : Object(i * 0.5);
    object["first"] = "name0";
    // The twenty names take indexes 0 to 19, so this value is sent as reference 18, header 18 << 1
    // = 36.
    object["late"] = "name18";
    object["flag"] = true;
    const Bytes bytes = encode(object);
    Object visited = Object::object();
    std::size_t pos = 0;
    auto visit = [&visited](std::string_view name, const Amf3Codec::MemberValue& member) {
        using Kind = Amf3Codec::MemberValue::Kind;
        // The name arrives as a view, so the key is copied into a string of its own. A first
        // access adds the member at the end, which keeps the order of the visits.
        Object& slot = visited[std::string(name)];
        switch (member.kind) {
        case Kind::Null: slot = nullptr; break;
        case Kind::Boolean: slot = member.flag; break;
        case Kind::Whole: slot = member.whole; break;
        case Kind::Real: slot = member.real; break;
        case Kind::Text: slot = std::string(member.text); break;
        }
    };
    Amf3Codec::visitObject(bytes.data(), bytes.size(), pos, visit);
    EXPECT_EQ(pos, bytes.size());
    EXPECT_EQ(visited, object);
    EXPECT_EQ(visited.dump(), object.dump()) << "same order and kinds";
    EXPECT_EQ(decode(bytes), object);
    // A reference to a string not yet met is refused the same way.
    Bytes dangling{0x0A, 0x0B, 0x01, 0x03, 'v', 0x06, 0x04, 0x01};
    std::size_t at = 0;
    // The header 0x04 stands for index 2, while the table holds just "v" at index 0.
    EXPECT_THROW(Amf3Codec::visitObject(dangling.data(), dangling.size(), at, visit), CommandLogError);
}

TEST(Amf3Codec, MembersWrittenFromValuesAreTheBytesOfTheSameObject)
{
    using M = Amf3Codec::Member;
    struct Case {
        std::vector<M> members;
        Object object;
    };
    const std::vector<Case> cases{
        {{M("type", 1), M("num", -7), M("isComplete", true), M("delay", 0.0)},
         Object{{"type", 1}, {"num", -7}, {"isComplete", true}, {"delay", 0.0}}},
        // Past the 29-bit range a whole number is a double, as a JSON integer is.
        {{M("big", Amf3Codec::INTEGER_MAX), M("bigger", Amf3Codec::INTEGER_MAX + 1), M("low", Amf3Codec::INTEGER_MIN - 1)},
         Object{{"big", Amf3Codec::INTEGER_MAX}, {"bigger", Amf3Codec::INTEGER_MAX + 1}, {"low", Amf3Codec::INTEGER_MIN - 1}}},
        {{M("delay", 0), M("turns", 12), M("exclamate", false)}, Object{{"delay", 0}, {"turns", 12}, {"exclamate", false}}},
        {{M("x", 2.5), M("x", 1)}, Object()},
        {{}, Object::object()},
    };
    for (const Case& c : cases) {
        // The 0xEE in front shows that the encoder appends behind what is already in the buffer.
        Bytes fromMembers{0xEE};
        Amf3Codec::encodeMembers(c.members, fromMembers);
        Bytes expected{0xEE};
        // A JSON object cannot hold "x" twice, so the repeated-name case carries a null object as
        // its mark and has its bytes written out by hand.
        if (c.object.is_null()) {
            // A name met again is a reference, as in encodeObject.
            expected.insert(expected.end(), {0x0A, 0x0B, 0x01, 0x03, 'x', 0x05, 0x40, 0x04, 0, 0, 0, 0, 0, 0, 0x00,
                                             0x04, 0x01, 0x01});
        } else {
            Amf3Codec::encodeObject(c.object, expected);
        }
        EXPECT_EQ(fromMembers, expected) << c.object.dump();
    }
    Bytes out{0xEE};
    // The valid member "a" stands first, so the refusal comes from the second one, when bytes for
    // the first could already have been written.
    EXPECT_THROW(Amf3Codec::encodeMembers(std::vector<M>{M("a", 1), M("", 2)}, out), CommandLogError);
    EXPECT_EQ(out, Bytes{0xEE}) << "a refused member leaves the output as it was";
}

TEST(Amf3Codec, MembersLaidOutBehindEncodedNamesAreTheBytesOfTheSameMembers)
{
    using M = Amf3Codec::Member;
    using Layout = Amf3Codec::Layout;
    struct Case {
        Layout layout;
        std::vector<M> members;
    };
    const std::vector<Case> cases{
        {Layout{"type", "subType", "num", "target", "isComplete", "delay"},
         {M("type", 1), M("subType", 0), M("num", 300), M("target", 18), M("isComplete", false), M("delay", 0.25)}},
        {Layout{"big", "bigger", "low"},
         {M("big", Amf3Codec::INTEGER_MAX), M("bigger", Amf3Codec::INTEGER_MAX + 1), M("low", Amf3Codec::INTEGER_MIN - 1)}},
        // A repeated name is a reference in both.
        {Layout{"x", "y", "x"}, {M("x", 2.5), M("y", true), M("x", 1)}},
        {Layout{}, {}},
    };
    for (const Case& c : cases) {
        Bytes expected;
        Amf3Codec::encodeMembers(c.members, expected);
        const Amf3Codec::LaidOut object{c.layout, c.members};
        // putLaidOut writes through a bare pointer and is given no length, so the caller must size
        // the buffer first. laidOutSize gives the exact count, which the returned end confirms;
        // laidOutRoom is an upper bound and may be larger.
        Bytes laidOut(Amf3Codec::laidOutSize(object));
        const uint8_t* end = Amf3Codec::putLaidOut(object, laidOut.data());
        EXPECT_EQ(end, laidOut.data() + laidOut.size()) << c.members.size() << " members";
        EXPECT_EQ(laidOut, expected) << c.members.size() << " members";
        EXPECT_GE(Amf3Codec::laidOutRoom(object), laidOut.size()) << c.members.size() << " members";
    }
    EXPECT_THROW(Layout({"a", ""}), CommandLogError);
    // A layout keeps its names in place: more than it has room for is refused, not cut.
    EXPECT_THROW(Layout({"a", "b", "c", "d", "e", "f", "g", "h", "i"}), CommandLogError);
    // Beside "a", a name of exactly kMaxNameBytes characters is already refused.
    const std::string longName(Layout::kMaxNameBytes, 'n');
    EXPECT_THROW(Layout({"a", longName}), CommandLogError);
    const Layout two{"a", "b"};
    const std::vector<M> one{M("a", 1)};
    // Names and members pair up by position, so two names with one value are refused, both for the
    // exact size and for the upper bound.
    EXPECT_THROW(Amf3Codec::laidOutSize(Amf3Codec::LaidOut{two, one}), CommandLogError);
    EXPECT_THROW(Amf3Codec::laidOutRoom(Amf3Codec::LaidOut{two, one}), CommandLogError);
}

TEST(Amf3Codec, LongStringsUseLongerLengthHeaders)
{
    // The length shares its number with the inline bit, so one header byte reaches up to 63
    // characters, (63 << 1) | 1 = 127. A text of 100 needs a second byte.
    const std::string text(100, 'z');
    const Bytes bytes = encode(Object{{"v", text}});
    // Length 100 -> header (100 << 1) | 1 = 201, two bytes 0x81 0x49.
    ASSERT_GE(bytes.size(), 8u);
    // Bytes 0 to 4 are the object's header and the name "v", so the value's marker stands at 5.
    EXPECT_EQ(bytes[5], 0x06);
    EXPECT_EQ(bytes[6], 0x81);
    EXPECT_EQ(bytes[7], 0x49);
    EXPECT_EQ(decode(bytes), (Object{{"v", text}}));
}

TEST(Amf3Codec, RefusesWhatItDoesNotCarry)
{
    struct Case {
        const char* name;
        Object value;
    };
    // The first two are refused as the root, which has to be an object; the others are objects
    // with a member that cannot be carried.
    const std::vector<Case> cases{
        {"array", Object::array({1})},
        {"null", nullptr},
        {"nested object", Object{{"inner", {{"a", 1}}}}},
        {"array member", Object{{"list", Object::array({1, 2})}}},
        {"null member", Object{{"none", nullptr}}},
        {"empty member name", Object{{"", 1}}},
    };
    for (const Case& c : cases) {
        Bytes out{0xEE};
        EXPECT_THROW(Amf3Codec::encodeObject(c.value, out), CommandLogError) << c.name;
        EXPECT_EQ(out, Bytes{0xEE}) << c.name << ": output changed";
    }
}

TEST(Amf3Codec, DecodingRefusesDamagedOrForeignValues)
{
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // In "string past the end" the header 0x09 promises 9 >> 1 = 4 characters and one is left. In
    // "sealed members" 0x1B is 0x0B with a sealed count of 1. "empty" passes size 0 and possibly a
    // null pointer, so the size has to be looked at before the first byte.
    const std::vector<Case> cases{
        {"empty", {}},
        {"not an object", {0x04, 0x01}},
        {"traits reference", {0x0A, 0x01, 0x01}},
        {"sealed members", {0x0A, 0x1B, 0x01, 0x03, 'a', 0x01}},
        {"class name", {0x0A, 0x0B, 0x03, 'C', 0x01}},
        {"no end of members", {0x0A, 0x0B, 0x01, 0x03, 'a', 0x04, 0x01}},
        {"string past the end", {0x0A, 0x0B, 0x01, 0x09, 'a'}},
        {"reference to no string", {0x0A, 0x0B, 0x01, 0x03, 'a', 0x06, 0x04, 0x01}},
        {"array member", {0x0A, 0x0B, 0x01, 0x03, 'a', 0x09, 0x01, 0x01}},
        {"cut-off double", {0x0A, 0x0B, 0x01, 0x03, 'a', 0x05, 0x3F}},
        {"cut-off integer", {0x0A, 0x0B, 0x01, 0x03, 'a', 0x04, 0x81}},
    };
    for (const Case& c : cases) {
        std::size_t pos = 0;
        EXPECT_THROW(Amf3Codec::decodeObject(c.bytes.data(), c.bytes.size(), pos), CommandLogError) << c.name;
        // Nothing is checked about the position after a refused decode, so skipping starts again
        // from 0.
        pos = 0;
        EXPECT_THROW(Amf3Codec::skipObject(c.bytes.data(), c.bytes.size(), pos), CommandLogError) << c.name << ", skipped";
    }
}

} // namespace
} // namespace wsp
