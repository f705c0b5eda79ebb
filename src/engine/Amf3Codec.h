#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

namespace wsp {

// Encodes and decodes the object arguments of the command log in Action Message Format 3: one
// anonymous dynamic object whose members are numbers, strings or booleans. Each value starts with
// fresh reference tables, as every object argument is written on its own; a string met again
// inside it (a member name or a text value) is sent as a reference.
//
// Whole numbers in the 29-bit range travel as AMF3 integers, every other number as a double, so a
// decoded member keeps its integer or real kind. Nested arrays and objects are refused rather than
// half supported: no record carries one.
class Amf3Codec {
public:
    using Object = nlohmann::ordered_json;

    static constexpr uint8_t UNDEFINED_MARKER = 0x00;
    static constexpr uint8_t NULL_MARKER = 0x01;
    static constexpr uint8_t FALSE_MARKER = 0x02;
    static constexpr uint8_t TRUE_MARKER = 0x03;
    static constexpr uint8_t INTEGER_MARKER = 0x04;
    static constexpr uint8_t DOUBLE_MARKER = 0x05;
    static constexpr uint8_t STRING_MARKER = 0x06;
    static constexpr uint8_t OBJECT_MARKER = 0x0A;

    static constexpr int32_t INTEGER_MIN = -(1 << 28);
    static constexpr int32_t INTEGER_MAX = (1 << 28) - 1;

    // A member of an object written straight from its value, without building the object: the
    // engine's counter events go out several times a move. A whole number travels as encodeObject
    // sends a JSON integer, a real as a double.
    struct Member {
        enum class Kind : uint8_t { Whole, Real, Boolean };
        Member(std::string_view memberName, int32_t value) : name(memberName), kind(Kind::Whole), whole(value) {}
        Member(std::string_view memberName, double value) : name(memberName), kind(Kind::Real), real(value) {}
        Member(std::string_view memberName, bool value) : name(memberName), kind(Kind::Boolean), flag(value) {}

        std::string_view name;
        Kind kind;
        int32_t whole = 0;
        double real = 0;
        bool flag = false;
    };
    using Members = std::span<const Member>;

    // Appends the object to out. Throws CommandLogError for a value that is not an object or a
    // member of another kind; out is then unchanged.
    static void encodeObject(const Object& object, std::vector<uint8_t>& out);
    // The bytes encodeObject writes for an object of these members in this order. Throws
    // CommandLogError for an empty name; out is then unchanged.
    static void encodeMembers(Members members, std::vector<uint8_t>& out);
    // The same in two steps, for a writer that lays out a whole record at once: the byte count
    // (throwing as encodeMembers does), then the bytes at out, returning their end.
    static std::size_t membersSize(Members members);
    static uint8_t* putMembers(Members members, uint8_t* out);

    // The member names of an object the engine sends many times, checked and encoded once (a name
    // met again is a reference, as in putMembers). Held in place, so an engine's layouts allocate
    // nothing. Throws CommandLogError for an empty name or names beyond its room.
    struct Layout {
        static constexpr std::size_t kMaxMembers = 8;
        static constexpr std::size_t kMaxNameBytes = 96;
        explicit Layout(std::initializer_list<std::string_view> memberNames);
        std::size_t namesSize() const { return memberCount == 0 ? 0 : ends[memberCount - 1]; }
        // Each name's bytes in the object, back to back, and where each one ends.
        std::array<uint8_t, kMaxNameBytes> names{};
        std::array<uint8_t, kMaxMembers> ends{};
        std::size_t memberCount = 0;
    };
    // Members written behind a layout's names: the bytes putMembers writes for members of those
    // names with these values; the members' own names are not read.
    struct LaidOut {
        const Layout& layout;
        Members members;
    };
    // Throws CommandLogError when the member count is not the layout's.
    static std::size_t laidOutSize(const LaidOut& object);
    static uint8_t* putLaidOut(const LaidOut& object, uint8_t* out);
    // Room enough for putLaidOut, checked as laidOutSize checks, without a pass over the values: a
    // writer with room to spare ends the object where putLaidOut says.
    static std::size_t laidOutRoom(const LaidOut& object)
    {
        if (object.members.size() != object.layout.memberCount) [[unlikely]] {
            refuseLaidOut(object);
        }
        return kObjectFrameBytes + object.layout.namesSize() + kMaxValueBytes * object.members.size();
    }

    // Reads one object from data starting at pos and moves pos behind it. Throws CommandLogError
    // for anything but an anonymous dynamic object of numbers, strings, booleans and nulls, and
    // for a value cut off by the end of data.
    static Object decodeObject(const uint8_t* data, std::size_t size, std::size_t& pos);
    // One member as visitObject hands it over; a text points into the data being read.
    struct MemberValue {
        enum class Kind : uint8_t { Null, Boolean, Whole, Real, Text };
        Kind kind = Kind::Null;
        bool flag = false;
        int32_t whole = 0;
        double real = 0;
        std::string_view text;
    };
    using MemberVisitor = void (*)(void* context, std::string_view name, const MemberValue& member);
    // Reads one object as decodeObject does, handing each member in order to visit instead of
    // building anything: a replay that fills its own storage allocates nothing.
    static void visitObject(const uint8_t* data, std::size_t size, std::size_t& pos, MemberVisitor visit,
                            void* context);
    template <typename F>
    static void visitObject(const uint8_t* data, std::size_t size, std::size_t& pos, F& visit)
    {
        visitObject(
            data, size, pos,
            [](void* context, std::string_view name, const MemberValue& member) {
                (*static_cast<F*>(context))(name, member);
            },
            &visit);
    }
    // Moves pos behind one object as decodeObject reads it, checking it the same way, but
    // building nothing.
    static void skipObject(const uint8_t* data, std::size_t size, std::size_t& pos);

private:
    // Marker, traits, empty class name; the closing empty name.
    static constexpr std::size_t kObjectFrameBytes = 4;
    // A double with its marker.
    static constexpr std::size_t kMaxValueBytes = 9;
    [[noreturn]] static void refuseLaidOut(const LaidOut& object);
};

} // namespace wsp
