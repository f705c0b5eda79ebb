/*
 * Holds the argument rules of the command log as a constant table and answers lookups by command
 * and function id. The compiler checks that kEntries is strictly ordered and builds kIndex from
 * it, which maps an id pair to a position in kEntries, so find costs two array reads instead of a
 * search. The tag masks written in the entries are the same bits that describe turns into words.
 */
#include "engine/CommandArgumentTable.h"

#include "engine/GameFieldThreadProtocol.h"


namespace wsp {

namespace {

using P = GameFieldThreadProtocol;
using Entry = CommandArgumentTable::Entry;

// One bit per tag, so a position that takes several kinds joins them with |, as O | S does. A
// uint8_t has room for tags 0 to 7 and no more.
constexpr uint8_t N = 1u << P::ARGUMENT_NUMBER;
constexpr uint8_t B = 1u << P::ARGUMENT_BOOLEAN;
constexpr uint8_t S = 1u << P::ARGUMENT_STRING;
constexpr uint8_t VU = 1u << P::ARGUMENT_VECTOR_UINT;
constexpr uint8_t VI = 1u << P::ARGUMENT_VECTOR_INT;
constexpr uint8_t O = 1u << P::ARGUMENT_OBJECT;
constexpr uint8_t Z = 1u << P::ARGUMENT_NULL;
constexpr uint8_t VV = 1u << P::ARGUMENT_VECTOR_VECTOR_INT;

// Positions left out of tags get mask 0, which allows no tag. A maxCount above the number of masks
// given would therefore add positions that accept nothing.
constexpr Entry entry(uint32_t command, uint32_t function, uint8_t minCount, uint8_t maxCount,
                      std::array<uint8_t, CommandArgumentTable::MAX_ARGUMENTS> tags = {})
{
    return Entry{command, function, minCount, maxCount, tags};
}

// Sorted by command, then function.
constexpr std::array kEntries{
    entry(P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_WAITING_FOR_CHIPS_MOVE, 1, 1, {VI}),
    // The event type alone, or the type, bubbles false and its data.
    entry(P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_DISPATCH_EVENT, 1, 3, {S, B, O | S}),
    entry(P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_RUN_BOOSTER, 1, 1, {B}),
    entry(P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_WAITING_FOR_BOARD, 1, 1, {N}),
    entry(P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_SUCCESS_MOVE, 1, 1, {VI}),
    entry(P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_FAIL_MOVE, 1, 1, {VI}),
    entry(P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_START_TRACKING, 1, 1, {VI}),

    // Index, and the frog's pre-animation.
    entry(P::COMMAND_BOARD, P::BOARD_FUNCTION_ACTIVATE_CHIP, 1, 2, {N, S}),
    // Index, chip word, queue position, in-match flag, and from a generator the fall path or null.
    entry(P::COMMAND_BOARD, P::BOARD_FUNCTION_ADD_CHIP, 4, 5, {N, N, N, B, VI | Z}),
    entry(P::COMMAND_BOARD, P::BOARD_FUNCTION_BUILD, 4, 4, {VU, VU, VU, VI}),
    // Index, chip word, and the first animation.
    entry(P::COMMAND_BOARD, P::BOARD_FUNCTION_UPDATE_CHIP, 2, 3, {N, N, S}),
    entry(P::COMMAND_BOARD, P::BOARD_FUNCTION_UPDATE_CELL, 2, 2, {N, N}),
    entry(P::COMMAND_BOARD, P::BOARD_FUNCTION_CANCEL_FAKE_SWAP, 0, 0),
    entry(P::COMMAND_BOARD, P::BOARD_FUNCTION_SHUFFLE_BOARD, 2, 2, {VI, VI}),
    entry(P::COMMAND_BOARD, P::BOARD_FUNCTION_SWAP_CHIPS, 4, 4, {N, N, N, B}),
    entry(P::COMMAND_BOARD, P::BOARD_FUNCTION_SHIFT_CHIP_TO, 0, 0),
    entry(P::COMMAND_BOARD, P::BOARD_FUNCTION_MOVE_CHIP_THROW_PATH, 1, 1, {VI}),
    entry(P::COMMAND_BOARD, P::BOARD_FUNCTION_HIGHLIGHT_CHIP, 2, 2, {B, N}),
    entry(P::COMMAND_BOARD, P::BOARD_FUNCTION_WAVE_CHIP, 1, 1, {N}),
    entry(P::COMMAND_BOARD, P::BOARD_FUNCTION_REMOVE_CHIP, 1, 1, {N}),
    entry(P::COMMAND_BOARD, P::BOARD_FUNCTION_REMOVE_RUNE, 1, 1, {N}),
    entry(P::COMMAND_BOARD, P::BOARD_FUNCTION_HIDE_FIGURE, 0, 0),
    entry(P::COMMAND_BOARD, P::BOARD_FUNCTION_MOVE_PLATFORM, 2, 2, {N, N}),
    entry(P::COMMAND_BOARD, P::BOARD_FUNCTION_SET_FIGURES, 5, 5, {VI, VV, VV, VV, VI}),
    entry(P::COMMAND_BOARD, P::BOARD_FUNCTION_UPDATE_CHIP_COUNTER, 2, 2, {N, N}),
    entry(P::COMMAND_BOARD, P::BOARD_FUNCTION_CREATE_START_BOOSTER, 2, 2, {N, N}),

    // Movie, animation or null, index, delay.
    entry(P::COMMAND_FX, P::FX_FUNCTION_SHOW_EFFECT, 4, 4, {S, S | Z, N, N}),
    entry(P::COMMAND_FX, P::FX_FUNCTION_SHOW_INDEX_TO_INDEX_FLY_ANIMATION, 6, 6, {S, Z, N, N, N, N}),
    entry(P::COMMAND_FX, P::FX_FUNCTION_SHOW_CHIP_EFFECT, 4, 4, {N, N, N, N}),
    entry(P::COMMAND_FX, P::FX_FUNCTION_SHOW_CHIP_BEE_EFFECT, 4, 4, {N, N, N, N}),
    // Index, movie, target x and y, time, delay, and sometimes an animation.
    entry(P::COMMAND_FX, P::FX_FUNCTION_SHOW_COLLECT_EFFECT, 6, 7, {N, S, N, N, N, N, S}),
    entry(P::COMMAND_FX, P::FX_FUNCTION_SHOW_RUNE_COLLECT_EFFECT, 5, 5, {N, S, N, N, N}),
    entry(P::COMMAND_FX, P::FX_FUNCTION_SHOW_MAGIC_EFFECT, 2, 2, {N, N}),
    entry(P::COMMAND_FX, P::FX_FUNCTION_SHOW_BG_EFFECT, 4, 4, {S, S, N, N}),
    entry(P::COMMAND_FX, P::FX_FUNCTION_SHOW_PARTICLE_EFFECT, 4, 4, {S, N, N, N}),
    entry(P::COMMAND_FX, P::FX_FUNCTION_SHOW_CASH_FLIGHT, 2, 2, {N, N}),
    entry(P::COMMAND_FX, P::FX_FUNCTION_SHOW_INDEX_TO_INDEX_ANIMATION, 6, 6, {S, Z, N, N, N, N}),
    entry(P::COMMAND_FX, P::FX_FUNCTION_SHOW_START_BOOSTER_ANIMATION, 1, 1, {N}),

    // Sound id, volume, repetitions, then up to three flags, each a boolean or the number 0.
    entry(P::COMMAND_SOUND, P::SOUND_FUNCTION_PLAY_SOUND, 3, 6, {S, N, N, B | N, B | N, B | N}),
    entry(P::COMMAND_SOUND, P::SOUND_FUNCTION_STOP_SOUND, 1, 1, {S}),

    entry(P::COMMAND_INCREMENT_CASH_FAKE_VALUE, P::INCREMENT_CASH_FAKE_VALUE_FUNCTION, 0, 0),
};

// The comparison is strict on the function id, so a second entry for the same pair fails as well;
// in kIndex it would silently replace the first. Lookups do not depend on the order, but entries()
// promises it to its callers.
constexpr bool sorted()
{
    for (std::size_t i = 1; i < kEntries.size(); ++i) {
        const Entry& a = kEntries[i - 1];
        const Entry& b = kEntries[i];
        if (a.command > b.command || (a.command == b.command && a.function >= b.function)) {
            return false;
        }
    }
    return true;
}
static_assert(sorted(), "the argument table is kept in command and function order");

// Every record is looked up: a direct index by command and function, -1 for none.
constexpr std::size_t kCommands = 5;
// Both sizes must stay above the largest ids in kEntries. An entry beyond them would index outside
// the array, which a constant expression does not permit, so the build stops.
constexpr std::size_t kFunctions = 32;
constexpr auto kIndex = [] {
    std::array<std::array<int8_t, kFunctions>, kCommands> index{};
    for (auto& row : index) {
        // Zero is the position of the first entry, so an unused slot needs a value of its own.
        row.fill(-1);
    }
    for (std::size_t i = 0; i < kEntries.size(); ++i) {
        // An int8_t reaches 127, so the table can hold at most 128 entries before positions turn
        // negative and read as absent.
        index[kEntries[i].command][kEntries[i].function] = static_cast<int8_t>(i);
    }
    return index;
}();

} // namespace

const CommandArgumentTable::Entry* CommandArgumentTable::find(uint32_t command, uint32_t function)
{
    // Ids may come from a damaged record, so they are bounded before they index the table. Both
    // are unsigned, which leaves no lower bound to test.
    if (command >= kCommands || function >= kFunctions) {
        return nullptr;
    }
    const int8_t at = kIndex[command][function];
    // The pointer leads into the constant table, so it stays valid for the whole run and is not
    // freed.
    return at < 0 ? nullptr : &kEntries[static_cast<std::size_t>(at)];
}

std::span<const CommandArgumentTable::Entry> CommandArgumentTable::entries() { return kEntries; }

// Walks the bits from low to high, so the words come in tag order: mask 68 has bits 2 and 6 set
// and gives "string or null".
std::string CommandArgumentTable::describe(uint8_t tagMask)
{
    static constexpr std::array<const char*, 8> names{"number",    "boolean", "string", "uint vector",
                                                      "int vector", "object",  "null",   "vector of int vectors"};
    std::string out;
    for (std::size_t tag = 0; tag < names.size(); ++tag) {
        if ((tagMask >> tag & 1u) != 0) {
            out += out.empty() ? "" : " or ";
            out += names[tag];
        }
    }
    // Mask 0 belongs to a position that takes no argument.
    return out.empty() ? "nothing" : out;
}

} // namespace wsp
