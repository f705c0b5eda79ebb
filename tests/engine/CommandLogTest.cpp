/*
 * Pins down the binary command log from both ends: the exact bytes the host writes for a record,
 * and what the decoder makes of good and damaged bytes. A record has a 13-byte header, made of
 * command, function, delay and argument count, followed by tagged arguments with the high byte
 * first. Most cases write through a fresh host and compare its whole log, so the bytes there
 * belong to one record only. The marks test follows the same log through flush() and
 * frame-by-frame delivery, where two positions tell the listener which records are new. Naming of
 * commands and functions is checked last.
 */
#include "EngineTestSupport.h"

#include "engine/CommandLogError.h"
#include "engine/GameFieldThreadProtocol.h"
#include "engine/ThreadedGameFieldController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace wsp {
namespace {

using Bytes = std::vector<uint8_t>;
using Args = std::vector<CommandArgument>;
using P = GameFieldThreadProtocol;

// The log of a fresh host after one record.
Bytes record(uint32_t command, uint32_t function, double delay, const Args& args)
{
    // A new host starts with an empty log, so the record begins at offset 0 and is all that is
    // returned.
    ThreadedGameFieldController host(RandomSource(1));
    host.writeCommand(command, function, delay, args);
    return host.messagesByteArray();
}

// Header of a record with the given argument count: command 1, function 2, delay 0.
Bytes header(uint8_t count) { return {0, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, count}; }

// The first operand is taken by value and extended, so the header passed in stays unchanged for
// its owner.
Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The length adds up as 13 for the header, 9 for each of the three numbers and 2 for the boolean:
// 13 + 27 + 2 = 42.
TEST(CommandLogEncoding, SwapRecordIsTheFortyTwoBytesOfTheFormat)
{
    // Whole numbers are written as doubles too: the 3 takes the same nine bytes, tag included, as
    // the 0.2.
    const Bytes expected{0x00, 0x01, 0x00, 0x0B,                                     // BOARD, swapChips
                         0x3F, 0xE0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,             // 0.5 s
                         0x04,                                                       // four arguments
                         0x00, 0x40, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,       // 3
                         0x00, 0x40, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,       // 4
                         0x00, 0x3F, 0xC9, 0x99, 0x99, 0x99, 0x99, 0x99, 0x9A,       // 0.2
                         0x01, 0x01};                                                // true
    EXPECT_EQ(record(1, 11, 0.5, {3, 4, 0.2, true}), expected);
}

// One argument of each kind, so that every tag from 0 to 7 is seen with its payload. The tags are
// part of the format: renumbering one would make existing logs unreadable.
TEST(CommandLogEncoding, EachArgumentTagHasItsPayload)
{
    struct Case {
        const char* name;
        CommandArgument argument;
        Bytes payload;
    };
    // Tags 3 and 4 hold the same four-byte elements and differ only in sign: FF FF FF FF is
    // 4294967295 under tag 3 and -1 under tag 4. Under tag 7 each inner vector has its own count,
    // so an empty one takes two zero bytes and {-2} takes the count 1 and four bytes. A double
    // holds every 32-bit word exactly, which is why a chip word can travel as a number.
    const std::vector<Case> cases{
        {"number", 1.0, {0, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0}},
        {"chip word as number", 4294967295u, {0, 0x41, 0xEF, 0xFF, 0xFF, 0xFF, 0xE0, 0, 0}},
        {"false", false, {1, 0}},
        {"string", "ab", {2, 0, 2, 'a', 'b'}},
        {"empty string", "", {2, 0, 0}},
        {"uint vector", std::vector<uint32_t>{1, 0xFFFFFFFF}, {3, 0, 2, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"int vector with end mark", std::vector<int32_t>{-1, 2}, {4, 0, 2, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 2}},
        {"object", CommandArgument::Object{{"a", 1}}, {5, 0x0A, 0x0B, 0x01, 0x03, 'a', 0x04, 0x01, 0x01}},
        {"null", nullptr, {6}},
        {"vector of int vectors", std::vector<std::vector<int32_t>>{{}, {-2}},
         {7, 0, 2, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFE}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(record(1, 2, 0, {c.argument}), header(1) + c.payload) << c.name;
    }
}

// The overload without arguments still writes the count byte. The record is therefore the bare
// 13-byte header, with 0 at index 12.
TEST(CommandLogEncoding, NoArgumentListAndAnEmptyOneAreTheSameBytes)
{
    ThreadedGameFieldController host(RandomSource(1));
    host.writeCommand(P::COMMAND_BOARD, P::BOARD_FUNCTION_SHIFT_CHIP_TO, 1.5);
    const Bytes withoutList = host.messagesByteArray();
    EXPECT_EQ(withoutList, record(P::COMMAND_BOARD, P::BOARD_FUNCTION_SHIFT_CHIP_TO, 1.5, {}));
    EXPECT_EQ(withoutList.size(), 13u);
    EXPECT_EQ(withoutList[12], 0);
}

// Compares values, not bytes. Integers come back from doubles and must still equal the arguments
// they were made from, and 0x80000000 must stay unsigned, since it does not fit a signed 32-bit
// element.
TEST(CommandLogEncoding, ValuesComeBackThroughTheDecoder)
{
    const Args args{17, 4294967295u, -1, "rune", std::vector<int32_t>{5, 6, -1}, std::vector<uint32_t>{0x80000000u},
                    CommandArgument::Object{{"turns", 3}, {"delay", 0.25}, {"exclamate", false}, {"s", "x"}},
                    nullptr, std::vector<std::vector<int32_t>>{{1}, {}, {-1, 2}}, true};
    const auto records = CommandLogDecoder::decode(record(P::COMMAND_FX, P::FX_FUNCTION_SHOW_EFFECT, 2.5, args));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].command, "FX");
    EXPECT_EQ(records[0].function, "showEffect");
    EXPECT_EQ(records[0].delay, 2.5);
    EXPECT_EQ(records[0].arguments, args);
}

// A refused record must leave no trace, neither bytes in the log nor a moved read mark. Otherwise
// the next batch would begin in the middle of a broken record.
TEST(CommandLogEncoding, UnwritableArgumentsAreRefusedAndLeaveTheLogAsItWas)
{
    struct Case {
        const char* name;
        Args args;
        std::string message;
    };
    // The sizes are one past what the length fields hold: 65535 for a string's unsigned 16-bit
    // length, 32767 for a signed 16-bit element count and 127 for a signed argument count. The
    // first case puts a valid 1 before the bad argument, so writing has something to undo.
    const std::vector<Case> cases{
        {"array as object",
         {1, CommandArgument::Object::array({1, 2})},
         "ThreadedGameFieldController::writeCommand() unsupported argument Type: Array"},
        {"number as object", {CommandArgument::Object(5)}, "unsupported argument Type: Number"},
        {"nested member", {CommandArgument::Object{{"inner", {{"x", 1}}}}}, "member \"inner\""},
        {"string too long", {std::string(65536, 'a')}, "65536 bytes"},
        {"vector too long", {std::vector<int32_t>(32768, 0)}, "32768 elements"},
        {"inner vector too long", {std::vector<std::vector<int32_t>>{std::vector<int32_t>(32768, 0)}},
         "32768 elements"},
        {"too many arguments", Args(128, true), "128 arguments"},
    };
    for (const Case& c : cases) {
        ThreadedGameFieldController host(RandomSource(1));
        // A good record goes in first, so that "as it was" means more than an empty log, and the
        // mark has a known place.
        host.writeCommand(P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_RUN_BOOSTER, 0, {true});
        const Bytes before = host.messagesByteArray();
        try {
            host.writeCommand(P::COMMAND_BOARD, P::BOARD_FUNCTION_ADD_CHIP, 0, c.args);
            ADD_FAILURE() << c.name << ": written";
        } catch (const CommandLogError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.name << ": " << error.what();
        }
        EXPECT_EQ(host.messagesByteArray(), before) << c.name;
        // The mark still sits behind the two-byte command id of the first record.
        EXPECT_EQ(host.readToPos(), 2) << c.name;
    }
}

// Checked at compile time, so a constructor that accepts too much breaks the build and not a test
// run. A vector of doubles is among them because no tag can carry it.
TEST(CommandLogEncoding, OtherKindsOfValueCannotBeMadeIntoArguments)
{
    struct Typed {
        int x;
    };
    static_assert(!std::is_constructible_v<CommandArgument, std::function<void()>>);
    static_assert(!std::is_constructible_v<CommandArgument, Typed>);
    static_assert(!std::is_constructible_v<CommandArgument, std::vector<double>>);
}

// readToPos() points two bytes into the newest record, just behind its command id, and not to its
// end. flush() announces the range from readFromPos() to that mark, then moves readFromPos() to
// the end of the log.
TEST(CommandLogMarks, ReadMarkSitsBehindTheLastCommandIdAndFlushAnnouncesOnlyNewRecords)
{
    ThreadedGameFieldController host(RandomSource(1));
    std::vector<OneThreadEvent> delivered;
    host.setListener([&](const OneThreadEvent& e) { delivered.push_back(e); });
    // Each frame may deliver queued events, and the host drops its frame subscription when it has
    // none left. The list is cleared first, so it holds only what this drain brought.
    auto drain = [&] {
        delivered.clear();
        while (host.isSubscribedToFrames()) {
            host.onEnterFrame();
        }
    };
    // The host's own start event is taken out here, or it would be counted among the batches
    // below.
    drain(); // thread_ready

    host.flush();
    EXPECT_EQ(host.queuedMessages(), 0u) << "an empty log announces nothing";

    host.writeCommand(P::COMMAND_SOUND, P::SOUND_FUNCTION_PLAY_SOUND, 0, {"a", 1, 1}); // 13 + 4 + 9 + 9 bytes
    host.writeCommand(P::COMMAND_BOARD, P::BOARD_FUNCTION_REMOVE_CHIP, 0, {4});
    // The first record is 35 bytes long, so the second begins at 35 and its command id ends at 37.
    EXPECT_EQ(host.readToPos(), 35 + 2);
    host.flush();
    host.flush();
    EXPECT_EQ(host.queuedMessages(), 1u) << "a second flush with nothing new announces nothing";
    // The second record has 13 + 9 = 22 bytes, so the next unread record will begin at 57.
    EXPECT_EQ(host.readFromPos(), 35 + 22);

    host.writeCommand(P::COMMAND_BOARD, P::BOARD_FUNCTION_REMOVE_CHIP, 0, {5});
    host.flush();
    drain();
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].action, "execCommands");
    EXPECT_EQ(delivered[0].params->readFrom, 0);
    EXPECT_EQ(delivered[0].params->readTo, 37);
    // The range ends at 37, inside the second record, yet that record belongs to the batch: the
    // mark says which record is the last, not where it stops.
    EXPECT_EQ(test::batchOf(delivered[0]).size(), 2u);
    EXPECT_EQ(delivered[1].params->readFrom, 57);
    EXPECT_EQ(delivered[1].params->readTo, 59);
    const auto second = test::batchOf(delivered[1]);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].arguments[0], CommandArgument(5));

    // This empties the log, so offsets start over and both marks must go back with it. A from-mark
    // left behind would lie beyond the end of the new log.
    host.no_chips_in_move();
    EXPECT_TRUE(host.messagesByteArray().empty());
    host.writeCommand(P::COMMAND_BOARD, P::BOARD_FUNCTION_REMOVE_CHIP, 0, {6});
    EXPECT_EQ(host.readToPos(), 2) << "the next record starts at offset 0";
    host.flush();
    drain();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].params->readFrom, 0);
    EXPECT_EQ(test::batchOf(delivered[0])[0].arguments[0], CommandArgument(6));
}

