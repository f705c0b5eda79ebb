/*
 * Turns the numeric ids of command log records into text, by looking the function id up in one
 * name table per command. There are two views of the same tables: toString and toStringFunction
 * stop at fixed limits for the report names, while functionName uses the full tables for decoded
 * logs. Both go through nameOrNumber, so an id without a usable name comes out as its decimal
 * number instead of failing.
 */
#include "engine/GameFieldThreadProtocol.h"

#include <array>
#include <string_view>

namespace wsp {

namespace {

// In this and the following tables the position of a name is its function id, so names must not be
// reordered or taken out; a retired id needs an empty string in its place.
constexpr std::array<std::string_view, 7> kSystem{"WAITING_FOR_CHIPS_MOVE", "DISPATCH_EVENT", "RUN_BOOSTER",
                                                  "WAITING_FOR_BOARD",      "SUCCESS_MOVE",   "FAIL_MOVE",
                                                  "START_TRACKING"};
// Id 5 has never had a function.
constexpr std::array<std::string_view, 23> kBoard{
    "activateChip",   "addChip",      "build",          "updateChip",     "updateCell",   "",
    "cancelFakeSwap", "fakeSwapChips", "showFigure",    "shuffleBoard",   "showGoalsChips", "swapChips",
    "shiftChipTo",    "moveChipThrowPath", "highlightChip", "waveChip",   "removeChip",   "removeRune",
    "hideFigure",     "movePlatform", "setFigures",     "updateChipCounter", "createStartBooster"};
constexpr std::array<std::string_view, 19> kFx{"showEffect",
                                               "showDirectionFlyEffect",
                                               "showIndexToIndexFlyAnimation",
                                               "showChipEffect",
                                               "showChipBeeEffect",
                                               "showCollectEffect",
                                               "showRuneCollectEffect",
                                               "showFakeChipEffect",
                                               "showMagicEffect",
                                               "showLinearBombEffect",
                                               "showBGEffect",
                                               "showFigureHint",
                                               "clearBGEffect",
                                               "showGoalsHint",
                                               "showParticleEffect",
                                               "showTrailParticleEffect",
                                               "showCashFlight",
                                               "showIndexToIndexAnimation",
                                               "showStartBoosterAnimation"};
constexpr std::array<std::string_view, 2> kSound{"playSound", "stopSound"};
constexpr std::array<std::string_view, 1> kCash{"incrementCashFakeValue"};

// A name is given only if the id is below namedCount, inside the table and not an empty entry.
// Board id 5 is therefore written as "5", and an id beyond the table is never used as an index.
template <std::size_t N>
std::string nameOrNumber(const std::array<std::string_view, N>& names, uint32_t id, std::size_t namedCount)
{
    if (id < namedCount && id < N && !names[id].empty()) {
        return std::string(names[id]);
    }
    return std::to_string(id);
}

} // namespace

// Board function 16 gives "BOARD : removeChip", while the cash command, unnamed in reports, gives
// "4 : 0".
std::string GameFieldThreadProtocol::toString(uint32_t commandId, uint32_t functionId)
{
    return toStringCommand(commandId) + " : " + toStringFunction(commandId, functionId);
}

std::string GameFieldThreadProtocol::toStringCommand(uint32_t commandId)
{
    switch (commandId) {
    case COMMAND_SYSTEM:
        return "SYSTEM";
    case COMMAND_BOARD:
        return "BOARD";
    case COMMAND_FX:
        return "FX";
    case COMMAND_SOUND:
        return "SOUND";
    default:
        return std::to_string(commandId);
    }
}

std::string GameFieldThreadProtocol::toStringFunction(uint32_t commandId, uint32_t functionId)
{
    // The limits here are shorter than the system, board, effect and sound tables, and adding a
    // name to a table does not change them. Board id 20 gives "20" here but "setFigures" from
    // functionName.
    switch (commandId) {
    case COMMAND_SYSTEM:
        return nameOrNumber(kSystem, functionId, 4);
    case COMMAND_BOARD:
        return nameOrNumber(kBoard, functionId, 20);
    case COMMAND_FX:
        return nameOrNumber(kFx, functionId, 14);
    case COMMAND_SOUND:
        return nameOrNumber(kSound, functionId, 1);
    default:
        return std::to_string(functionId);
    }
}

std::string GameFieldThreadProtocol::functionName(uint32_t commandId, uint32_t functionId)
{
    switch (commandId) {
    case COMMAND_SYSTEM:
        return nameOrNumber(kSystem, functionId, kSystem.size());
    case COMMAND_BOARD:
        return nameOrNumber(kBoard, functionId, kBoard.size());
    case COMMAND_FX:
        return nameOrNumber(kFx, functionId, kFx.size());
    case COMMAND_SOUND:
        return nameOrNumber(kSound, functionId, kSound.size());
    // Only this lookup knows the cash table; toStringFunction sends the same command to its
    // default case.
    case COMMAND_INCREMENT_CASH_FAKE_VALUE:
        return nameOrNumber(kCash, functionId, kCash.size());
    default:
        return std::to_string(functionId);
    }
}

} // namespace wsp
