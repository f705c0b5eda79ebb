// Records written straight from values must be byte for byte the records of an argument list.
#include "engine/CommandLogError.h"
#include "engine/GameFieldThreadProtocol.h"
#include "engine/LogCopy.h"
#include "engine/ThreadedGameFieldController.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace wsp {
namespace {

using P = GameFieldThreadProtocol;

// Two controllers take the same five records, one through an argument list and one through plain
// values, and are compared once at the end. A record that comes out longer or shorter in one log
// also shifts all those after it.
TEST(RecordWriter, ValuesWriteTheSameBytesAsAnArgumentList)
{
    const std::vector<int32_t> path{1, 4, 7};
    // The last word is the largest uint32_t; passed through a signed 32-bit type it would turn
    // into -1.
    const std::vector<uint32_t> words{33, 1, 0xFFFFFFFFu};
    // The empty second list checks that a list without elements is still written in its place.
    const std::array<std::vector<int32_t>, 2> lists{{{1, 2}, {}}};
    const CommandArgument::Object data{{"type", 1}, {"num", 2.5}, {"isComplete", true}, {"name", "x"}};
    ThreadedGameFieldController byList;
    ThreadedGameFieldController byValue;
    byList.writeCommand(P::COMMAND_BOARD, P::BOARD_FUNCTION_ADD_CHIP, 0.25,
                        {3, 1217u, -2, false, CommandArgument(path), nullptr});
    byValue.write(P::COMMAND_BOARD, P::BOARD_FUNCTION_ADD_CHIP, 0.25, 3, 1217u, -2, false, path, nullptr);
    byList.writeCommand(P::COMMAND_SOUND, P::SOUND_FUNCTION_PLAY_SOUND, 1.5,
                        {"match_7", std::string("bonus"), CommandArgument(words)});
    byValue.write(P::COMMAND_SOUND, P::SOUND_FUNCTION_PLAY_SOUND, 1.5, "match_7", std::string("bonus"), words);
    byList.writeCommand(P::COMMAND_BOARD, P::BOARD_FUNCTION_SET_FIGURES, 0,
                        {CommandArgument(CommandArgument::VectorVectorInt(lists.begin(), lists.end())), data});
    byValue.write(P::COMMAND_BOARD, P::BOARD_FUNCTION_SET_FIGURES, 0, lists, data);
    // A laid-out object is given room by a bound: what follows it must start where it ends.
    const Amf3Codec::Layout names{"type", "num", "isComplete"};
    // The members stand in the order of the names in the layout. As an AMF3 integer 300 takes two
    // bytes where 1 takes one, so the values differ in length; the trailing 7 shows whether the
    // end was found.
    const std::array<Amf3Codec::Member, 3> members{{{"type", 1}, {"num", 300}, {"isComplete", true}}};
    byList.writeCommand(P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_DISPATCH_EVENT, 0.5,
                        {"goalsChange", CommandArgument::Object{{"type", 1}, {"num", 300}, {"isComplete", true}}, 7});
    byValue.write(P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_DISPATCH_EVENT, 0.5, "goalsChange",
                  Amf3Codec::LaidOut{names, members}, 7);
    byList.writeCommand(P::COMMAND_BOARD, P::BOARD_FUNCTION_REMOVE_CHIP, 0, {5});
    byValue.write(P::COMMAND_BOARD, P::BOARD_FUNCTION_REMOVE_CHIP, 0, 5);
    EXPECT_EQ(byValue.messagesByteArray(), byList.messagesByteArray());
    EXPECT_EQ(byValue.readToPos(), byList.readToPos());
}

TEST(RecordWriter, RefusedValueLeavesTheLogAsItWas)
{
    ThreadedGameFieldController host;
    // One good record first, so that a refusal that emptied the log would show as well as one that
    // left bytes behind.
    host.write(P::COMMAND_BOARD, P::BOARD_FUNCTION_REMOVE_CHIP, 0, 5);
    const std::vector<uint8_t> before = host.messagesByteArray();
    const int32_t readTo = host.readToPos();
    const std::vector<int32_t> tooLong(40000, 1);
    // The refused vector comes after a good argument, so anything already written for this record
    // has to be gone too.
    EXPECT_THROW(host.write(P::COMMAND_BOARD, P::BOARD_FUNCTION_MOVE_CHIP_THROW_PATH, 0, 1, tooLong), CommandLogError);
    EXPECT_THROW(host.write(P::COMMAND_FX, P::FX_FUNCTION_SHOW_EFFECT, 0, std::string(70000, 'a')), CommandLogError);
    EXPECT_THROW(host.write(P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_DISPATCH_EVENT, 0, CommandArgument::Object::array()),
                 CommandLogError);
    // Nothing is reset between the three refusals, so a trace left by any of them shows here.
    EXPECT_EQ(host.messagesByteArray(), before);
    EXPECT_EQ(host.readToPos(), readTo);
}

} // namespace
} // namespace wsp

namespace wsp {
namespace {

// The presentation's copy is appended forward, or from the end when the destination lies just past
// the source modulo the page; both must give the same bytes, whatever the length and what the copy
// held before.
TEST(RecordWriter, LogCopyAppendsTheSameBytesAtEveryPageDistance)
{
    std::vector<uint8_t> source(16384);
    for (std::size_t i = 0; i < source.size(); ++i) {
        // Since 7 is odd, the values repeat only after 256 bytes (3, 10, 17 and so on), and a copy
        // shifted by any other distance gives different bytes.
        source[i] = static_cast<uint8_t>(i * 7 + 3);
    }
    for (const std::size_t gap : {std::size_t{0}, std::size_t{1}, std::size_t{16}, std::size_t{255}, std::size_t{256},
                                  std::size_t{3000}}) {
        for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{15}, std::size_t{17},
                                        std::size_t{3001}}) {
            for (const std::size_t before : {std::size_t{0}, std::size_t{5}}) {
                std::vector<uint8_t> out(before, 0xEE);
                // Reserve before taking the address: at most 5 + 3001 bytes are needed, so the
                // append has no need to move the buffer and lose the measured distance.
                out.reserve(8192);
                // The source range starts so that the bytes go gap bytes past it modulo 4096.
                const auto target = reinterpret_cast<std::uintptr_t>(out.data() + before);
                const auto base = reinterpret_cast<std::uintptr_t>(source.data());
                // Unsigned wrap-around keeps this right when the difference is negative. With
                // target at 100, base at 16 and gap 256, -172 & 4095 gives 3924; the source starts
                // at 3940, and 3940 + 256 is 100 modulo 4096. The offset is at most 4095, so even
                // 3001 bytes stay inside the 16384 of the source.
                const std::size_t offset = (target - gap - base) & 4095;
                const uint8_t* first = source.data() + offset;
                appendLogBytes(out, first, first + count);
                std::vector<uint8_t> expected(before, 0xEE);
                expected.insert(expected.end(), first, first + count);
                EXPECT_EQ(out, expected) << "gap " << gap << ", " << count << " bytes after " << before;
            }
        }
    }
}

} // namespace
} // namespace wsp