// Damage of any kind must end in a CommandLogError that says what is wrong. decode() throws for
// the whole batch and returns no partial list.
TEST(CommandLogDecoding, DamagedBatchesAreRefusedWithTheOffset)
{
    struct Case {
        const char* name;
        Bytes bytes;
        std::string message;
    };
    // Element counts are signed, so 80 00 reads as -32768 and is refused as negative. String
    // lengths are unsigned, so FF FF is a length of 65535 and fails only because the batch ends
    // first.
    const std::vector<Case> cases{
        {"unknown tag", header(1) + Bytes{8}, "unknown argument tag 8 at byte 13"},
        {"cut-off header", Bytes{0, 1, 0}, "cut off"},
        {"cut-off number", header(1) + Bytes{0, 1, 2}, "cut off"},
        {"vector longer than the batch", header(1) + Bytes{4, 0, 3, 0, 0, 0, 1}, "cut off"},
        {"negative count", header(1) + Bytes{3, 0x80, 0}, "negative element count"},
        {"string longer than the batch", header(1) + Bytes{2, 0xFF, 0xFF, 'a'}, "cut off"},
        {"broken object", header(1) + Bytes{5, 0x0A, 0x0B, 0x01, 0x03, 'a', 0x09}, "marker 9"},
    };
    for (const Case& c : cases) {
        try {
            CommandLogDecoder::decode(c.bytes);
            ADD_FAILURE() << c.name << ": decoded";
        } catch (const CommandLogError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.name << ": " << error.what();
        }
    }
}

