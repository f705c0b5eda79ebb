#pragma once

#include "board/GamePrototypeConfig.h"
#include "board/IGameFieldLogicController.h"
#include "board/MatchSearcher.h"

#include <cstdint>
#include <vector>

namespace wsp {

// Frees a freshly built start board of ready-made matches by giving new random colours to the
// chips whose colour was drawn at random, pass after pass, until no match is left. Only those chips
// change, and only their colour bits.
//
// Some boards have no such colouring (a match of fixed-colour chips, or a level whose colours cannot
// tell the generated chips apart), so the passes are capped: after MAX_REPAIR_PASSES the generated
// chips are all re-rolled and the passes start over, and after MAX_REROLLS re-rolls the level is
// refused with a BoardDataError. A pass that finds no generated chip in any match refuses at once,
// since no re-colouring can change such a board.
class StartSearcher {
public:
    static constexpr int MAX_REPAIR_PASSES = 64;
    static constexpr int MAX_REROLLS = 16;

    explicit StartSearcher(const GamePrototypeConfig& config);

    // matches is the scratch match list, empty again on return; generatedChips lists the randomly
    // coloured positions in increasing order.
    void check(IGameFieldLogicController& controller, std::vector<int32_t>& matches,
               const std::vector<int32_t>& generatedChips);

private:
    // Re-colours the generated chips that lie in matches; returns how many.
    int recolourMatched(IGameFieldLogicController& controller, const std::vector<int32_t>& matches,
                        const std::vector<int32_t>& generatedChips);

    const GamePrototypeConfig* m_config;
    MatchSearcher m_matchSearcher;
    std::vector<uint8_t> m_inMatch;
};

} // namespace wsp
