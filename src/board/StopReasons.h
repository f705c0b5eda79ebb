#pragma once

#include <string_view>

namespace wsp {

// Why a level ended. The level flow compares these texts as plain strings.
struct StopReasons {
    static constexpr std::string_view WIN = "win";
    static constexpr std::string_view NO_MOVES = "noMoves";
    static constexpr std::string_view REFUSE_BUY_MOVES = "refuseBuyMoves";
    static constexpr std::string_view EXIT = "exit";
    // Declared for the data; no level ends with it.
    static constexpr std::string_view SPEC_CHIP_SELFDESTROY = "specChipSelfdestroy";
};

} // namespace wsp
