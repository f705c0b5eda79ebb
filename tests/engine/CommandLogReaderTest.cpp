// The streaming record reader and the argument table it checks records against.
#include "EngineTestSupport.h"

#include "engine/CommandArgumentTable.h"
#include "engine/CommandLogError.h"
#include "engine/CommandLogReader.h"
#include "engine/ThreadedGameFieldLogicController.h"
#include "engine/GameFieldThreadProtocol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wsp {
namespace {

using Args = std::vector<CommandArgument>;
using P = GameFieldThreadProtocol;

// The host's whole log after a start and a few turns on a plain board.
std::vector<uint8_t> playedLog()
{
    // The log is grown by the host's own play, so the tests that read it meet records in the mix
    // and order the engine produces.
    test::Presentation p(5);
    nlohmann::json level = test::plainLevel(6, 6, 20);
    p.start(level);
    p.host->updateState();
    for (int turn = 0; turn < 4; ++turn) {
        // The list is flat: entries 0 and 1 together are the first possible move. It is fetched
        // anew on each turn, because every move can change which moves remain.
        const auto& moves = p.host->controller()->statesResult().possibleMoves;
        // Fewer than two entries means there is no move left to make; the log is then shorter but
        // still valid.
        if (moves.size() < 2) {
            break;
        }
        p.host->move(moves[0], moves[1]);
    }
    // Returned by value, since the presentation and its host end with this function.
    return p.host->messagesByteArray();
}

// The decoder reads the whole log in one call and serves as the measure here. The reader takes the
// same bytes record by record, is left at each wait for the board and then asked for more. Both
// must give the same records at the same offsets, which shows that a pause neither loses nor
// repeats one.
TEST(CommandLogReader, ReadsWhatTheDecoderReadsAndStopsAndResumesAtAWaitForTheBoard)
{
    const std::vector<uint8_t> log = playedLog();
    const auto all = CommandLogDecoder::decode(log);
    // Guards against an empty comparison: with only a few records the test could pass without
    // meeting a wait at all.
    ASSERT_GT(all.size(), 20u);

    CommandLogReader reader;
    reader.start(log, 0, log.size());
    std::vector<CommandRecord> read;
    int pauses = 0;
    // Each round of the outer loop is one stretch of reading, which ends behind a wait record or
    // when next() has nothing more to give.
    for (;;) {
        while (reader.next()) {
            // The reader holds only its current record, so each one is turned into a CommandRecord
            // of its own before next() moves on.
            read.push_back(CommandLogDecoder::toRecord(reader));
            if (reader.commandId() == P::COMMAND_SYSTEM && reader.functionId() == P::SYSTEM_FUNCTION_WAITING_FOR_BOARD) {
                break;
            }
        }
        // Checked before the pause is counted: a wait that is the last record of the log ends the
        // reading and is no pause.
        if (reader.atEnd()) {
            break;
        }
        ++pauses; // the board would rest here; reading goes on from the same place
    }
    EXPECT_GT(pauses, 0);
    // An assertion and not an expectation, because the loop below indexes both lists by the size
    // of one.
    ASSERT_EQ(read.size(), all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(read[i].offset, all[i].offset) << i;
        EXPECT_EQ(read[i].function, all[i].function) << i;
        EXPECT_EQ(read[i].delay, all[i].delay) << i;
        EXPECT_EQ(read[i].arguments, all[i].arguments) << i << " " << all[i].function;
    }
}

// Three ways to spare work while reading: skipping the arguments of unwanted commands, leaving
// objects for later, and reusing vector storage. Each must leave the values that are read
// unchanged.
TEST(CommandLogReader, DecodesOnlyTheCommandsAskedForAndReusesItsArgumentStorage)
{
    const std::vector<uint8_t> log = playedLog();
    CommandLogReader reader;
    // The filter takes a mask of command bits. It does not hide records: next() still stops at
    // every one, and the others only report decoded() as false and show no arguments.
    reader.decodeOnly(CommandLogReader::commandBit(P::COMMAND_SYSTEM));
    reader.start(log, 0, log.size());
    int system = 0;
    int others = 0;
    while (reader.next()) {
        if (reader.commandId() == P::COMMAND_SYSTEM) {
            ++system;
            EXPECT_TRUE(reader.decoded());
            EXPECT_EQ(reader.arguments().size(), reader.argumentCount());
        } else {
            ++others;
            EXPECT_FALSE(reader.decoded());
            EXPECT_TRUE(reader.arguments().empty());
        }
    }
    EXPECT_GT(system, 0);
    EXPECT_GT(others, 0);

    // Objects left undecoded read the same on demand.
    CommandLogReader lazy;
    // With objects left undecoded, such a slot holds null in arguments() until object(i) is called
    // for it. The eager reader beside it shows what the slot should contain.
    lazy.decodeObjects(false);
    lazy.start(log, 0, log.size());
    CommandLogReader eager;
    eager.start(log, 0, log.size());
    int objects = 0;
    while (lazy.next()) {
        // Both readers step together, so that index i means the same argument of the same record
        // in each.
        ASSERT_TRUE(eager.next());
        for (std::size_t i = 0; i < eager.arguments().size(); ++i) {
            if (eager.arguments()[i].is<CommandArgument::Object>()) {
                ++objects;
                EXPECT_TRUE(lazy.arguments()[i].is<std::nullptr_t>());
                EXPECT_EQ(lazy.object(i), eager.arguments()[i].as<CommandArgument::Object>());
            } else {
                EXPECT_EQ(lazy.arguments()[i], eager.arguments()[i]);
                // object(i) is only for slots that hold an object; on a number, string or other
                // kind it throws and does not return an empty value.
                EXPECT_THROW(lazy.object(i), CommandLogError);
            }
        }
    }
    // Without a single object in the log the branch above would never have run.
    EXPECT_GT(objects, 0);

    // Two paths of one argument slot: the second is read into the first one's storage.
    ThreadedGameFieldController host(RandomSource(1));
    // The longer path is written first on purpose: two elements fit into the room of four, so the
    // second read has no need to allocate.
    host.write(P::COMMAND_BOARD, P::BOARD_FUNCTION_MOVE_CHIP_THROW_PATH, 0, std::vector<int32_t>{1, 2, 3, 4});
    host.write(P::COMMAND_BOARD, P::BOARD_FUNCTION_MOVE_CHIP_THROW_PATH, 0, std::vector<int32_t>{7, 8});
    CommandLogReader paths;
    paths.start(host.messagesByteArray(), 0, host.messagesByteArray().size());
    ASSERT_TRUE(paths.next());
    // The address is kept only for comparison. The contents behind it are overwritten by the next
    // call of next().
    const int32_t* storage = paths.arguments()[0].as<std::vector<int32_t>>().data();
    ASSERT_TRUE(paths.next());
    EXPECT_EQ(paths.arguments()[0].as<std::vector<int32_t>>(), (std::vector<int32_t>{7, 8}));
    EXPECT_EQ(paths.arguments()[0].as<std::vector<int32_t>>().data(), storage);
}

// The group counts run 3, 1, 0, 4, so the reader has to shrink to nothing and then grow again.
// Stale groups or stale elements of an earlier record would show up as a difference in one of the
// list arguments.
TEST(CommandLogReader, APreparedReaderReadsListsOfEveryLengthAsAFreshOne)
{
    // Groups that a shorter record leaves over wait with their storage; a longer record after it
    // must still read exactly its own groups, as must a long list past the prepared room.
    using Lists = std::vector<std::vector<int32_t>>;
    const std::vector<Lists> figures{{{1, 2, 3}, {4, 5}, {6}},
                                     {{9}},
                                     {},
                                     {{10, 11}, {12}, {13, 14, 15, 16}, std::vector<int32_t>(40, 7)}};
    ThreadedGameFieldController host(RandomSource(1));
    for (const Lists& groups : figures) {
        // The same groups go into arguments 1 and 3 with an empty list between them, so storage
        // mixed up between the slots of one record is noticed as well.
        host.write(P::COMMAND_BOARD, P::BOARD_FUNCTION_SET_FIGURES, 0, std::vector<int32_t>(groups.size(), 1), groups,
                   Lists{}, groups, std::vector<int32_t>(600, 2));
    }
    const std::vector<uint8_t>& log = host.messagesByteArray();
    CommandLogReader prepared;
    // Room is reserved before start(), and it must stay invisible in the results: it affects
    // storage, never the sizes that are read.
    prepared.reserveLists(64);
    prepared.start(log, 0, log.size());
    for (const Lists& groups : figures) {
        ASSERT_TRUE(prepared.next());
        const auto arguments = prepared.arguments();
        ASSERT_EQ(arguments.size(), 5u);
        EXPECT_EQ(arguments[1].as<Lists>(), groups);
        EXPECT_TRUE(arguments[2].as<Lists>().empty());
        EXPECT_EQ(arguments[3].as<Lists>(), groups);
        EXPECT_EQ(arguments[4].as<std::vector<int32_t>>(), std::vector<int32_t>(600, 2));
    }
    EXPECT_FALSE(prepared.next());

    // Over a played log too, argument for argument.
    const std::vector<uint8_t> played = playedLog();
    CommandLogReader fresh;
    // The prepared reader is started a second time, on another log, and still carries the storage
    // of the first. Nothing of the old log may reach the new records.
    prepared.start(played, 0, played.size());
    fresh.start(played, 0, played.size());
    while (fresh.next()) {
        ASSERT_TRUE(prepared.next());
        ASSERT_EQ(prepared.arguments().size(), fresh.arguments().size());
        for (std::size_t i = 0; i < fresh.arguments().size(); ++i) {
            EXPECT_EQ(prepared.arguments()[i], fresh.arguments()[i]);
        }
    }
    // The loop ends when the fresh reader does, so this catches a prepared reader that would give
    // further records.
    EXPECT_FALSE(prepared.next());
}

// The table gives each function a range of argument counts and the kinds accepted in each slot.
// Cases with a null refusal must come back exactly as written, the others must be refused with a
// message that contains the given text.
TEST(CommandLogReader, TableTakesTheOptionalTrailingArgumentsAndRefusesTheRest)
{
    struct Case {
        const char* name;
        uint32_t command;
        uint32_t function;
        Args args;
        const char* refusal; // nullptr: read as it stands
    };
    const std::vector<int32_t> path{3, 7};
    // For addChip the range is 4 to 5: four arguments pass, a fifth may be a path or null, and
    // three are refused. Sound flags may be booleans or numbers, so 0 passes where "yes" does not.
    const std::vector<Case> cases{
        {"addChip in a match", P::COMMAND_BOARD, P::BOARD_FUNCTION_ADD_CHIP, {3, 1, 0, true}, nullptr},
        {"addChip with a path", P::COMMAND_BOARD, P::BOARD_FUNCTION_ADD_CHIP, {3, 1, 1, false, path}, nullptr},
        {"addChip with no path", P::COMMAND_BOARD, P::BOARD_FUNCTION_ADD_CHIP, {3, 1, 1, false, nullptr}, nullptr},
        {"activateChip", P::COMMAND_BOARD, P::BOARD_FUNCTION_ACTIVATE_CHIP, {3}, nullptr},
        {"activateChip of a frog", P::COMMAND_BOARD, P::BOARD_FUNCTION_ACTIVATE_CHIP, {3, "Activation_up"}, nullptr},
        {"updateChip", P::COMMAND_BOARD, P::BOARD_FUNCTION_UPDATE_CHIP, {3, 1}, nullptr},
        {"updateChip of a rope", P::COMMAND_BOARD, P::BOARD_FUNCTION_UPDATE_CHIP, {3, 1, "Rope_Out_1"}, nullptr},
        {"collect", P::COMMAND_FX, P::FX_FUNCTION_SHOW_COLLECT_EFFECT, {3, "m", 1, 2, 0.5, 0}, nullptr},
        {"collect with animation", P::COMMAND_FX, P::FX_FUNCTION_SHOW_COLLECT_EFFECT, {3, "m", 1, 2, 0.5, 0, "a"}, nullptr},
        {"sound without flags", P::COMMAND_SOUND, P::SOUND_FUNCTION_PLAY_SOUND, {"s", 1, 0}, nullptr},
        {"sound flags as booleans and 0", P::COMMAND_SOUND, P::SOUND_FUNCTION_PLAY_SOUND, {"s", 1, 0, true, 0, false}, nullptr},
        {"event alone", P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_DISPATCH_EVENT, {"magicTimeStarted"}, nullptr},
        {"event with its reason", P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_DISPATCH_EVENT, {"endGame", false, "win"}, nullptr},

        {"addChip short", P::COMMAND_BOARD, P::BOARD_FUNCTION_ADD_CHIP, {3, 1, 0}, "3 arguments; it takes 4 to 5"},
        {"removeChip by name", P::COMMAND_BOARD, P::BOARD_FUNCTION_REMOVE_CHIP, {"x"},
         "argument 0 is a string where it takes a number"},
        {"sound flag as text", P::COMMAND_SOUND, P::SOUND_FUNCTION_PLAY_SOUND, {"s", 1, 0, "yes"},
         "argument 3 is a string where it takes a number or boolean"},
        {"collect too long", P::COMMAND_FX, P::FX_FUNCTION_SHOW_COLLECT_EFFECT, {3, "m", 1, 2, 0.5, 0, "a", "b"},
         "8 arguments; it takes 6 to 7"},
        {"a function nothing writes", P::COMMAND_BOARD, P::BOARD_FUNCTION_FAKE_SWAP_CHIPS, {}, "no function the engine writes"},
        {"an unknown command", 9, 0, {}, "no function the engine writes"},
    };
    for (const Case& c : cases) {
        ThreadedGameFieldController host(RandomSource(1));
        // Writing does not consult the table: even the cases to be refused go into the log here,
        // and the refusal comes from the reader.
        host.writeCommand(c.command, c.function, 0.25, c.args);
        // A valid record follows each case, to see where the reader stands after accepting or
        // refusing the first.
        host.writeCommand(P::COMMAND_BOARD, P::BOARD_FUNCTION_REMOVE_CHIP, 0, {4});
        const auto& log = host.messagesByteArray();
        CommandLogReader reader;
        reader.start(log, 0, log.size());
        if (c.refusal) {
            try {
                reader.next();
                ADD_FAILURE() << c.name << ": read";
            } catch (const CommandLogError& error) {
                EXPECT_NE(std::string(error.what()).find(c.refusal), std::string::npos) << c.name << ": " << error.what();
                // The offset is that of the refused record, which is the first in the log and so
                // starts at byte 0.
                EXPECT_NE(std::string(error.what()).find("at byte 0"), std::string::npos) << error.what();
            }
        } else {
            ASSERT_TRUE(reader.next()) << c.name;
            EXPECT_EQ(Args(reader.arguments().begin(), reader.arguments().end()), c.args) << c.name;
        }
        // A refused record is still well formed, so its end is known and the reader can go on
        // behind it. Damaged bytes, tested below, do not allow that.
        ASSERT_TRUE(reader.next()) << c.name << ": the record behind is read either way";
        EXPECT_EQ(reader.functionId(), P::BOARD_FUNCTION_REMOVE_CHIP);
        EXPECT_FALSE(reader.next());
    }
}

// The first record is 28 bytes long: 13 of header, the tag at byte 13, two for the count and three
// times four for the elements.
TEST(CommandLogReader, DamagedBufferEndsTheReadingWithTheOffset)
{
    ThreadedGameFieldController host(RandomSource(1));
    host.write(P::COMMAND_BOARD, P::BOARD_FUNCTION_MOVE_CHIP_THROW_PATH, 0, std::vector<int32_t>{1, 2, 3});
    host.write(P::COMMAND_BOARD, P::BOARD_FUNCTION_REMOVE_CHIP, 0, 5);
    std::vector<uint8_t> cut = host.messagesByteArray();
    // The count still says three elements, but only the first, bytes 16 to 19, is left.
    cut.resize(20); // inside the path
    std::vector<uint8_t> badTag = host.messagesByteArray();
    // Byte 13 is the tag of the first argument, and 9 is no known tag, so the length of what
    // follows cannot be told.
    badTag[13] = 9;
    for (const auto* log : {&cut, &badTag}) {
        CommandLogReader reader;
        reader.start(*log, 0, log->size());
        EXPECT_THROW(reader.next(), CommandLogError);
        // After the throw the reader counts as finished and returns false. It does not throw
        // again, nor does it try the intact removeChip record in the second buffer.
        EXPECT_FALSE(reader.next()) << "nothing is read behind a damaged record";
    }
}

// Keeps the table and the protocol in step when a function is added to one of them.
TEST(CommandLogReader, EveryTableEntryNamesAFunctionOfTheProtocol)
{
    for (const auto& entry : CommandArgumentTable::entries()) {
        const std::string name = P::functionName(entry.command, entry.function);
        EXPECT_FALSE(name.empty());
        // functionName() falls back to the number as text for a function it does not know, so a
        // name equal to the number means that the protocol lacks the entry.
        EXPECT_NE(name, std::to_string(entry.function)) << "command " << entry.command;
        EXPECT_LE(entry.minCount, entry.maxCount) << name;
        EXPECT_LE(entry.maxCount, CommandArgumentTable::MAX_ARGUMENTS) << name;
        for (std::size_t i = 0; i < entry.maxCount; ++i) {
            // Every slot up to maxCount, the optional ones included, must state what it accepts.
            EXPECT_NE(entry.tags[i], 0) << name << " argument " << i;
        }
    }
}

} // namespace
} // namespace wsp
