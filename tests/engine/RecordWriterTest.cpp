// Records written straight from values must be byte for byte the records of an argument list.
#include "engine/CommandLogError.h"
#include "engine/GameFieldThreadProtocol.h"
#include "engine/ThreadedGameFieldController.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace wsp {
namespace {

using P = GameFieldThreadProtocol;

TEST(RecordWriter, ValuesWriteTheSameBytesAsAnArgumentList)
{
    const std::vector<int32_t> path{1, 4, 7};
    const std::vector<uint32_t> words{33, 1, 0xFFFFFFFFu};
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
    EXPECT_EQ(byValue.messagesByteArray(), byList.messagesByteArray());
    EXPECT_EQ(byValue.readToPos(), byList.readToPos());
}

TEST(RecordWriter, RefusedValueLeavesTheLogAsItWas)
{
    ThreadedGameFieldController host;
    host.write(P::COMMAND_BOARD, P::BOARD_FUNCTION_REMOVE_CHIP, 0, 5);
    const std::vector<uint8_t> before = host.messagesByteArray();
    const int32_t readTo = host.readToPos();
    const std::vector<int32_t> tooLong(40000, 1);
    EXPECT_THROW(host.write(P::COMMAND_BOARD, P::BOARD_FUNCTION_MOVE_CHIP_THROW_PATH, 0, 1, tooLong), CommandLogError);
    EXPECT_THROW(host.write(P::COMMAND_FX, P::FX_FUNCTION_SHOW_EFFECT, 0, std::string(70000, 'a')), CommandLogError);
    EXPECT_THROW(host.write(P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_DISPATCH_EVENT, 0, CommandArgument::Object::array()),
                 CommandLogError);
    EXPECT_EQ(host.messagesByteArray(), before);
    EXPECT_EQ(host.readToPos(), readTo);
}

} // namespace
} // namespace wsp
