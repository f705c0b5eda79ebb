#pragma once

#include <cstdint>
#include <string>

namespace wsp {

// The numbers of the command log: command ids, function ids per command and argument tags. The
// engine writes them, the presentation and the log decoder read them; an id, once given, never
// changes meaning, so functions nothing writes any more keep theirs.
struct GameFieldThreadProtocol {
    static constexpr uint32_t COMMAND_SYSTEM = 0;
    static constexpr uint32_t COMMAND_BOARD = 1;
    static constexpr uint32_t COMMAND_FX = 2;
    static constexpr uint32_t COMMAND_SOUND = 3;
    static constexpr uint32_t COMMAND_INCREMENT_CASH_FAKE_VALUE = 4;

    static constexpr uint8_t ARGUMENT_NUMBER = 0;
    static constexpr uint8_t ARGUMENT_BOOLEAN = 1;
    static constexpr uint8_t ARGUMENT_STRING = 2;
    static constexpr uint8_t ARGUMENT_VECTOR_UINT = 3;
    static constexpr uint8_t ARGUMENT_VECTOR_INT = 4;
    static constexpr uint8_t ARGUMENT_OBJECT = 5;
    static constexpr uint8_t ARGUMENT_NULL = 6;
    static constexpr uint8_t ARGUMENT_VECTOR_VECTOR_INT = 7;

    static constexpr uint32_t SYSTEM_FUNCTION_WAITING_FOR_CHIPS_MOVE = 0;
    static constexpr uint32_t SYSTEM_FUNCTION_DISPATCH_EVENT = 1;
    static constexpr uint32_t SYSTEM_FUNCTION_RUN_BOOSTER = 2;
    static constexpr uint32_t SYSTEM_FUNCTION_WAITING_FOR_BOARD = 3;
    static constexpr uint32_t SYSTEM_FUNCTION_SUCCESS_MOVE = 4;
    static constexpr uint32_t SYSTEM_FUNCTION_FAIL_MOVE = 5;
    static constexpr uint32_t SYSTEM_FUNCTION_START_TRACKING = 6;

    static constexpr uint32_t BOARD_FUNCTION_ACTIVATE_CHIP = 0;
    static constexpr uint32_t BOARD_FUNCTION_ADD_CHIP = 1;
    static constexpr uint32_t BOARD_FUNCTION_BUILD = 2;
    static constexpr uint32_t BOARD_FUNCTION_UPDATE_CHIP = 3;
    static constexpr uint32_t BOARD_FUNCTION_UPDATE_CELL = 4;
    static constexpr uint32_t BOARD_FUNCTION_CANCEL_FAKE_SWAP = 6;
    static constexpr uint32_t BOARD_FUNCTION_FAKE_SWAP_CHIPS = 7;
    static constexpr uint32_t BOARD_FUNCTION_SHOW_FIGURE = 8;
    static constexpr uint32_t BOARD_FUNCTION_SHUFFLE_BOARD = 9;
    static constexpr uint32_t BOARD_FUNCTION_SHOW_GOALS_CHIPS = 10;
    static constexpr uint32_t BOARD_FUNCTION_SWAP_CHIPS = 11;
    static constexpr uint32_t BOARD_FUNCTION_SHIFT_CHIP_TO = 12;
    static constexpr uint32_t BOARD_FUNCTION_MOVE_CHIP_THROW_PATH = 13;
    static constexpr uint32_t BOARD_FUNCTION_HIGHLIGHT_CHIP = 14;
    static constexpr uint32_t BOARD_FUNCTION_WAVE_CHIP = 15;
    static constexpr uint32_t BOARD_FUNCTION_REMOVE_CHIP = 16;
    static constexpr uint32_t BOARD_FUNCTION_REMOVE_RUNE = 17;
    static constexpr uint32_t BOARD_FUNCTION_HIDE_FIGURE = 18;
    static constexpr uint32_t BOARD_FUNCTION_MOVE_PLATFORM = 19;
    static constexpr uint32_t BOARD_FUNCTION_SET_FIGURES = 20;
    static constexpr uint32_t BOARD_FUNCTION_UPDATE_CHIP_COUNTER = 21;
    static constexpr uint32_t BOARD_FUNCTION_CREATE_START_BOOSTER = 22;

    static constexpr uint32_t FX_FUNCTION_SHOW_EFFECT = 0;
    static constexpr uint32_t FX_FUNCTION_SHOW_DIRECTION_FLY_EFFECT = 1;
    static constexpr uint32_t FX_FUNCTION_SHOW_INDEX_TO_INDEX_FLY_ANIMATION = 2;
    static constexpr uint32_t FX_FUNCTION_SHOW_CHIP_EFFECT = 3;
    static constexpr uint32_t FX_FUNCTION_SHOW_CHIP_BEE_EFFECT = 4;
    static constexpr uint32_t FX_FUNCTION_SHOW_COLLECT_EFFECT = 5;
    static constexpr uint32_t FX_FUNCTION_SHOW_RUNE_COLLECT_EFFECT = 6;
    static constexpr uint32_t FX_FUNCTION_SHOW_FAKE_CHIP_EFFECT = 7;
    static constexpr uint32_t FX_FUNCTION_SHOW_MAGIC_EFFECT = 8;
    static constexpr uint32_t FX_FUNCTION_SHOW_LINEAR_BOMB_EFFECT = 9;
    static constexpr uint32_t FX_FUNCTION_SHOW_BG_EFFECT = 10;
    static constexpr uint32_t FX_FUNCTION_SHOW_FIGURE_HINT = 11;
    static constexpr uint32_t FX_FUNCTION_CLEAR_BG_EFFECT = 12;
    static constexpr uint32_t FX_FUNCTION_SHOW_GOALS_HINT = 13;
    static constexpr uint32_t FX_FUNCTION_SHOW_PARTICLE_EFFECT = 14;
    static constexpr uint32_t FX_FUNCTION_SHOW_TRAIL_PARTICLE_EFFECT = 15;
    static constexpr uint32_t FX_FUNCTION_SHOW_CASH_FLIGHT = 16;
    static constexpr uint32_t FX_FUNCTION_SHOW_INDEX_TO_INDEX_ANIMATION = 17;
    static constexpr uint32_t FX_FUNCTION_SHOW_START_BOOSTER_ANIMATION = 18;

    static constexpr uint32_t SOUND_FUNCTION_PLAY_SOUND = 0;
    static constexpr uint32_t SOUND_FUNCTION_STOP_SOUND = 1;

    static constexpr uint32_t INCREMENT_CASH_FAKE_VALUE_FUNCTION = 0;

    // The record's name for error reports: command and function joined by " : ".
    static std::string toString(uint32_t commandId, uint32_t functionId);
    // "SYSTEM", "BOARD", "FX", "SOUND"; any other id as its decimal number.
    static std::string toStringCommand(uint32_t commandId);
    // The report names: BOARD 0-4 and 6-19, SOUND 0, FX 0-13 and SYSTEM 0-3 by name, every other
    // function id as its decimal number. Reports have always named records this way.
    static std::string toStringFunction(uint32_t commandId, uint32_t functionId);

    // Every function that has a name, for readable decoded logs; an unknown id as its number.
    static std::string functionName(uint32_t commandId, uint32_t functionId);
};

} // namespace wsp