// The two names come from separate lists and may differ. toString() gives the number for some
// functions that functionName() knows: command 1 with function 20 is "BOARD : 20" in a report but
// "setFigures" when read. Filling such gaps would change the report text expected here.
TEST(CommandLogNaming, ReportNamesAndReadableNames)
{
    struct Case {
        uint32_t command;
        uint32_t function;
        const char* report;
        const char* readable;
    };
    const std::vector<Case> cases{
        {0, 0, "SYSTEM : WAITING_FOR_CHIPS_MOVE", "WAITING_FOR_CHIPS_MOVE"},
        {0, 3, "SYSTEM : WAITING_FOR_BOARD", "WAITING_FOR_BOARD"},
        {0, 4, "SYSTEM : 4", "SUCCESS_MOVE"},
        {1, 2, "BOARD : build", "build"},
        {1, 5, "BOARD : 5", "5"},
        {1, 19, "BOARD : movePlatform", "movePlatform"},
        {1, 20, "BOARD : 20", "setFigures"},
        {2, 13, "FX : showGoalsHint", "showGoalsHint"},
        {2, 14, "FX : 14", "showParticleEffect"},
        {3, 0, "SOUND : playSound", "playSound"},
        {3, 1, "SOUND : 1", "stopSound"},
        {4, 0, "4 : 0", "incrementCashFakeValue"},
        {9, 7, "9 : 7", "7"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameFieldThreadProtocol::toString(c.command, c.function), c.report);
        EXPECT_EQ(GameFieldThreadProtocol::functionName(c.command, c.function), c.readable);
    }
}

} // namespace
} // namespace wsp
